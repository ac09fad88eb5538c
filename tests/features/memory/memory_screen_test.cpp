#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "features/memory/presentation/memory_dialogs.h"
#include "features/memory/presentation/memory_fact_card.h"
#include "features/memory/presentation/memory_fact_menu.h"
#include "features/memory/presentation/memory_fact_sections.h"
#include "features/memory/presentation/memory_screen.h"
#include "memory_site_fixture.h"
#include "support/wait_for.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;

class MemoryScreenTest : public test::MemorySiteTest
{
protected:
    std::unique_ptr<MemoryScreen> screen;

    MemoryScreen &show(QSize size = {760, 900})
    {
        screen = std::make_unique<MemoryScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] {
            return screen->sections() || screen->findChild<ErrorView *>() ||
                   screen->findChild<ListEmptyView *>();
        }));
        test::drainEvents();
        return *screen;
    }

    MemoryFactCard *card(const QString &name) const
    {
        if (!screen->sections())
            return nullptr;
        for (MemoryFactCard *card : screen->sections()->cards())
            if (card->fact().name == name)
                return card;
        return nullptr;
    }

    QStringList cardNames() const
    {
        QStringList names;
        for (MemoryFactCard *card : screen->sections()->cards())
            names.append(card->fact().name + ":" + wireTextOf(card->fact().scope));
        return names;
    }

    template<typename Dialog> Dialog *waitForDialog() const
    {
        Dialog *found = nullptr;
        test::waitUntil([&] {
            found = screen->findChild<Dialog *>();
            return found && found->isVisible();
        });
        return found;
    }

    void choose(const QString &name, const QString &entry)
    {
        MemoryFactCard *factCard = card(name);
        ASSERT_TRUE(factCard);
        QTest::mouseClick(factCard->menuButton(), Qt::LeftButton);
        auto *menu = factCard->findChild<MemoryFactMenu *>();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->action(entry));
        menu->action(entry)->trigger();
        menu->close();
    }

    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    void picture(const QString &name, QWidget *dialog = nullptr) const
    {
        QTest::qWait(450);
        QImage image = screen->grab().toImage();
        if (dialog) {
            QPainter painter(&image);
            painter.drawPixmap(0, 0, dialog->grab());
        }
        image.save(QStringLiteral("/tmp/memory-%1.png").arg(name));
    }
};

TEST_F(MemoryScreenTest, ListsTheGroupsAndConfirmsEditsAndDeletesOverTheWire)
{
    routeList(QJsonObject{
        {"company", QJsonArray{fact("c1", "The workshop closes at 18:00")}},
        {"user", QJsonArray{withScope(fact("u1", "Prefers oak veneer", false, ""), "COMPANY")}}});
    routeChanges();
    start();
    show();
    EXPECT_EQ(cardNames(), (QStringList{"c1:company", "u1:company"}));
    ASSERT_FALSE(screen->sections()->emptyCompanyNote());
    ASSERT_TRUE(screen->sections()->emptyUserNote());
    EXPECT_EQ(screen->sections()->emptyUserNote()->text(), "No facts about you yet");
    EXPECT_EQ(card("u1")->findChild<TextBlock *>("memoryFactSource")->text(), "—");
    picture("sections-light-wide");

    // Confirm: the chip turns, the button and the menu entry go.
    MemoryFactCard *c1 = card("c1");
    EXPECT_EQ(c1->findChild<StatusChip *>()->label(), "System inferred");
    QTest::mouseClick(c1->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return card("c1") && card("c1")->fact().confirmed; }));
    EXPECT_EQ(calls(MemoryRepository::confirmPath).value(0).json(), (QJsonObject{{"name", "c1"}}));
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>()); // the press opened nothing else
    EXPECT_EQ(card("c1")->findChild<StatusChip *>()->label(), "Confirmed");
    EXPECT_EQ(card("c1")->findChild<StatusChip *>()->intent(), StatusIntent::success);
    EXPECT_FALSE(card("c1")->confirmButton());
    EXPECT_EQ(card("u1"), screen->sections()->cards().at(1)); // only the changed card is new
    EXPECT_EQ(snack(), "Fact confirmed");
    QTest::mouseClick(card("c1")->menuButton(), Qt::LeftButton);
    auto *menu = card("c1")->findChild<MemoryFactMenu *>();
    ASSERT_TRUE(menu);
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(action->objectName());
    EXPECT_EQ(entries, (QStringList{"view", "edit", "delete"}));
    menu->close();

    // Edit.
    choose("u1", "edit");
    auto *edit = waitForDialog<EditFactDialog>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->focusWidget(), edit->field());
    edit->field()->setPlainText("  Prefers walnut  ");
    QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return card("u1")->fact().text == "Prefers walnut"; }));
    EXPECT_EQ(
        calls(MemoryRepository::updatePath).value(0).json(),
        (QJsonObject{{"name", "u1"}, {"value", "Prefers walnut"}, {"text", "Prefers walnut"}}));
    EXPECT_EQ(snack(), "Fact updated");

    // Delete: Cancel sends nothing, Delete removes the card.
    choose("u1", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    test::drainEvents();
    EXPECT_TRUE(calls(MemoryRepository::deletePath).isEmpty());
    choose("u1", "delete");
    question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !card("u1"); }));
    EXPECT_EQ(calls(MemoryRepository::deletePath).value(0).json(), (QJsonObject{{"name", "u1"}}));
    EXPECT_EQ(snack(), "Fact deleted");
    EXPECT_EQ(cardNames(), QStringList{"c1:company"});
}

