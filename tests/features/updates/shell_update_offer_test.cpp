/*
 * Checks when a shell widget puts up the update dialog by itself. Each test gives the offer object
 * a container and a parent widget, reports the first frame, and then counts the dialogs beneath
 * that widget. What sets the tests apart is the server's answer and whether the update was put off
 * before the offer object existed.
 */
#include "features/updates/presentation/shell_update_offer.h"
#include "features/updates/presentation/update_confirmation_dialog.h"

#include "update_screen_fixture.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class ShellUpdateOfferTest : public UpdateScreenTest
{
protected:
    QWidget shell;

    int dialogs() const { return int(shell.findChildren<UpdateConfirmationDialog *>().size()); }
};

} // namespace

TEST_F(ShellUpdateOfferTest, AWaitingUpdateIsOfferedOnceAfterTheFirstFrame)
{
    // Built without startChecked(), which would already have waited for the first check before the
    // offer object exists.
    container = std::make_unique<Container>(overrides());
    auto *shellOffer = new ShellUpdateOffer(*container, &shell);
    shell.show();
    EXPECT_TRUE(waitUntil([&] { return state().available.has_value(); }))
        << "creating the offer starts the first check";
    EXPECT_EQ(dialogs(), 0) << "nothing before the first frame";
    shellOffer->firstFrameShown();
    EXPECT_TRUE(waitUntil([&] { return dialogs() == 1; }));

    awaitTask(controller().check(true));
    drainEvents();
    EXPECT_EQ(dialogs(), 1) << "this shell never offers it by itself again";
}

TEST_F(ShellUpdateOfferTest, APutOffUpdateIsNotOfferedAndALaterOneIsOfferedOnce)
{
    offerNothing();
    startChecked();
    auto *shellOffer = new ShellUpdateOffer(*container, &shell);
    shell.show();
    shellOffer->firstFrameShown();
    drainEvents();
    EXPECT_EQ(dialogs(), 0);

    offer(false);
    awaitTask(controller().check());
    EXPECT_TRUE(waitUntil([&] { return dialogs() == 1; })) << "found by a later check";
    EXPECT_TRUE(shellOffer->dialogShown());
}

TEST_F(ShellUpdateOfferTest, AnUpdatePutOffBeforeTheShellIsNotOffered)
{
    startChecked();
    controller().dismiss();
    auto *shellOffer = new ShellUpdateOffer(*container, &shell);
    shell.show();
    shellOffer->firstFrameShown();
    // This check gets the same build 7 again, giving the dialog a second chance to appear.
    awaitTask(controller().check());
    drainEvents();
    EXPECT_EQ(dialogs(), 0);
}
