/*
 * Runs UpdateRepository::check against local fake sites and compares the release it finds with the
 * expected one. A table pairs replies of the application server with replies of the download
 * host's manifest: a server reply with a usable object settles the check, an unusable one passes
 * it on to the manifest, and UpdateCheckFailed is thrown when neither gives an answer. Replies are
 * registered on the sites before a check is awaited, and the recorded requests are read after it.
 * Further tests cover which server address is asked, how that address is normalised, and a
 * configuration with no download host.
 */
#include "core/updates/update_repository.h"

#include "core/api/session_http_client.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"
#include "update_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::update_repository_test {

using namespace std::chrono_literals;

using tavrik::test::awaitTask;
using tavrik::test::FakeReply;
using tavrik::test::FakeSite;

const QString updateMethod = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.updates.latest");
const QString manifestPath = QStringLiteral("/downloads/latest.json");

QJsonValue parsed(const char *json)
{
    // A JSON document has an object or array at its root, so a bare string such as "no updates
    // here" is wrapped in a one-element array and taken out again. Text that does not parse leaves
    // the array empty, and first() then gives an undefined value.
    const QByteArray wrapped = "[" + QByteArray(json) + "]";
    return QJsonDocument::fromJson(wrapped).array().first();
}

// "{dl}" in a case stands for the download host, a TLS site on this machine.
QString withHost(const char *text, const QString &downloadHost)
{
    // The table is built before the download site exists, so it carries the marker and the host
    // and port are filled in here. Text without the marker comes back unchanged.
    return QString::fromUtf8(text).replace(QStringLiteral("{dl}"), downloadHost);
}

// A row is filled in by position and the last two fields have defaults, so most rows leave them
// out. A row that sets downloadIp has to spell out fails as well, as the configured-IP row does.
struct SourceCase
{
    const char *name;
    // The server's `message` (JSON text), or a reply kind: "404", "drop", "stall".
    const char *server;
    const char *manifest;              // JSON text of latest.json, or "404"
    std::optional<AppUpdate> expected; // its url may use {dl}
    // True expects exactly one request for the manifest, false expects none.
    bool manifestAsked;
    bool fails = false; // no source answered: the check fails rather than find nothing
    const char *downloadIp = "";
};

AppUpdate release(const char *version, int build, const char *url, const char *notes = "",
                  bool mandatory = false)
{
    return {QString::fromUtf8(version), build, QString::fromUtf8(url), QString::fromUtf8(notes),
            mandatory};
}

// Build 9 is above the running build 6, so a check that wrongly went on to the manifest would find
// 2.0.0 and fail on the result as well as on the request count.
constexpr const char *newerManifest =
    R"({"build_number": 9, "version": "2.0.0", "platforms": {"windows": {"zip": {"url": "/files/m.zip"}}}})";

