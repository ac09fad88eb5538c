/*
 * Downloads a package from a local fake HTTPS site into a temporary folder and checks both
 * outcomes. A complete download must leave exactly one file under the requested name, and its last
 * progress report must equal the full size. A broken transfer, an error status, a plain HTTP
 * address or an unwritable target must end in PackageDownloadError with no file left. The site's
 * request list also shows which refusals happen before anything is asked.
 */
#include "core/updates/package_download.h"

#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::awaitTask;
using tavrik::test::FakeReply;
using tavrik::test::FakeSite;
using tavrik::test::waitUntil;

namespace {

class PackageDownload : public ::testing::Test
{
protected:
    FakeSite site{FakeSite::Transport::Https};
    QTemporaryDir folder;
    // 65,539 bytes with a distinct ending, so a lost tail shows up in the comparison of contents.
    const QByteArray package = QByteArray(64 * 1024, 'p') + "end";
    QList<QPair<qint64, qint64>> progress;

    QString target() const { return folder.filePath(QStringLiteral("tavrik-7.zip")); }

    QCoro::Task<> start(const QString &path = QStringLiteral("/files/app.zip"))
    {
        // The callback keeps a pointer to the fixture, so the returned task must finish before the
        // test ends.
        return downloadPackage(QUrl(site.url() + path), target(),
                               [this](qint64 received, qint64 total) {
                                   progress.append({received, total});
                               });
    }

    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }
};

} // namespace

TEST_F(PackageDownload, CompletePackageLandsUnderItsNameWithProgress)
{
    site.on("GET", QStringLiteral("/files/app.zip"),
            FakeReply::raw(200, package, "application/zip"));

    awaitTask(start());

    QFile file(target());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
    // A leftover partial file beside the package would appear here as a second entry.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("tavrik-7.zip")});
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>{package.size(), package.size()}));
}

TEST_F(PackageDownload, InterruptedDownloadLeavesNoFile)
{
    site.on("GET", QStringLiteral("/files/app.zip"),
            FakeReply::partial(FakeReply::raw(200, package), 1000));

    auto task = start();
    // Waiting for both the sent part and a progress report makes sure the cut comes in the middle
    // of the body, not before the download has seen any of it.
    ASSERT_TRUE(waitUntil([&] { return site.partialCount() == 1 && !progress.isEmpty(); }));
    // The total is the full package size even though only 1000 bytes have arrived.
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>{1000, package.size()}));
    site.dropPartial();

    EXPECT_THROW(awaitTask(std::move(task)), PackageDownloadError);
    EXPECT_EQ(filesInFolder(), QStringList());
}

TEST_F(PackageDownload, ErrorStatusLeavesNoFile)
{
    EXPECT_THROW(
        {
            try {
                awaitTask(start(QStringLiteral("/files/missing.zip")));
            } catch (const PackageDownloadError &error) {
                // The message is checked inside and the error thrown on, so that the outer check
                // still sees its type.
                EXPECT_STREQ(error.what(), "The download failed (HTTP 404).");
                throw;
            }
        },
        PackageDownloadError);
    EXPECT_EQ(filesInFolder(), QStringList());
}

TEST_F(PackageDownload, RefusesPlainHttpAddressesAndRedirects)
{
    FakeSite plain;
    plain.on("GET", QStringLiteral("/files/app.zip"), FakeReply::raw(200, package));
    // The first hop is HTTPS and only its redirect leads to plain HTTP, so checking just the
    // starting address would not be enough.
    site.on(
        "GET", QStringLiteral("/files/app.zip"),
        FakeReply::raw(302, "").withHeader("Location", (plain.url() + "/files/app.zip").toUtf8()));

    EXPECT_THROW(awaitTask(downloadPackage(QUrl(plain.url() + QStringLiteral("/files/app.zip")),
                                           target(), {})),
                 PackageDownloadError);
    EXPECT_THROW(awaitTask(start()), PackageDownloadError);

    // Both refusals come before the plain site is contacted: neither the direct address nor the
    // redirect target gets a request.
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_EQ(filesInFolder(), QStringList());
}

TEST_F(PackageDownload, UnwritableFolderFailsBeforeAsking)
{
    // The parent folders do not exist, so the target cannot be created; the empty request list
    // below shows that this is found out before the network is used.
    EXPECT_THROW(
        awaitTask(downloadPackage(QUrl(site.url() + QStringLiteral("/files/app.zip")),
                                  folder.filePath(QStringLiteral("no/such/dir/x.zip")), {})),
        PackageDownloadError);
    EXPECT_TRUE(site.requests().isEmpty());
}
