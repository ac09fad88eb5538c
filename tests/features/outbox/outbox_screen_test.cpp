#include "core/api/http_client_providers.h"
#include "core/design/controls/text_block.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/empty_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/outbox_snapshot_provider.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/glyph_button.h"
#include "features/outbox/presentation/outbox_screen.h"
#include "features/outbox/presentation/queued_command_descriptions.h"
#include "features/outbox/presentation/refused_command_card.h"
#include "features/outbox/presentation/set_aside_queue_card.h"
#include "features/outbox/presentation/waiting_command_card.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "features/production/presentation/production_command_descriptions.h"

#include "core/design/design_fixture.h"
#include "features/outbox/outbox_test_support.h"
#include "support/double_click_interval.h"
#include "support/fake_secure_store.h"
#include "support/memory_preferences.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::outbox_screen_test {

// The commands these tests queue are production's: the screen names them as start-up has it.
std::shared_ptr<const QueuedCommandDescriptions> productionDescriptions()
{
    auto descriptions = std::make_shared<QueuedCommandDescriptions>();
    describeProductionCommands(*descriptions);
    return descriptions;
}

const QString mayHaveBeenCarriedOut =
    QStringLiteral("The server's answer was lost or could not be read: the command may have been "
                   "carried out. It will be sent again and carried out only once.");

class OutboxScreenTest : public ThemedTest
{
protected:
    FakeSite site;
    // Without a scope the queue lives in memory until a test activates one.
    std::shared_ptr<FakeSecureStore> secure = std::make_shared<FakeSecureStore>();
    std::shared_ptr<MutationOutbox> outbox =
        std::make_shared<MutationOutbox>(std::make_shared<SecureMutationOutboxStore>(secure));
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         mutationOutboxProvider.overrideWithValue(outbox),
         frappeClientProvider.overrideWithValue(clientOf(site)),
         queuedCommandDescriptionsProvider.overrideWithValue(productionDescriptions())}};
    std::unique_ptr<OutboxScreen> screen;

    void SetUp() override
    {
        ThemedTest::SetUp();
        screen = std::make_unique<OutboxScreen>(container);
        screen->resize(800, 900);
        screen->show();
    }

    // The command's first send ends without an answer: it waits in the queue.
    void queueOffline(const MethodParams &params)
    {
        site.on("POST", completeRoute, FakeReply::drop());
        EXPECT_THROW(awaitTask(outbox->execute(clientOf(site), completePath, params)),
                     MutationQueued);
    }
    // The command's first send finds no server to connect to.
    void queueUnreachable(const MethodParams &params)
    {
        HttpClientOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:1");
        const FrappeClient unreachable(HttpClient::create(options));
        EXPECT_THROW(awaitTask(outbox->execute(unreachable, completePath, params)), MutationQueued);
    }
    // Sends everything waiting; the server refuses it, with `reason` when given.
    void refuseAll(const QString &reason = {})
    {
        QJsonObject refusal{{"status", "blocked"}};
        if (!reason.isEmpty())
            refusal.insert("message", reason);
        site.on("POST", completeRoute, FakeReply::message(refusal));
        awaitTask(outbox->retryPending(clientOf(site)));
    }
    void settle() { drainEvents(6); }

    template<typename W> QList<W *> all(const char *name = nullptr) const
    {
        return name ? screen->findChildren<W *>(QString::fromLatin1(name))
                    : screen->findChildren<W *>();
    }
    template<typename W> W *one(const char *name) const
    {
        return screen->findChild<W *>(QString::fromLatin1(name));
    }
    QStringList texts(QWidget *within, const char *name) const
    {
        QStringList found;
        for (auto *text : within->findChildren<TextBlock *>(QString::fromLatin1(name)))
            found.append(text->text());
        return found;
    }
    // What the list holds, in the order it shows it.
    QList<QWidget *> listed() const
    {
        QLayout *column = one<QScrollArea>("outboxList")->widget()->layout();
        QList<QWidget *> found;
        for (int i = 0; i < column->count(); ++i) {
            if (QWidget *item = column->itemAt(i)->widget())
                found.append(item);
        }
        return found;
    }
    QStringList sectionTitles() const
    {
        QStringList found;
        for (QWidget *item : listed()) {
            if (item->objectName() == "outboxSectionTitle" && item->isVisibleTo(screen.get()))
                found.append(item->findChild<TextBlock *>()->text());
        }
        return found;
    }
    bool shown(QWidget *widget) const { return widget && widget->isVisibleTo(screen.get()); }
};