// The running build is 6 in each row. A server release is taken without comparing builds (build 3
// is still offered), but a manifest release has to be newer: build 6 is no update, "7" is one, and
// 7.5 counts as 0 and so is none. A manifest without a version gives "0.3.0", and one without a
// link gives the default zip on the download host. A manifest of the wrong shape makes the check
// fail, while a refused link counts as no update.
const SourceCase sourceCases[] = {
    {"ServerOffersRelease",
     R"({"available": true, "version": "1.2.0", "build": "7", "url": "https://{dl}/files/a.zip", "notes": "Faster", "mandatory": 1})",
     newerManifest, release("1.2.0", 7, "https://{dl}/files/a.zip", "Faster", true), false},
    {"ServerBuildIsNotCompared",
     R"({"available": true, "version": "0.9", "build": 3, "url": "https://{dl}/a.exe"})",
     newerManifest, release("0.9", 3, "https://{dl}/a.exe"), false},
    {"ServerAvailableFalseWinsOverNewerManifest", R"({"available": false})", newerManifest,
     std::nullopt, false},
    {"ServerAvailableMustBeExactlyTrue",
     R"({"available": 1, "version": "1", "build": 7, "url": "https://{dl}/a.zip"})", newerManifest,
     std::nullopt, false},
    {"ServerHttpOnDownloadHostIsUpgraded",
     R"({"available": true, "version": "1.2.0", "build": 7, "url": "http://{dl}/a.zip"})",
     newerManifest, release("1.2.0", 7, "https://{dl}/a.zip"), false},
    {"ServerHttpOnConfiguredIpIsUpgraded",
     R"({"available": true, "version": "1.2.0", "build": 7, "url": "http://127.0.0.1/a.zip"})",
     newerManifest, release("1.2.0", 7, "https://127.0.0.1/a.zip"), false, false, "127.0.0.1"},
    {"ServerHttpWithoutConfiguredIpIsRefused",
     R"({"available": true, "version": "1.2.0", "build": 7, "url": "http://127.0.0.1/a.zip"})",
     newerManifest, std::nullopt, false},
    {"ServerHttpOnForeignHostIsRefused",
     R"({"available": true, "version": "1.2.0", "build": 7, "url": "http://mirror.example.org/a.zip"})",
     newerManifest, std::nullopt, false},
    {"ServerMessageNotObjectLeavesItToManifest", R"("no updates here")", newerManifest,
     release("2.0.0", 9, "https://{dl}/files/m.zip"), true},
    {"Server404LeavesItToManifest", "404", newerManifest,
     release("2.0.0", 9, "https://{dl}/files/m.zip"), true},
    {"ServerDropLeavesItToManifest", "drop", newerManifest,
     release("2.0.0", 9, "https://{dl}/files/m.zip"), true},
    {"ServerTimeOutLeavesItToManifest", "stall", newerManifest,
     release("2.0.0", 9, "https://{dl}/files/m.zip"), true},
    {"ManifestWithRunningBuildIsNoUpdate", "404", R"({"build_number": 6, "version": "1"})",
     std::nullopt, true},
    {"ManifestBuildAsText", "404",
     R"({"build_number": "7", "version": 3, "release_notes": {"ru": "Исправления", "en": "Fixes"}})",
     release("3", 7, "https://{dl}/files/tavrik-flow-windows-x64.zip", "Исправления"), true},
    {"ManifestFractionalBuildCountsAsZero", "404", R"({"build_number": 7.5})", std::nullopt, true},
    {"ManifestWithoutVersionOrUrl", "404",
     R"({"build_number": 8, "platforms": {"windows": {"zip": {}}}})",
     release("0.3.0", 8, "https://{dl}/files/tavrik-flow-windows-x64.zip"), true},
    {"ManifestPathWithoutSlash", "404",
     R"({"build_number": 8, "platforms": {"windows": {"zip": {"url": "files/x.zip"}}}})",
     release("0.3.0", 8, "https://{dl}/files/x.zip"), true},
    {"ManifestAbsoluteHttpIsRefused", "404",
     R"({"build_number": 8, "platforms": {"windows": {"zip": {"url": "http://{dl}/x.zip"}}}})",
     std::nullopt, true},
    {"ManifestPlatformsNotObject", "404", R"({"build_number": 8, "platforms": []})", std::nullopt,
     true, true},
    {"ManifestEntryNotObject", "404",
     R"({"build_number": 8, "platforms": {"windows": {"zip": "x.zip"}}})", std::nullopt, true,
     true},
    {"ManifestNotesNotObject", "404", R"({"build_number": 8, "release_notes": "new"})",
     std::nullopt, true, true},
    {"ManifestNotObject", "404", R"([{"build_number": 8}])", std::nullopt, true, true},
    {"ManifestMissing", "404", "404", std::nullopt, true, true},
    {"ServerMessageNotObjectAndManifestMissing", R"("no updates here")", "404", std::nullopt, true,
     true},
    {"ServerDropAndManifestMissing", "drop", "404", std::nullopt, true, true},
};

// Without this, GoogleTest would print the row as raw bytes.
void PrintTo(const SourceCase &c, std::ostream *out)
{
    *out << c.name;
}