TEST_F(MemoryScreenTest, AClickOnTheCardOpensTheFact)
{
    routeList(QJsonArray{withScope(fact("u1", "Prefers oak", true, "Chat"), "user")});
    start();
    show();
    QTest::mouseClick(card("u1"), Qt::LeftButton, {}, QPoint(30, 20));
    auto *view = waitForDialog<MemoryFactViewDialog>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChild<TextBlock *>("memoryViewText")->text(), "Prefers oak");
    EXPECT_EQ(view->findChild<TextBlock *>("memoryViewSource")->text(), "Source: Chat");
    EXPECT_TRUE(view->findChild<StatusChip *>()->showsIcon());
    picture("view-light", view);
    QTest::mouseClick(view->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return !screen->findChild<MemoryFactViewDialog *>(); }));
}

TEST_F(MemoryScreenTest, AFailedConfirmShowsTheServerTextAndLeavesTheCardUsable)
{
    routeList(QJsonArray{fact("a", "A")});
    harness.site.on("POST", path(MemoryRepository::confirmPath),
                    FakeReply::failure(417, "frappe.exceptions.ValidationError",
                                       {"This fact is already being reviewed"}));
    start();
    show();
    QTest::mouseClick(card("a")->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), "This fact is already being reviewed");
    EXPECT_FALSE(card("a")->fact().confirmed);
    EXPECT_TRUE(card("a")->confirmButton()->isEnabled());
    EXPECT_TRUE(card("a")->menuButton()->isEnabled());

    harness.site.on("POST", path(MemoryRepository::confirmPath), FakeReply::message("ok"));
    QTest::mouseClick(card("a")->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return snack() != "This fact is already being reviewed"; }));
    EXPECT_EQ(snack(), "Invalid response from memory confirm.");
    EXPECT_FALSE(card("a")->fact().confirmed);
}

TEST_F(MemoryScreenTest, AStalledConfirmKeepsOnlyItsCardBusy)
{
    routeList(QJsonArray{fact("a", "A"), fact("b", "B"), fact("c", "C")});
    routeChanges();
    harness.site.on("POST", path(MemoryRepository::confirmPath), FakeReply::stall());
    start();
    show();
    QTest::mouseClick(card("a")->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_FALSE(card("a")->confirmButton()->isEnabled());
    EXPECT_FALSE(card("a")->menuButton()->isEnabled());
    EXPECT_TRUE(card("b")->menuButton()->isEnabled());

    choose("b", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !card("b"); }));
    // The list changed around it; the first card is still waiting.
    EXPECT_TRUE(screen->isBusy("a"));
    EXPECT_FALSE(card("a")->confirmButton()->isEnabled());
    EXPECT_TRUE(card("c")->confirmButton()->isEnabled());

    harness.site.answerStalled(
        FakeReply::message(QJsonObject{{"name", "a"}, {"text", "A"}, {"confirmed", true}}));
    ASSERT_TRUE(test::waitUntil([&] { return card("a")->fact().confirmed; }));
    EXPECT_FALSE(screen->isBusy("a"));
    EXPECT_TRUE(card("a")->menuButton()->isEnabled());
}