TEST_F(OutboxScreenTest, NothingWaitingOrRefusedShowsAllCommandsSent)
{
    settle();
    auto *empty = one<EmptyView>("outboxEmpty");
    ASSERT_TRUE(shown(empty));
    EXPECT_EQ(empty->title()->text(), "All commands sent");
    EXPECT_EQ(empty->message()->text(), "There are no pending or refused commands. When offline, "
                                        "new actions will wait here.");
    EXPECT_FALSE(shown(one<GlyphButton>("outboxSendNow")));
    EXPECT_EQ(one<AppScreen>(nullptr)->findChild<TextBlock *>()->text(), "Command Queue");
}

// A waiting command's position is its number on a round badge in the primary container colour,
// in both themes.
TEST_F(OutboxScreenTest, AWaitingCommandsPositionStandsOnARoundBadge)
{
    queueOffline({{"operation", "Раскрой"}});
    settle();
    for (const AppTheme &theme : {AppTheme::light(), AppTheme::dark()}) {
        ThemeHost::instance().install(theme);
        settle();
        ASSERT_EQ(all<WaitingCommandCard>().size(), 1);
        auto *badge =
            all<WaitingCommandCard>().first()->findChild<QLabel *>("outboxCommandPosition");
        ASSERT_NE(badge, nullptr);
        const QImage image = renderTransparent(*badge);
        const ColorScheme &colors = theme.colors();
        EXPECT_EQ(image.pixelColor(16, 3).rgb(), colors.primaryContainer.rgb()) << "above the text";
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the circle";
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y).rgb() == colors.onPrimaryContainer.rgb();
        }
        EXPECT_GT(ink, 0) << "the number";
    }
}

TEST_F(OutboxScreenTest, WaitingCommandsAreNumberedCardsAndSendNowSendsThem)
{
    queueOffline({{"operation", "Раскрой"}, {"work_order", "WO-7"}, {"qty", 3}, {"scrap_qty", 0}});
    settle();
    // The connection stood and the answer was lost on it: the card does not say it is gone,
    // but that the server may have carried the command out.
    ASSERT_EQ(all<WaitingCommandCard>().size(), 1);
    EXPECT_EQ(texts(all<WaitingCommandCard>().first(), "outboxCommandStatus"),
              QStringList{mayHaveBeenCarriedOut});
    queueUnreachable({{"operation", "ЧПУ"}});
    settle();

    EXPECT_FALSE(shown(one<EmptyView>("outboxEmpty")));
    EXPECT_EQ(sectionTitles(), QStringList{"Waiting to send (2)"});
    const auto cards = all<WaitingCommandCard>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->findChild<QLabel *>("outboxCommandPosition")->text(), "1");
    EXPECT_EQ(texts(cards[0], "outboxCommandTitle"), QStringList{"Operation: Раскрой"});
    EXPECT_EQ(cards[0]->findChildren<TextBlock *>().size(), 3) << "title, one detail, status";
    // A later try that finds no connection does not undo what the first one may have done.
    EXPECT_EQ(texts(cards[0], "outboxCommandStatus"), QStringList{mayHaveBeenCarriedOut});
    EXPECT_EQ(cards[1]->findChild<QLabel *>("outboxCommandPosition")->text(), "2");
    EXPECT_EQ(texts(cards[1], "outboxCommandStatus"),
              QStringList{"No connection. The command is waiting to be sent."});
    EXPECT_TRUE(all<RefusedCommandCard>().isEmpty());

    auto *sendNow = one<GlyphButton>("outboxSendNow");
    ASSERT_TRUE(shown(sendNow));
    EXPECT_EQ(sendNow->text(), "Send now");
    EXPECT_EQ(sendNow->glyph(), 0xE5D5);
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    QTest::mouseClick(sendNow, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown(one<EmptyView>("outboxEmpty")); }));
    EXPECT_FALSE(shown(one<GlyphButton>("outboxSendNow")));
}