// GoogleTest builds a new fixture for each row, so the request logs start empty. Having two
// separate sites lets a row break one source while the other still answers.
class UpdateSources : public ::testing::TestWithParam<SourceCase>
{
protected:
    FakeSite server;
    // TLS, because the configuration names the download host without a scheme and the check asks
    // it over https.
    FakeSite downloads{FakeSite::Transport::Https};

    FakeReply serverReply(const SourceCase &c)
    {
        // QByteArray compares the characters, where comparing the bare pointers would compare
        // addresses. Text that matches none of the three kinds is taken as JSON.
        const QByteArray kind(c.server);
        if (kind == "404")
            return FakeReply::failure(404, QStringLiteral("DoesNotExistError"));
        if (kind == "drop")
            return FakeReply::drop();
        if (kind == "stall")
            return FakeReply::stall();
        // The marker is replaced before parsing, so links inside the JSON carry the real host and
        // port. The pointer from qPrintable stays valid until the end of this full expression,
        // which covers the parsing.
        return FakeReply::message(parsed(qPrintable(withHost(c.server, downloads.hostAndPort()))));
    }

    FakeReply manifestReply(const SourceCase &c)
    {
        if (QByteArray(c.manifest) == "404")
            return FakeReply::raw(404, "Not Found");
        // The JSON is sent as the whole body here, whereas the server's JSON is the value of its
        // `message`.
        return FakeReply::json(parsed(qPrintable(withHost(c.manifest, downloads.hostAndPort()))));
    }
};

TEST_P(UpdateSources, PicksTheRelease)
{
    const SourceCase &c = GetParam();
    server.on("GET", updateMethod, serverReply(c));
    downloads.on("GET", manifestPath, manifestReply(c));
    const AppConfig config{server.url(), QStringLiteral("prod"), downloads.hostAndPort(),
                           QString::fromUtf8(c.downloadIp)};
    // A stalled server is given up on after a second, standing in for the real 30 s; every
    // other source answers within the real time-outs, however busy the machine (a connection
    // to the TLS site can take longer than a short time-out under the sanitizers).
    HttpClientOptions options;
    if (QByteArray(c.server) == "stall")
        options.receiveTimeout = 1s;
    const UpdateRepository repository(makePlainHttpClient(options), config);

    // No session server is given (std::nullopt), so the server from the configuration is asked.
    // The exception of a failed check comes out of awaitTask.
    if (c.fails) {
        EXPECT_THROW(awaitTask(repository.check(6, std::nullopt)), UpdateCheckFailed);
    } else {
        const auto found = awaitTask(repository.check(6, std::nullopt));
        std::optional<AppUpdate> expected = c.expected;
        // The expected link needs the same replacement as the replies. It is made on a copy,
        // because the table is const.
        if (expected)
            expected->url = withHost(qPrintable(expected->url), downloads.hostAndPort());
        EXPECT_EQ(found, expected);
    }
    // Reached by rows that fail and rows that find something alike, so the number of manifest
    // requests is checked for both.
    EXPECT_EQ(downloads.requestsTo(manifestPath).size(), c.manifestAsked ? 1 : 0);
    // The network stack sends a GET once more when the connection drops.
    ASSERT_GE(server.requestsTo(updateMethod).size(), 1);
    // The assertion above ends the test when nothing was recorded, since first() needs a non-empty
    // list.
    const auto asked = server.requestsTo(updateMethod).first();
    EXPECT_EQ(asked.queryValue(QStringLiteral("platform")), QStringLiteral("Windows"));
    EXPECT_EQ(asked.queryValue(QStringLiteral("build")), QStringLiteral("6"));
}

