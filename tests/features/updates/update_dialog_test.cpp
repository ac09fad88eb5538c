/*
 * Takes the update confirmation dialog from opening to closing: which texts and buttons it shows,
 * what each button does and how it follows a download. openDialog() completes the first check,
 * starts the coroutine that shows the dialog and looks the dialog up under the test window. An
 * answer meant for that first check must therefore be set beforehand. Results are read from the
 * widgets, the controller's state, the download folder and the record of desktop calls.
 */
#include "features/updates/presentation/update_confirmation_dialog.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/controls/text_block.h"
#include "core/design/reduced_motion.h"
#include "support/qt_printers.h"
#include "update_screen_fixture.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavrik {
namespace {

using test::awaitTask;
using test::drainEvents;
using test::FakeReply;
using test::waitUntil;

class UpdateDialogTest : public test::UpdateScreenTest
{
protected:
    test::ReducedMotion reducedMotion{true};
    QWidget window;
    // Turns null if the dialog is deleted, so closed() can be asked whether closing hides the
    // dialog or destroys it.
    QPointer<UpdateConfirmationDialog> dialog;
    // Holds the running coroutine for the length of the test. Awaiting it in openDialog() would
    // block there until the dialog closes, so only tests that close the dialog await it.
    std::optional<QCoro::Task<>> shown;

    void openDialog()
    {
        startChecked();
        window.resize(800, 600);
        window.show();
        shown.emplace(showUpdateConfirmationDialog(*container, &window));
        drainEvents();
        dialog = window.findChild<UpdateConfirmationDialog *>();
        ASSERT_TRUE(dialog && dialog->isVisible());
    }

    bool closed() const { return !dialog || !dialog->isVisible(); }

    QStringList texts() const
    {
        QStringList shown;
        for (auto *block : dialog->findChildren<TextBlock *>())
            if (block->isVisibleTo(dialog) && !block->text().isEmpty())
                shown << block->text();
        return shown;
    }

    // Which of "Later", "Open in browser" and "Update Now" are offered, and whether the last
    // can be pressed.
    QStringList actions() const
    {
        // The order is fixed by the list below, and a visible button that cannot be pressed gets a
        // suffix, as in "updateNow (disabled)".
        QStringList offered;
        for (QPushButton *button :
             {dialog->laterButton(), dialog->browserButton(), dialog->updateNowButton()})
            if (button->isVisibleTo(dialog))
                offered << button->objectName() + (button->isEnabled() ? "" : " (disabled)");
        return offered;
    }