TEST_F(OutboxScreenTest, TwoRefusedCommandsCanBeRemovedAtOnce)
{
    queueOffline({{"operation", "Раскрой"}});
    queueOffline({{"operation", "ЧПУ"}});
    refuseAll("Операция закрыта");
    settle();

    EXPECT_EQ(sectionTitles(), QStringList{"Refused (2)"});
    EXPECT_FALSE(shown(one<GlyphButton>("outboxSendNow")));
    const auto cards = all<RefusedCommandCard>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(texts(cards[1], "outboxRefusalReason"),
              QStringList{"A queued command was refused: Операция закрыта"});
    auto *removeAll = one<QPushButton>("outboxRemoveAll");
    ASSERT_TRUE(shown(removeAll));
    EXPECT_EQ(removeAll->text(), "Remove all");
    QTest::mouseClick(removeAll, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return shown(one<EmptyView>("outboxEmpty")); }));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
}

TEST_F(OutboxScreenTest, OneRefusedCommandWithoutReasonIsRemovedFromItsCard)
{
    queueOffline({{"operation", "Раскрой"}});
    refuseAll();
    queueOffline({{"operation", "ЧПУ"}});
    settle();

    EXPECT_EQ(sectionTitles(), (QStringList{"Waiting to send (1)", "Refused (1)"}));
    EXPECT_EQ(one<QPushButton>("outboxRemoveAll"), nullptr);
    const auto cards = all<RefusedCommandCard>();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(texts(cards[0], "outboxRefusalReason"),
              QStringList{"A queued command was refused: Something went wrong."});
    auto *remove = cards[0]->findChild<GlyphButton *>("outboxRemoveRefused");
    EXPECT_EQ(remove->text(), "Got it, remove");
    EXPECT_EQ(remove->glyph(), 0xE5CD);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return all<RefusedCommandCard>().isEmpty(); }));
    EXPECT_EQ(sectionTitles(), QStringList{"Waiting to send (1)"});
    EXPECT_EQ(outbox->snapshot().pendingCount(), 1);
}

// A double click on a refused command's "Got it, remove", within the double-click interval: the
// command pressed goes, and the next one, which would come up under the pointer, stays to be seen.
// The clicks go to the window, which gives them to what stands there.
TEST_F(OutboxScreenTest, ADoubleClickOnRemoveRemovesOnlyTheCommandPressed)
{
    for (int i = 0; i < 3; ++i)
        queueOffline({{"operation", QString("Операция %1").arg(i)}});
    refuseAll("Операция закрыта");
    settle();
    SteppedClock clock;
    const DoubleClickInterval platformInterval(400);
    const auto interval = SteadyClock::doubleClickInterval();
    for (const auto gap : {std::chrono::milliseconds(120), interval * 3 / 4}) {
        SCOPED_TRACE(gap.count());
        const QList<RejectedMutation> before = outbox->snapshot().rejected;
        ASSERT_GE(before.size(), 2);
        const auto cards = all<RefusedCommandCard>();
        ASSERT_EQ(cards.size(), before.size());
        auto *remove = cards.first()->findChild<GlyphButton *>("outboxRemoveRefused");
        const QPoint at = remove->mapTo(screen.get(), remove->rect().center());
        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
        clock.advance(gap);
        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
        drainEvents();
        EXPECT_EQ(all<RefusedCommandCard>().size(), cards.size())
            << "no card moves while another press may come";
        clock.passDoubleClickInterval();
        ASSERT_TRUE(
            waitUntil([&] { return all<RefusedCommandCard>().size() == before.size() - 1; }));
        // Counted once the press has been let go.
        clock.passDoubleClickInterval();
        drainEvents();
        QStringList left;
        for (const RejectedMutation &refused : outbox->snapshot().rejected)
            left.append(refused.command.key);
        QStringList expected;
        for (const RejectedMutation &refused : before.mid(1))
            expected.append(refused.command.key);
        EXPECT_EQ(left, expected);
    }
}

