/*
 * Checks what the banner over the pages shows and does for each state of the command queue. The
 * fixture puts a real queue into the container in place of the application's, so a test changes
 * the queue directly and then looks at the banner's child widgets, found by object name. The queue
 * is filled through an unreachable client, and a fake site then refuses or accepts what is sent
 * again. The banner follows the queue through the event loop, so events have to be drained or a
 * condition awaited between a change and its check.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/mutation_outbox_banner.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/manual_animation_clock.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;
using namespace std::chrono_literals;

namespace {

class MutationOutboxBannerTest : public ThemedTest
{
protected:
    ReducedMotion instantColours{true}; // the animation has a test of its own
    FakeSite site;
    // Shared with the container below, so the banner watches the very queue the tests act on.
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>();
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         mutationOutboxProvider.overrideWithValue(outbox),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/chat")};
    // Declared after the container and the router, so the window and the banner it owns are
    // destroyed before the two objects the banner was built on.
    QWidget window;
    MutationOutboxBanner *banner = nullptr;

    void SetUp() override
    {
        ThemedTest::SetUp();
        // As in the shell: the full width, above the page.
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        banner = new MutationOutboxBanner(container, router, &window);
        column->addWidget(banner);
        // Takes up the spare height, so that the banner keeps its own height at the top.
        column->addStretch();
        window.resize(720, 120);
        window.show();
    }

    // Commands the server refused, then commands waiting to be sent: each first sent while
    // there was no connection.
    void fill(int refused, int waiting)
    {
        site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
        // The commands to be refused come first, and are sent to the site just before the first
        // one that should stay waiting. With fill(1, 3), command 0 is queued, the retry at i = 1
        // has it refused, and commands 1 to 3 are queued after it and stay. With fill(0, 1) the
        // retry at i = 0 finds an empty queue.
        for (int i = 0; i < refused + waiting; ++i) {
            if (i == refused)
                awaitTask(outbox->retryPending(clientOf(site)));
            // The exception is the expected outcome: it says that the command was kept for later.
            EXPECT_THROW(awaitTask(outbox->execute(unreachableClient(), completePath, {})),
                         MutationQueued);
        }
        // With nothing to wait, the loop ends before i reaches the refused count, so the retry has
        // to be made here.
        if (waiting == 0) {
            site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
            awaitTask(outbox->retryPending(clientOf(site)));
        }
        const OutboxSnapshot expected = outbox->snapshot();
        ASSERT_EQ(expected.rejectedCount(), refused);
        ASSERT_EQ(expected.pendingCount(), waiting);
        // Lets the queue's last change reach the banner before the test looks at it.
        drainEvents(5);
    }

    // Gives null when no child has both this name and this type; the callers use the result
    // unchecked, so a renamed widget stops the test here.
    template<typename W> W *part(const char *name) const
    {
        return banner->findChild<W *>(QString::fromLatin1(name));
    }
    // Asks for the widget's own hidden flag, which does not depend on whether its parents are on
    // screen.
    bool shown(const char *name) const { return !part<QWidget>(name)->isHidden(); }
};

struct BannerCase
{
    const char *name;
    int refused;
    int waiting;
    char32_t icon;
    bool danger;
    QString attention; // empty: not shown
    QString pending;   // empty: not shown
    // Not compared when the pending text is empty, as in TwoRefused.
    TextRole pendingRole;
};

// Found by GoogleTest through the argument's type; without it a failure would print the case as
// raw bytes.
void PrintTo(const BannerCase &c, std::ostream *out)
{
    *out << c.name;
}

class BannerStateTest : public MutationOutboxBannerTest,
                        public ::testing::WithParamInterface<BannerCase>
{
};

} // namespace

TEST_P(BannerStateTest, ShowsCountsColoursAndActions)
{
    const BannerCase &c = GetParam();
    fill(c.refused, c.waiting);

    ASSERT_FALSE(banner->isHidden());
    EXPECT_EQ(part<AppIcon>("outboxBannerIcon")->icon(), c.icon);
    const StatusColors status = ThemeHost::current().statusColors();
    // One refused command is enough for the danger colour, even with three others waiting.
    EXPECT_EQ(banner->accent(), c.danger ? status.danger : status.warning);
    QColor tint = banner->accent();
    // The expected tint is made from the accent with the same alpha call, so the colours can be
    // compared exactly. It is there at once because the fixture reduces motion.
    tint.setAlphaF(0.12f);
    EXPECT_EQ(banner->background(), tint);

    EXPECT_EQ(shown("outboxBannerAttention"), !c.attention.isEmpty());
    if (!c.attention.isEmpty()) {
        EXPECT_EQ(part<QLabel>("outboxBannerAttention")->text(), c.attention);
    }
    EXPECT_EQ(shown("outboxBannerPending"), !c.pending.isEmpty());
    if (!c.pending.isEmpty()) {
        EXPECT_EQ(part<QLabel>("outboxBannerPending")->text(), c.pending);
        EXPECT_EQ(part<QLabel>("outboxBannerPending")->font(),
                  ThemeHost::current().font(c.pendingRole));
    }
    // Refused commands alone offer nothing to send. The button's text is checked in every case,
    // since a hidden child is still found.
    EXPECT_EQ(shown("outboxBannerSendNow"), c.waiting > 0);
    EXPECT_EQ(part<QPushButton>("outboxBannerSendNow")->text(), "Send now");
    EXPECT_EQ(part<IconButton>("outboxBannerSearch")->toolTip(), "Search");
    EXPECT_EQ(part<IconButton>("outboxBannerSearch")->icon(), 0xEF7A);
    EXPECT_EQ(part<AppIcon>("outboxBannerChevron")->icon(), 0xE5CC);
}

// The pending line uses the body font when it stands alone and the small label font when the
// attention line is shown too. The last argument turns the case's name into the test's name, so it
// may hold only letters, digits and underscores and has to be unique.
INSTANTIATE_TEST_SUITE_P(
    States, BannerStateTest,
    ::testing::Values(BannerCase{"OneWaiting", 0, 1, 0xE648, false, "", "1 command waiting to send",
                                 TextRole::bodyMedium},
                      BannerCase{"TwoRefused", 2, 0, 0xF8B6, true, "Commands needing attention: 2",
                                 "", TextRole::bodyMedium},
                      BannerCase{"RefusedAndWaiting", 1, 3, 0xF8B6, true,
                                 "Commands needing attention: 1", "3 commands waiting to send",
                                 TextRole::labelSmall}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MutationOutboxBannerTest, HiddenWhileTheQueueIsEmptyAndGoneOnceItEmpties)
{
    EXPECT_TRUE(banner->isHidden());
    fill(0, 1);
    EXPECT_FALSE(banner->isHidden());
    const QString key = outbox->snapshot().pending.first().key;

    // Replaces the reply that fill left on the route, which would have had the command refused
    // instead of done.
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    QTest::mouseClick(part<QPushButton>("outboxBannerSendNow"), Qt::LeftButton);
    // The click merely starts the send; the banner hides once the answer has emptied the queue.
    EXPECT_TRUE(waitUntil([&] { return banner->isHidden(); }));
    EXPECT_EQ(site.requestsTo(completeRoute).last().json().value("idempotency_key").toString(),
              key);
}

// The server answered a command with a page that is not its reply: it may have carried the
// command out, which the banner says over every page until the server has judged the command.
TEST_F(MutationOutboxBannerTest, SaysThatACommandWhoseAnswerWasUnreadableMayHaveBeenCarriedOut)
{
    site.on("POST", completeRoute,
            FakeReply::raw(200, "<html><body>Sign in to Wi-Fi</body></html>", "text/html"));
    // Goes through the client that does reach the site, unlike the commands of fill, so this first
    // send is recorded and counts among the keys below.
    EXPECT_THROW(awaitTask(outbox->execute(clientOf(site), completePath, {})), MutationQueued);
    drainEvents(5);
    ASSERT_FALSE(banner->isHidden());
    EXPECT_TRUE(shown("outboxBannerUnconfirmed"));
    EXPECT_EQ(part<QLabel>("outboxBannerUnconfirmed")->text(),
              "1 command may have been carried out already");
    EXPECT_EQ(part<QLabel>("outboxBannerPending")->text(), "1 command waiting to send");
    // The small font again, as the unconfirmed line is now shown along with this one.
    EXPECT_EQ(part<QLabel>("outboxBannerPending")->font(),
              ThemeHost::current().font(TextRole::labelSmall));

    // Sent again, under the key it was first sent with, and judged: nothing more to say.
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    QTest::mouseClick(part<QPushButton>("outboxBannerSendNow"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return banner->isHidden(); }));
    const QStringList keys = sentKeys(site);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.last(), keys.first());
}

TEST_F(MutationOutboxBannerTest, OpensTheSearchOrTheQueueOnTopOfThePage)
{
    // The banner is hidden while the queue is empty, so one waiting command is needed to have
    // something to click.
    fill(0, 1);
    QTest::mouseClick(part<IconButton>("outboxBannerSearch"), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), "/search");
    router.pop();

    // The click lands on a label, not on a button: the banner's text itself leads to the queue.
    QTest::mouseClick(part<QLabel>("outboxBannerPending"), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), "/outbox");
    router.pop();
    // Two pages were opened and two popped, so arriving at the first one shows that they were put
    // on top of it and did not replace it.
    EXPECT_EQ(router.currentLocation().toString(), "/chat");
}

TEST_F(MutationOutboxBannerTest, TheBackgroundMovesToTheNewAccentOver200Ms)
{
    // Turns the animation back on for this test, over the fixture's setting.
    ReducedMotion motion(false);
    fill(0, 1);
    const QColor warningTint = banner->background();
    // The colour moves only as this clock does, 10 ms a step: its way is seen however slowly
    // the machine runs.
    ManualAnimationClock clock;
    // Each poll moves the clock by 10 ms before it asks, so a change of 200 ms takes about twenty
    // polls, whatever real time they need.
    const auto stepUntil = [&clock](const std::function<bool()> &condition) {
        return waitUntil(
            [&] {
                clock.advanceBy(10ms);
                return condition();
            },
            10000);
    };

    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
    awaitTask(outbox->retryPending(clientOf(site)));
    // Stops at the first colour that differs from the old one. A jump straight to the final colour
    // would also end this wait, and then fail the comparison that follows.
    ASSERT_TRUE(stepUntil([&] { return banner->background() != warningTint; }));
    QColor dangerTint = ThemeHost::current().statusColors().danger;
    dangerTint.setAlphaF(0.12f);
    EXPECT_NE(banner->background(), dangerTint) << "still on its way";
    EXPECT_TRUE(stepUntil([&] { return banner->background() == dangerTint; }));
}