TEST_F(MemoryScreenTest, AnEditSendsOnlyAChangedText)
{
    struct Case
    {
        QString typed;
        bool sent;
    };
    const QList<Case> cases{{"Closes at 18:00", false},
                            {"   Closes at 18:00  \n", false},
                            {"", true},
                            {"Closes at 19:00", true}};
    for (const Case &c : cases) {
        harness.site.clearRequests();
        routeList(QJsonArray{withScope(fact("a", "Closes at 18:00"), "company")});
        harness.site.on("POST", path(MemoryRepository::updatePath),
                        FakeReply::message(withScope(fact("a", "Closes at 18:00"), "company")));
        if (!harness.container)
            start();
        else
            harness.container->notifier(memoryControllerProvider).refresh();
        show();
        choose("a", "edit");
        auto *edit = waitForDialog<EditFactDialog>();
        ASSERT_TRUE(edit);
        edit->field()->setPlainText(c.typed);
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        test::waitUntil([&] { return !calls(MemoryRepository::updatePath).isEmpty(); }, 300);
        EXPECT_EQ(!calls(MemoryRepository::updatePath).isEmpty(), c.sent) << c.typed.toStdString();
        if (c.sent) {
            EXPECT_EQ(calls(MemoryRepository::updatePath).value(0).json().value("text"),
                      c.typed.trimmed());
        }
    }
}

TEST_F(MemoryScreenTest, FailuresShowTheirViewAndTryAgainReloads)
{
    harness.site.on("GET", path(MemoryRepository::listPath),
                    FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    start();
    show();
    auto *error = screen->findChild<ErrorView *>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title()->text(), "You don't have access to this.");

    harness.site.on("GET", path(MemoryRepository::listPath), FakeReply::drop());
    error->primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        auto *shown = screen->findChild<ErrorView *>();
        return shown && shown->title()->text() == "No connection to the server.";
    }));
    picture("offline-light-narrow");

    routeList(QJsonArray{fact("a", "A")});
    screen->findChild<ErrorView *>()->primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return card("a") != nullptr; }));
}

TEST_F(MemoryScreenTest, NoFactsShowTheEmptyViewAloneAndRefreshReadsAgain)
{
    routeList(QJsonObject{{"company", QJsonArray()}, {"user", QJsonArray()}});
    start("ru");
    show({700, 700});
    auto *empty = screen->findChild<ListEmptyView *>();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(screen->findChild<SectionLabel *>());
    EXPECT_EQ(empty->title()->text(), "TAVRIK пока ничего не запомнил");
    picture("empty-ru-narrow");
    const qsizetype before = calls(MemoryRepository::listPath).size();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    empty->setFocus();
    QTest::keyClick(empty, Qt::Key_F5);
    ASSERT_TRUE(
        test::waitUntil([&] { return calls(MemoryRepository::listPath).size() == before + 1; }));
}

TEST_F(MemoryScreenTest, RendersBothThemesAndWidths)
{
    QJsonArray user;
    for (int i = 0; i < 3; ++i)
        user.append(
            withScope(fact(QString("u%1").arg(i),
                           i == 1 ? QString("Orders of kitchen fronts above 12 m² always go "
                                            "through the second CNC line and are checked "
                                            "by the shop manager before edge banding")
                                  : QString("Likes short answers %1").arg(i),
                           i == 2, i == 0 ? "Telegram conversation of 12 March" : ""),
                      "user"));
    routeList(QJsonObject{{"user", user}});
    start("kk");
    ThemeHost::instance().install(AppTheme::dark());
    show({700, 860});
    ASSERT_TRUE(screen->sections()->emptyCompanyNote());
    picture("kk-dark-narrow");
    ThemeHost::instance().install(AppTheme::light());
    screen->resize(1280, 860);
    test::drainEvents();
    picture("kk-light-wide");
    choose("u1", "edit");
    auto *edit = waitForDialog<EditFactDialog>();
    ASSERT_TRUE(edit);
    picture("edit-light", edit);
    edit->reject();
}

} // namespace
} // namespace tavrik