TEST_F(OutboxScreenTest, ARefusedCommandSentAgainReachesTheSiteWithItsKeyAndLeavesTheList)
{
    queueOffline({{"operation", "Раскрой"}});
    refuseAll("Операция закрыта");
    settle();
    const QString key = outbox->snapshot().rejected.first().command.key;
    site.clearRequests();

    const auto cards = all<RefusedCommandCard>();
    ASSERT_EQ(cards.size(), 1);
    auto *sendAgain = cards[0]->findChild<GlyphButton *>("outboxSendAgain");
    ASSERT_TRUE(shown(sendAgain));
    EXPECT_EQ(sendAgain->text(), "Send again");
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    QTest::mouseClick(sendAgain, Qt::LeftButton);

    EXPECT_TRUE(waitUntil([&] { return shown(one<EmptyView>("outboxEmpty")); }));
    EXPECT_EQ(sentKeys(site), QStringList{key});
    EXPECT_TRUE(outbox->snapshot().isEmpty());
}

// A saved queue that cannot be read is set aside; the screen says so, with the commands that
// could still be read of it, instead of "All commands sent".
TEST_F(OutboxScreenTest, ASavedQueueSetAsideIsShownWithWhatCouldBeReadBack)
{
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    // A second version this client cannot read, holding one command it can still make out.
    secure->entries.insert(
        anna.storageKey(),
        QString(R"({"version":2,"pending":[{"key":"mobile-1","path":"%1","params":)"
                R"({"operation":"Раскрой","work_order":"WO-7"}},{"key":3}],"rejected":[]})")
            .arg(completePath));
    awaitTask(outbox->activate(anna));
    ASSERT_TRUE(waitUntil([&] { return !all<SetAsideQueueCard>().isEmpty(); }));
    settle();

    EXPECT_FALSE(shown(one<EmptyView>("outboxEmpty")));
    auto *card = all<SetAsideQueueCard>().first();
    EXPECT_TRUE(shown(card));
    EXPECT_EQ(texts(card, "outboxSetAsideTitle"),
              QStringList{"The saved command queue could not be read and was set aside."});
    EXPECT_EQ(texts(card, "outboxSetAsideMessage"),
              QStringList{"These commands could be read from it. They will not be sent: check "
                          "each one and repeat what is still needed."});
    EXPECT_EQ(texts(card, "outboxCommandTitle"), QStringList{"Operation: Раскрой"});

    // Commands queued afterwards are listed after it.
    queueOffline({{"operation", "ЧПУ"}});
    settle();
    EXPECT_EQ(all<SetAsideQueueCard>().size(), 1);
    EXPECT_EQ(sectionTitles(), QStringList{"Waiting to send (1)"});

    // It stays until the user has read it and removes the notice.
    auto *dismiss = one<GlyphButton>("outboxDismissSetAside");
    ASSERT_TRUE(shown(dismiss));
    EXPECT_EQ(dismiss->text(), "Got it, remove");
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return all<SetAsideQueueCard>().isEmpty(); }));
    EXPECT_FALSE(outbox->snapshot().setAside);
    EXPECT_EQ(sectionTitles(), QStringList{"Waiting to send (1)"});
}

TEST_F(OutboxScreenTest, TheListFillsThePageAndKeepsItsPlaceWhenACardIsRemoved)
{
    for (int i = 0; i < 12; ++i)
        queueOffline({{"operation", QString("Операция %1").arg(i)}});
    refuseAll("Операция закрыта");
    settle();

    auto *list = one<QScrollArea>("outboxList");
    ASSERT_TRUE(shown(list));
    EXPECT_GE(list->mapTo(screen.get(), QPoint(0, list->height())).y(), screen->height() - 1)
        << "down to the bottom edge";
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 400);
    bar->setValue(400);
    // The remove button of a card in view.
    GlyphButton *remove = nullptr;
    for (RefusedCommandCard *card : all<RefusedCommandCard>()) {
        auto *button = card->findChild<GlyphButton *>("outboxRemoveRefused");
        if (!remove && button->mapTo(list->viewport(), QPoint()).y() > 0)
            remove = button;
    }
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return all<RefusedCommandCard>().size() == 11; }));
    settle();
    EXPECT_EQ(one<QScrollArea>("outboxList")->verticalScrollBar()->value(), 400);
}