    void picture(const QString &name)
    {
        // Lets pending layout and paint events run first, so that the check sees the settled
        // dialog.
        drainEvents();
        expectLaidOut(*dialog, name);
    }
};

TEST_F(UpdateDialogTest, OffersTheReleaseAndLaterPutsItOff)
{
    openDialog();
    EXPECT_EQ(texts(), (QStringList{"TAVRIK Zivi Update", "Version 1.2.0 (build 7)",
                                    "What's New:", "Faster sync.\nNew icons."}));
    EXPECT_EQ(actions(), (QStringList{"updateLater", "updateOpenInBrowser", "updateNow"}));
    picture(QStringLiteral("update-dialog"));

    QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(state().dismissed);
    // Putting off only sets the dismissed flag; the release itself stays in the state.
    EXPECT_TRUE(state().available.has_value());
    // Returns only if the coroutine ends along with the dialog.
    awaitTask(std::move(*shown));
}

TEST_F(UpdateDialogTest, EscClosesWithoutPuttingOffAndAClickBesideDoesNothing)
{
    openDialog();
    // The dialog widget reaches beyond its visible panel, so a point 5 pixels in from the corner
    // counts as beside it.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(closed());

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    // Unlike "Later", Esc leaves the dismissed flag unset.
    EXPECT_FALSE(state().dismissed);
}

TEST_F(UpdateDialogTest, MandatoryUpdateCannotBeClosed)
{
    offer(true, QString());
    openDialog();
    EXPECT_EQ(actions(), (QStringList{"updateOpenInBrowser", "updateNow"}));
    EXPECT_EQ(texts(), (QStringList{"TAVRIK Zivi Update", "Version 1.2.0 (build 7)"}));

    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // Called directly as well, so the refusal is shown to hold for closing from code and not just
    // for the key and the click.
    dialog->reject();
    EXPECT_FALSE(closed());
    picture(QStringLiteral("update-dialog-mandatory"));
}

TEST_F(UpdateDialogTest, UpdateNowShowsProgressThenTheCompletePackageIsOpened)
{
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 4560));
    openDialog();

    QTest::mouseClick(dialog->updateNowButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("46%")); }));
    EXPECT_TRUE(texts().contains(QStringLiteral("Downloading update...")));
    // While the download runs the other two buttons are hidden, and this one stays visible but
    // cannot be pressed.
    EXPECT_EQ(actions(), QStringList{"updateNow (disabled)"});
    EXPECT_TRUE(dialog->findChild<CircularProgress *>()->isVisibleTo(dialog));
    picture(QStringLiteral("update-dialog-downloading"));

    downloads.finishPartial();
    // Progress is empty again once the download has ended, so the file is not read while it is
    // still being written.
    ASSERT_TRUE(waitUntil([&] { return !state().progress; }));
    // The file name is made from the build number 7, not from the version 1.2.0 or the name in the
    // address.
    const QString path = downloadsFolder.filePath(QStringLiteral("tavrik-7.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
    // Comparing the whole list also shows that the package was opened exactly once.
    EXPECT_EQ(desktop->opened, QStringList{path});
    drainEvents();
    EXPECT_FALSE(closed());
    EXPECT_EQ(actions(), (QStringList{"updateLater", "updateOpenInBrowser", "updateNow"}));
}

TEST_F(UpdateDialogTest, FailedDownloadIsShownAndUpdateNowTriesAgain)
{
    // Only 100 of 10000 bytes arrive, enough to lift the progress above zero before the connection
    // is dropped.
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 100));
    openDialog();
    QTest::mouseClick(dialog->updateNowButton(), Qt::LeftButton);
    // Cut off once the start of the package has arrived, not merely been sent.
    ASSERT_TRUE(waitUntil([&] { return state().progress.value_or(0) > 0; }));
    downloads.dropPartial();
    ASSERT_TRUE(waitUntil([&] { return state().failure.has_value(); }));
    drainEvents();
    EXPECT_TRUE(texts().contains(QStringLiteral("The download failed.")));
    EXPECT_EQ(actions(), (QStringList{"updateLater", "updateOpenInBrowser", "updateNow"}));
    picture(QStringLiteral("update-dialog-failed"));

    // Replaces the partial reply, so the second attempt gets the whole package.
    downloads.on("GET", QStringLiteral("/files/app.zip"), FakeReply::raw(200, package));
    QTest::mouseClick(dialog->updateNowButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(texts().contains(QStringLiteral("The download failed"), Qt::CaseSensitive));
    // The list must hold exactly this one file, so a leftover from the failed attempt would keep
    // the wait from succeeding.
    ASSERT_TRUE(waitUntil([&] { return downloadedFiles() == QStringList{"tavrik-7.zip"}; }));
}

TEST_F(UpdateDialogTest, OpenInBrowserKeepsTheDialog)
{
    openDialog();
    QTest::mouseClick(dialog->browserButton(), Qt::LeftButton);
    EXPECT_EQ(desktop->browsed, QList<QUrl>{QUrl(downloads.url() + "/files/app.zip")});
    EXPECT_FALSE(closed());
}

TEST_F(UpdateDialogTest, ClosesItselfWhenALaterCheckWithdrawsTheUpdate)
{
    openDialog();
    // The new answer has to be in place before check() asks for it.
    offerNothing();
    awaitTask(controller().check());
    ASSERT_TRUE(waitUntil([&] { return closed(); }));
    awaitTask(std::move(*shown));
}

} // namespace
} // namespace tavrik
