/*
 * Shows the update banner in a window and reads back its visible texts, tint, button and the
 * dialog it opens. A test sets the fake sites' answers first, then calls showBanner(), which
 * completes the first check before the banner is built. From there it acts through the controller
 * or with mouse clicks, and runs the event loop until the widgets have followed.
 */
#include "features/updates/presentation/update_banner.h"
#include "features/updates/presentation/update_confirmation_dialog.h"
#include "features/updates/presentation/update_visuals.h"

#include "core/design/controls/text_block.h"
#include "core/design/reduced_motion.h"
#include "core/design/theme/color_math.h"
#include "support/find_shown.h"
#include "support/qt_printers.h"
#include "update_screen_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;

class UpdateBannerTest : public test::UpdateScreenTest
{
protected:
    // Declared before the window, so it is destroyed after it and the setting lasts as long as the
    // widgets do.
    test::ReducedMotion reducedMotion{true};
    QWidget window;
    UpdateBanner *banner = nullptr;

    void showBanner()
    {
        startChecked();
        window.resize(720, 200);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        banner = new UpdateBanner(*container, &window);
        column->addWidget(banner);
        // The stretch takes the spare height of the 200 pixel window, so the banner is not pulled
        // tall.
        column->addStretch();
        window.show();
        test::drainEvents();
    }

    QStringList texts() const
    {
        QStringList shown;
        for (auto *block : banner->findChildren<TextBlock *>())
            if (block->isVisibleTo(banner))
                shown << block->text();
        return shown;
    }

    QPushButton *button() const
    {
        return banner->findChild<QPushButton *>(QStringLiteral("updateBannerButton"));
    }

    static UpdateConfirmationDialog *openDialog()
    {
        return test::findShown<UpdateConfirmationDialog>();
    }
};

TEST(UpdateProgressText, RoundsToAWholePercentage)
{
    // 0.456 is 45.6 percent and rounds up to 46. 0.995 already reads as 100%, so that text can
    // appear shortly before a download is complete.
    for (auto [progress, text] :
         {std::pair{0.456, "46%"}, {0.0, "0%"}, {0.004, "0%"}, {0.995, "100%"}, {1.0, "100%"}})
        EXPECT_EQ(updateVisuals::progressText(progress), QString::fromLatin1(text)) << progress;
}

TEST_F(UpdateBannerTest, WithoutAnUpdateTakesNoSpace)
{
    offerNothing();
    showBanner();
    EXPECT_FALSE(banner->isVisible());
    // A hidden widget still reports a height, so it is multiplied by the visibility, which counts
    // as 0 or 1.
    EXPECT_EQ(banner->height() * banner->isVisible(), 0);
}

TEST_F(UpdateBannerTest, OffersTheUpdateInTheInfoColourAndStaysWhenPutOff)
{
    showBanner();
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Update 1.2.0 is available"),
                                    QStringLiteral("Faster sync.\nNew icons.")}));
    EXPECT_TRUE(button()->isVisible());
    EXPECT_EQ(button()->text(), QStringLiteral("Update"));
    EXPECT_EQ(banner->tint(), color::withOpacity(ThemeHost::current().statusColors().info, 0.12));
    expectLaidOut(window, QStringLiteral("update-banner"));

    controller().dismiss();
    test::drainEvents();
    // Putting the update off marks it as dismissed but leaves it available, and the banner goes on
    // showing it.
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(UpdateBannerTest, MandatoryUpdateIsTintedInTheDangerColour)
{
    offer(true, QString());
    showBanner();
    EXPECT_EQ(banner->tint(), color::withOpacity(ThemeHost::current().statusColors().danger, 0.12));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Update 1.2.0 is available")});
}

TEST_F(UpdateBannerTest, ShowsThePercentageInPlaceOfTheButtonWhileDownloading)
{
    // The reply stops after 4560 of the package's 10000 bytes, which is 0.456 and shows as 46%.
    downloads.on("GET", QStringLiteral("/files/app.zip"),
                 FakeReply::partial(FakeReply::raw(200, package), 4560));
    showBanner();

    // The task is kept and awaited later, because it cannot finish until finishPartial() sends the
    // rest.
    auto download = controller().download();
    ASSERT_TRUE(waitUntil([&] { return texts().contains(QStringLiteral("46%")); }));
    EXPECT_FALSE(button()->isVisible());
    expectLaidOut(window, QStringLiteral("update-banner-downloading"));

    downloads.finishPartial();
    test::awaitTask(std::move(download));
    test::drainEvents();
    EXPECT_TRUE(button()->isVisible());
    EXPECT_FALSE(texts().contains(QStringLiteral("46%")));
}

TEST_F(UpdateBannerTest, AClickAnywhereOrOnTheButtonOpensTheDialog)
{
    showBanner();
    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(40, banner->height() / 2));
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    openDialog()->reject();
    // The first dialog has to be gone before the second click, or the next wait would be met by
    // the old one.
    ASSERT_TRUE(waitUntil([] { return openDialog() == nullptr; }));

    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    openDialog()->reject();
}

} // namespace
} // namespace tavrik