TEST_F(OutboxScreenTest, ACardSaysWhenItsCommandIsNotSavedOnThisComputer)
{
    awaitTask(outbox->activate(MutationOutboxScope{"https://erp.example.kz", "anna"}));
    queueOffline({{"operation", "Раскрой"}});
    secure->writesRefused = true; // the keyring was locked meanwhile
    queueOffline({{"operation", "Сборка"}});
    settle();

    const auto cards = all<WaitingCommandCard>();
    ASSERT_EQ(cards.size(), 2);
    const QString notSaved = "Not saved on this computer. Saving is tried again; closing the "
                             "application now loses the command.";
    EXPECT_TRUE(texts(cards[0], "outboxCommandNotSavedText").isEmpty());
    EXPECT_EQ(texts(cards[1], "outboxCommandNotSavedText"), QStringList{notSaved});
    EXPECT_TRUE(shown(cards[1]->findChild<QWidget *>("outboxCommandNotSaved")));

    // Refused while still not saved: its card says so too.
    refuseAll("Операция закрыта");
    settle();
    const auto refused = all<RefusedCommandCard>();
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(texts(refused[0], "outboxCommandNotSavedText").isEmpty());
    EXPECT_EQ(texts(refused[1], "outboxCommandNotSavedText"), QStringList{notSaved});

    secure->writesRefused = false;
    outbox->saveAgain();
    ASSERT_TRUE(waitUntil([&] { return all<QWidget>("outboxCommandNotSaved").isEmpty(); }));
    EXPECT_EQ(all<RefusedCommandCard>().size(), 2);
}

// How a command's first send ended, and what is said of it while it waits.
struct WaitingCase
{
    const char *name;
    FakeReply reply;
    QString said;
};

void PrintTo(const WaitingCase &c, std::ostream *os)
{
    *os << c.name;
}

class WaitingStatusTest : public OutboxScreenTest, public ::testing::WithParamInterface<WaitingCase>
{
};