// The row's name becomes part of the test's name, so it has to be unique and made of characters
// fit for an identifier, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Table, UpdateSources, ::testing::ValuesIn(sourceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateRepository, AsksTheGivenServerNormalisedElseTheConfiguredOne)
{
    FakeSite configured;
    FakeSite session;
    const FakeReply nothingNewer =
        FakeReply::message(QJsonObject{{QStringLiteral("available"), false}});
    configured.on("GET", updateMethod, nothingNewer);
    session.on("GET", updateMethod, nothingNewer);
    const AppConfig config{configured.url(), QStringLiteral("prod")};
    const UpdateRepository repository(makePlainHttpClient(), config);

    // The surrounding spaces and both trailing slashes have to go: left in place, they would give
    // a wrong address or a path starting with "//", and the log compared below would differ.
    awaitTask(repository.check(6, QStringLiteral("  ") + session.url() + QStringLiteral("//")));
    awaitTask(repository.check(6, std::nullopt));

    // One entry in each log after two checks shows that neither check also asked the other site.
    EXPECT_EQ(session.log(), QStringList{QStringLiteral("GET ") + updateMethod});
    EXPECT_EQ(configured.log(), QStringList{QStringLiteral("GET ") + updateMethod});
}

TEST(UpdateRepository, WithoutDownloadHostAsksNoManifestAndFailsWhenTheServerFails)
{
    FakeSite server;
    // Two fields leave the download host empty, so the server is the one source there is.
    const UpdateRepository repository(makePlainHttpClient(),
                                      AppConfig{server.url(), QStringLiteral("prod")});
    server.on("GET", updateMethod, FakeReply::failure(404, QStringLiteral("DoesNotExistError")));
    // Caught by hand rather than with EXPECT_THROW, because the end of the message is checked too:
    // it has to say why the manifest could not step in.
    try {
        awaitTask(repository.check(6, std::nullopt));
        ADD_FAILURE() << "a check that nothing answered found nothing";
    } catch (const UpdateCheckFailed &failure) {
        EXPECT_TRUE(QString::fromUtf8(failure.what()).endsWith("manifest has no download host"))
            << failure.what();
    }
    // Counts requests to any path, so this also shows that the 404 was not tried again.
    EXPECT_EQ(server.requests().size(), 1);

    // The new reply takes the place of the 404. An answer of "available": false settles the check,
    // so the missing download host no longer makes it fail.
    server.on("GET", updateMethod,
              FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    EXPECT_EQ(awaitTask(repository.check(6, std::nullopt)), std::nullopt);
}

struct ServerPathCase
{
    const char *name;
    // A friend defined inside the struct is found through its argument's type, so GoogleTest
    // prints the case's name.
    friend void PrintTo(const ServerPathCase &c, std::ostream *out) { *out << c.name; }
    const char *path; // after the site's scheme, host and port
};

class UpdateServerPath : public ::testing::TestWithParam<ServerPathCase>
{
};

// The path, query and fragment of the address are dropped before the method's path is added:
// "/app/home?x=1#top" still leads to a request at the site's root.
TEST_P(UpdateServerPath, TheMethodIsAskedAtTheServersRoot)
{
    FakeSite server;
    server.on("GET", updateMethod,
              FakeReply::message(QJsonObject{{QStringLiteral("available"), false}}));
    const UpdateRepository repository(makePlainHttpClient(),
                                      AppConfig{server.url(), QStringLiteral("prod")});

    const QString address = server.url() + QString::fromUtf8(GetParam().path);
    EXPECT_EQ(awaitTask(repository.check(6, address)), std::nullopt);

    EXPECT_EQ(server.log(), QStringList{QStringLiteral("GET ") + updateMethod});
    const auto asked = server.requests().first();
    EXPECT_EQ(asked.queryValue(QStringLiteral("platform")), QStringLiteral("Windows"));
    EXPECT_EQ(asked.queryValue(QStringLiteral("build")), QStringLiteral("6"));
    // Exactly platform and build, so the x=1 of the address with a query must not be carried over.
    EXPECT_EQ(asked.query.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UpdateServerPath,
                         ::testing::Values(ServerPathCase{"NoPath", ""},
                                           ServerPathCase{"TrailingSlashes", "//"},
                                           ServerPathCase{"Path", "/desk"},
                                           ServerPathCase{"PathWithSlash", "/erp/app/"},
                                           ServerPathCase{"PathAndQuery", "/app/home?x=1#top"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::update_repository_test