// The message a caller shows as the command is queued and the command's card say the same: that
// it may have been carried out when an answer came that could not be read, or none came on a
// connection that stood. "Send now" sends it again under the key it was first sent with.
TEST_P(WaitingStatusTest, TheMessageAndTheCardSayWhatIsKnownAndTheCommandKeepsItsKey)
{
    const WaitingCase &c = GetParam();
    site.on("POST", completeRoute, c.reply);
    std::optional<MutationQueued> queued;
    try {
        awaitTask(outbox->execute(clientOf(site), completePath, {{"operation", "Раскрой"}}));
    } catch (const MutationQueued &waiting) {
        queued = waiting;
    }
    ASSERT_TRUE(queued) << "the command was not kept";
    EXPECT_EQ(queuedStatusText(*queued, *container.read(appLocalizationsProvider)), c.said);
    settle();
    ASSERT_EQ(all<WaitingCommandCard>().size(), 1);
    EXPECT_EQ(texts(all<WaitingCommandCard>().first(), "outboxCommandStatus"), QStringList{c.said});

    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    QTest::mouseClick(one<GlyphButton>("outboxSendNow"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown(one<EmptyView>("outboxEmpty")); }));
    EXPECT_EQ(sentKeys(site), QStringList({queued->key(), queued->key()}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WaitingStatusTest,
    ::testing::Values(
        WaitingCase{"APageThatIsNotTheServersReply",
                    FakeReply::raw(200, "<html><body>Sign in to Wi-Fi</body></html>", "text/html"),
                    mayHaveBeenCarriedOut},
        WaitingCase{"AReplyCutShort",
                    FakeReply::raw(200, R"({"message": {"status": "comp)", "application/json"),
                    mayHaveBeenCarriedOut},
        WaitingCase{"TheConnectionBrokeAfterTheServerReadIt", FakeReply::drop(),
                    mayHaveBeenCarriedOut},
        WaitingCase{"AGatewaysError", FakeReply::raw(503, "Service Unavailable"),
                    QStringLiteral("The server cannot be reached. The command is waiting to be "
                                   "sent.")}),
    [](const auto &info) { return std::string(info.param.name); });

// A long list of refused commands (the list keeps every refused command until the user removes
// it), read back from storage as a signed-in user's queue is.
class LongCommandQueueTest : public OutboxScreenTest
{
protected:
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    static constexpr int refusedCount = 200;

    void SetUp() override
    {
        OutboxScreenTest::SetUp();
        OutboxDocument stored;
        for (int i = 0; i < refusedCount; ++i)
            stored.rejected.append({{QString("mobile-refused-%1").arg(i), completePath,
                                     MethodParams{{"operation", QString("Операция %1").arg(i)}}},
                                    QStringLiteral("Операция закрыта")});
        SecureMutationOutboxStore store(secure);
        awaitTask(store.write(anna, OutboxEntry::Refused, QString::fromUtf8(stored.encode())));
        awaitTask(outbox->activate(anna));
        ASSERT_TRUE(waitUntil([&] { return all<RefusedCommandCard>().size() == refusedCount; }));
    }

    // Every command's card, in the order the list shows them.
    QList<QWidget *> cards() const
    {
        QList<QWidget *> found;
        for (QWidget *item : listed()) {
            if (qobject_cast<WaitingCommandCard *>(item) ||
                qobject_cast<RefusedCommandCard *>(item))
                found.append(item);
        }
        return found;
    }
    // Waits until the screen has had its turn at the queue's last change: its render is asked for
    // as the snapshot it watches changes, and so is posted before whatever is posted later.
    void passTheScreensTurn()
    {
        ASSERT_TRUE(waitUntil([&] { return outbox->snapshot() == watchedSnapshot(); }));
        bool passed = false;
        QMetaObject::invokeMethod(
            qApp, [&passed] { passed = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(waitUntil([&] { return passed; }));
    }
    OutboxSnapshot watchedSnapshot()
    {
        return container.read(mutationOutboxSnapshotProvider).value_or(OutboxSnapshot{});
    }
};

// Kept in the page stack under the page the user went on to, the list draws nothing for the
// commands that page queues; it shows them as it shows again, its cards as they were.
TEST_F(LongCommandQueueTest, AListUnderAnotherPageIsDrawnOnlyWhenItShowsAgain)
{
    QStackedWidget stack;
    stack.resize(800, 900);
    stack.addWidget(screen.get());
    auto *workOrder = new QWidget;
    stack.addWidget(workOrder);
    const auto giveBack = qScopeGuard([&] {
        stack.removeWidget(screen.get());
        screen->setParent(nullptr);
    });
    stack.show();
    settle();
    const QList<QWidget *> shownBefore = cards();
    ASSERT_EQ(shownBefore.size(), refusedCount);

    stack.setCurrentWidget(workOrder);
    queueUnreachable({{"operation", "ЧПУ"}});
    passTheScreensTurn();
    EXPECT_TRUE(all<WaitingCommandCard>().isEmpty()) << "no card is made while hidden";
    EXPECT_EQ(cards(), shownBefore) << "no card is drawn anew while hidden";

    stack.setCurrentWidget(screen.get());
    // Up to date as it shows, before anything is painted.
    ASSERT_EQ(all<WaitingCommandCard>().size(), 1);
    EXPECT_EQ(texts(all<WaitingCommandCard>().first(), "outboxCommandTitle"),
              QStringList{"Operation: ЧПУ"});
    EXPECT_EQ(sectionTitles(), (QStringList{"Waiting to send (1)", "Refused (200)"}));
    EXPECT_EQ(cards().mid(1), shownBefore);
}

// One change of the queue while the list is shown: the cards of the commands it touched are
// drawn anew, added or taken away; every other card stays the same widget, and the focus on it.
class OneChangeTest;

struct OneChangeCase
{
    const char *name;
    std::function<void(OneChangeTest &)> before; // the queue as the change finds it
    std::function<void(OneChangeTest &)> change;
    int made;
    int gone;
    // The control the focus is on: a refused command's "Send again" far down the list when none
    // is named, else the list's one control of this name, which the change draws anew.
    const char *focusOn = nullptr;
};

void PrintTo(const OneChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class OneChangeTest : public LongCommandQueueTest,
                      public ::testing::WithParamInterface<OneChangeCase>
{
public:
    using LongCommandQueueTest::outbox;
    using LongCommandQueueTest::queueOffline;
    using LongCommandQueueTest::queueUnreachable;
    using LongCommandQueueTest::secure;
    using LongCommandQueueTest::site;
};

TEST_P(OneChangeTest, OnlyTheCardsOfTheCommandsChangedAreDrawnAnew)
{
    const OneChangeCase &c = GetParam();
    if (c.before)
        c.before(*this);
    passTheScreensTurn();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    const QList<QWidget *> before = cards();
    QWidget *focused =
        c.focusOn ? one<QWidget>(c.focusOn)
                  : all<RefusedCommandCard>()[150]->findChild<QWidget *>("outboxSendAgain");
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);

    c.change(*this);
    passTheScreensTurn();
    const QList<QWidget *> after = cards();
    int made = 0;
    for (QWidget *card : after)
        made += !before.contains(card);
    int gone = 0;
    for (QWidget *card : before)
        gone += !after.contains(card);
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(gone, c.gone);
    if (c.focusOn) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focusOn);
        EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    } else {
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    QStringList positions;
    for (QWidget *card : cards()) {
        if (auto *position = card->findChild<QLabel *>("outboxCommandPosition"))
            positions.append(position->text());
    }
    QStringList counted;
    for (int i = 1; i <= outbox->snapshot().pendingCount(); ++i)
        counted.append(QString::number(i));
    EXPECT_EQ(positions, counted) << "waiting commands are numbered from 1";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OneChangeTest,
    ::testing::Values(OneChangeCase{"ANewCommandWaits",
                                    {},
                                    [](OneChangeTest &t) {
                                        t.queueUnreachable({{"operation", "ЧПУ"}});
                                    },
                                    1,
                                    0},
                      OneChangeCase{"ARefusedCommandIsRemoved",
                                    {},
                                    [](OneChangeTest &t) {
                                        awaitTask(t.outbox->dismissRejected("mobile-refused-0"));
                                    },
                                    0,
                                    1},
                      // The section's title counts one less: drawn anew, its "Remove all" keeps
                      // the focus.
                      OneChangeCase{"ARefusedCommandIsRemovedWhileRemoveAllHasTheFocus",
                                    {},
                                    [](OneChangeTest &t) {
                                        awaitTask(t.outbox->dismissRejected("mobile-refused-0"));
                                    },
                                    0,
                                    1,
                                    "outboxRemoveAll"},
                      OneChangeCase{"AWaitingCommandIsSavedAtLast",
                                    [](OneChangeTest &t) {
                                        t.queueUnreachable({{"operation", "Раскрой"}});
                                        t.secure->writesRefused = true;
                                        t.queueUnreachable({{"operation", "ЧПУ"}});
                                    },
                                    [](OneChangeTest &t) {
                                        t.secure->writesRefused = false;
                                        t.outbox->saveAgain();
                                        ASSERT_TRUE(waitUntil([&] {
                                            return t.outbox->snapshot().unsaved.isEmpty();
                                        }));
                                    },
                                    1, 1},
                      // The command after it moves up: only its number changes. Both lost their
                      // answer, and say so whatever a later try meets.
                      OneChangeCase{
                          "TheFirstWaitingCommandIsDelivered",
                          [](OneChangeTest &t) {
                              t.queueOffline({{"operation", "Раскрой"}});
                              t.queueOffline({{"operation", "ЧПУ"}});
                          },
                          [](OneChangeTest &t) {
                              t.site.on("POST", completeRoute, [](const RecordedRequest &request) {
                                  return request.json().value("operation").toString() == "Раскрой"
                                             ? FakeReply::message(QJsonObject{{"status", "ok"}})
                                             : FakeReply::drop();
                              });
                              awaitTask(t.outbox->retryPending(clientOf(t.site)));
                          },
                          0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::outbox_screen_test
