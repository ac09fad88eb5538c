#include "features/tasks/presentation/tasks_screen.h"

#include "core/design/cards/entity_card.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/theme_host.h"
#include "features/tasks/application/task_failure_notifier.h"
#include "features/tasks/presentation/task_card.h"
#include "features/tasks/presentation/task_section_header.h"

#include "features/tasks/tasks_fixture.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;

QJsonArray threeGroups()
{
    return {test::taskRow(1, "Call the client", "2024-03-11"),
            test::taskRow(2, "Measure the kitchen", "2024-03-12 15:00:00", "dana@tavrik.kz"),
            test::taskRow(3, "Check the drawings", "2024-03-12", "aigerim@tavrik.kz"),
            test::taskRow(4, "Order the hinges", QJsonValue::Null)};
}

class TasksScreenTest : public test::TasksTest
{
protected:
    void show(QSize size = {700, 900})
    {
        screen = std::make_unique<TasksScreen>(*container);
        screen->resize(size);
        screen->show();
    }

    QStringList headers() const
    {
        QStringList shown;
        for (const TaskSectionHeader *header : screen->findChildren<TaskSectionHeader *>())
            if (header->isVisibleTo(screen.get()))
                shown << header->title() + " " + header->count();
        return shown;
    }

    bool waitForCards(int count)
    {
        return test::waitUntil([&] {
            int shown = 0;
            for (TaskCard *card : screen->findChildren<TaskCard *>())
                shown += card->isVisibleTo(screen.get());
            return shown == count;
        });
    }

    MessageBar *bar() const { return AppFeedback::current(screen.get()); }

    std::unique_ptr<TasksScreen> screen;
};

TEST_F(TasksScreenTest, ShowsTheThreeGroupsWithCountsAndABlockedCard)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    show();
    ASSERT_TRUE(waitForCards(4));
    EXPECT_EQ(headers(), (QStringList{"OVERDUE 1", "TODAY 2", "UPCOMING 1"}));

    TaskCard *mine = screen->cardOf(2);
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->isBlocked());
    EXPECT_TRUE(mine->checkButton()->isEnabled());
    EXPECT_EQ(mine->checkButton()->toolTip(), "Complete");
    EXPECT_EQ(mine->checkButton()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    TaskCard *theirs = screen->cardOf(3);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(theirs->isBlocked());
    EXPECT_FALSE(theirs->checkButton()->isEnabled());
    const QString why = "Assigned to aigerim@tavrik.kz. Can be completed by the assignee or shift "
                        "supervisor";
    EXPECT_EQ(theirs->checkButton()->toolTip(), why);
    QStringList texts;
    for (const TextBlock *block : theirs->findChildren<TextBlock *>())
        texts << block->text();
    EXPECT_TRUE(texts.contains(why));
    EXPECT_TRUE(texts.contains("Mar 12")) << "a date alone has no time";
    QTest::mousePress(theirs, Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(theirs, {300, 22});
    EXPECT_FALSE(theirs->swipeDrag().isDragging()) << "a blocked card does not swipe";
    QTest::mouseRelease(theirs, Qt::LeftButton, {}, {300, 22});

    QStringList mineTexts;
    for (const TextBlock *block : mine->findChildren<TextBlock *>())
        mineTexts << block->text();
    EXPECT_TRUE(mineTexts.contains("Mar 12 15:00"));
}

TEST_F(TasksScreenTest, CompletingOffersUndoUntilTheTimerFires)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    site.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
    show();
    ASSERT_TRUE(waitForCards(4));
    TaskCard *first = screen->cardOf(1);
    TaskCard *kept = screen->cardOf(4);
    QTest::keyClick(screen->cardOf(2)->checkButton(), Qt::Key_Space);
    ASSERT_TRUE(waitForCards(3));
    EXPECT_EQ(screen->cardOf(2), nullptr);
    EXPECT_EQ(screen->cardOf(1), first) << "the other cards are kept";
    EXPECT_EQ(screen->cardOf(4), kept);
    EXPECT_EQ(headers(), (QStringList{"OVERDUE 1", "TODAY 1", "UPCOMING 1"}));
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->message(), "Task completed");
    EXPECT_EQ(bar()->actionButton()->text(), "Undo");

    bar()->actionButton()->click();
    ASSERT_TRUE(waitForCards(4));
    EXPECT_EQ(headers(), (QStringList{"OVERDUE 1", "TODAY 2", "UPCOMING 1"}));
    manualTimers.fireAll();
    test::drainEvents(5);
    EXPECT_TRUE(completions().isEmpty());

    // Dragged past the threshold this time, and left to its timer.
    TaskCard *card = screen->cardOf(2);
    QTest::mousePress(card, Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(card, {120, 22});
    QTest::mouseMove(card, {card->width() - 20, 22});
    EXPECT_TRUE(card->swipeDrag().isDragging());
    QTest::mouseRelease(card, Qt::LeftButton, {}, {card->width() - 20, 22});
    ASSERT_TRUE(waitForCards(3));
    ASSERT_NE(bar(), nullptr);
    manualTimers.fireAll();
    EXPECT_EQ(bar(), nullptr) << "no Undo once the completion is on its way";
    ASSERT_TRUE(test::waitUntil([&] { return completions().size() == 1; }));
}

// A task completed from the keyboard far down a long list: the list stays where it was and the
// focus reaches no other task's button.
TEST_F(TasksScreenTest, AKeyboardCompletionKeepsThePlaceAndTouchesNoOtherTask)
{
    QJsonArray tasks;
    for (int i = 1; i <= 30; ++i)
        tasks.append(test::taskRow(i, QStringLiteral("Task %1").arg(i), "2024-03-12"));
    site.on("GET", test::tasksPath, FakeReply::data(tasks));
    show({700, 500});
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitForCards(30));
    auto *list = screen->findChild<QScrollArea *>(QStringLiteral("tasksList"));
    ASSERT_TRUE(list);
    TaskCard *done = screen->cardOf(15);
    list->ensureWidgetVisible(done);
    test::drainEvents();
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    done->checkButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(done->checkButton(), Qt::Key_Space);
    ASSERT_TRUE(waitForCards(29));
    test::drainEvents(5);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
    for (TaskCard *card : screen->findChildren<TaskCard *>())
        EXPECT_FALSE(card->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(TasksScreenTest, AFailedCompletionComesBackWithTheReason)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    site.on("POST", test::completeTaskPath,
            FakeReply::failure(417, "ValidationError", {"Task 2 is already closed"}));
    show();
    ASSERT_TRUE(waitForCards(4));
    screen->cardOf(2)->checkButton()->click();
    ASSERT_TRUE(waitForCards(3));
    manualTimers.fireAll();
    ASSERT_TRUE(test::waitUntil(
        [&] { return bar() && bar()->message().startsWith("Couldn't complete the task."); }));
    EXPECT_EQ(bar()->message(), "Couldn't complete the task. Task 2 is already closed");
    ASSERT_TRUE(waitForCards(4));
    EXPECT_EQ(container->read(taskFailureProvider), nullptr) << "shown once, then cleared";
}

struct RussianFailureCase
{
    const char *name;
    FakeReply reply; // to the list's read, then to the completion
    QString title;   // of the list's error view
    std::optional<QString> detail;
    QString reason; // after "Could not complete the task."
    // Short only where the case waits for it: a busy machine must not time out the others.
    std::chrono::milliseconds receiveTimeout{30000};
};

const QString noConnectionInRussian = "Нет связи с сервером.";
const QString unconfirmedInRussian = "Связь прервалась до ответа сервера. Возможно, изменения "
                                     "сохранены: проверьте, прежде чем повторять.";
const QString generalInRussian = "Что-то пошло не так.";
const QString noAccessInRussian = "У вас нет доступа к этому разделу.";

class TasksInRussianTest : public TasksScreenTest,
                           public ::testing::WithParamInterface<RussianFailureCase>
{
protected:
    void SetUp() override
    {
        TasksScreenTest::SetUp();
        receiveTimeout = GetParam().receiveTimeout;
        start(QStringLiteral("ru"));
        // As the root view does for the shared components in a Russian session.
        DesignStrings::install(DesignStrings::of(*lookupAppLocalizations("ru")));
    }
    void TearDown() override
    {
        DesignStrings::install({});
        TasksScreenTest::TearDown();
    }
};

// The list's failure and a failed completion say, in Russian only, what the client knows, and
// the server's own words only when it sent some. A write that breaks off may have been done.
TEST_P(TasksInRussianTest, EachKindOfFailureIsWordedInTheInterfaceLanguage)
{
    const RussianFailureCase &c = GetParam();
    site.on("GET", test::tasksPath, c.reply);
    show();
    ErrorView *error = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] { return (error = qobject_cast<ErrorView *>(screen->currentView())) != nullptr; }));
    EXPECT_EQ(error->title()->text(), c.title);
    EXPECT_EQ(error->message() ? std::optional(error->message()->text()) : std::nullopt, c.detail);

    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    site.on("POST", test::completeTaskPath, c.reply);
    ASSERT_NE(error->primaryButton(), nullptr);
    error->primaryButton()->click();
    ASSERT_TRUE(waitForCards(4));
    screen->cardOf(2)->checkButton()->click();
    ASSERT_TRUE(waitForCards(3));
    manualTimers.fireAll();
    const QString failed = "Не удалось завершить задачу. ";
    ASSERT_TRUE(test::waitUntil([&] { return bar() && bar()->message().startsWith(failed); }));
    EXPECT_EQ(bar()->message(), failed + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TasksInRussianTest,
    ::testing::Values(
        RussianFailureCase{"DroppedConnection", FakeReply::drop(), noConnectionInRussian,
                           std::nullopt, unconfirmedInRussian},
        RussianFailureCase{"TimedOut", FakeReply::stall(), noConnectionInRussian, std::nullopt,
                           unconfirmedInRussian, std::chrono::milliseconds(1000)},
        RussianFailureCase{"ServerErrorWithoutMessage", FakeReply::raw(500, {}), generalInRussian,
                           std::nullopt, generalInRussian},
        RussianFailureCase{"NotJson", FakeReply::raw(200, "<html>Вход в сеть</html>", "text/html"),
                           generalInRussian, std::nullopt, generalInRussian},
        RussianFailureCase{"ForbiddenBare", FakeReply::raw(403, {}), noAccessInRussian,
                           std::nullopt, noAccessInRussian},
        RussianFailureCase{"ForbiddenWithServerMessage",
                           FakeReply::failure(403, "PermissionError", {"Нет прав на задачи"}),
                           noAccessInRussian, QString("Нет прав на задачи"), "Нет прав на задачи"}),
    [](const auto &info) { return std::string(info.param.name); });

// The completion circle is taller than a title line: it stands beside the text, so the
// metadata follows a one-line title at the card's usual gap.
TEST_F(TasksScreenTest, ACardWithoutASubtitleKeepsItsMetadataUnderTheTitle)
{
    WorkTask task;
    task.id = 7;
    task.title = "Замер";
    task.assignedTo = "Асель";
    const auto l10n = lookupAppLocalizations("ru");
    TaskCard card(task, false, *l10n, [] {});
    card.resize(600, card.heightForWidth(600));
    card.show();
    test::drainEvents();
    TextBlock *title = nullptr;
    for (TextBlock *block : card.findChildren<TextBlock *>())
        if (block->text() == task.title)
            title = block;
    QWidget *meta = card.card()->metadataRow();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(meta, nullptr);
    const int titleBottom = title->mapTo(&card, QPoint(0, title->height())).y();
    const int metaTop = meta->mapTo(&card, QPoint(0, 0)).y();
    EXPECT_LE(metaTop - titleBottom, 14);
}

TEST_F(TasksScreenTest, EmptyAndFailedListsAndTheirRefresh)
{
    site.on("GET", test::tasksPath, FakeReply::data(QJsonArray{test::taskRow("4a", "Odd")}));
    show();
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<ErrorView *>(screen->currentView()); }));
    EXPECT_EQ(static_cast<ErrorView *>(screen->currentView())->title()->text(),
              "Something went wrong.");

    site.on("GET", test::tasksPath, FakeReply::data(QJsonArray{}));
    QPushButton *retry = nullptr;
    for (QPushButton *button : screen->currentView()->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            retry = button;
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(
        test::waitUntil([&] { return qobject_cast<ListEmptyView *>(screen->currentView()); }));
    QStringList texts;
    for (const TextBlock *block : screen->currentView()->findChildren<TextBlock *>())
        texts << block->text();
    EXPECT_EQ(texts, (QStringList{"No open tasks", "Assigned work will appear here."}));

    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    screen->findChild<IconButton *>(QStringLiteral("tasksRefresh"))->click();
    ASSERT_TRUE(waitForCards(4));
    EXPECT_EQ(site.requestsTo(test::tasksPath).size(), 3);
}

// The screen's states in both themes, narrow and wide, have nothing cut, outside its parent,
// scrolling sideways or faint; a drag under way is kept as a picture only, its card moved aside
// on purpose.
TEST_F(TasksScreenTest, EveryStateFitsBothWidthsInBothThemes)
{
    QJsonArray rows = threeGroups();
    QJsonObject urgent = test::taskRow(5,
                                       "Cut the panels of order SO-2024-00042 and hand them "
                                       "over to edge banding before the end of the shift",
                                       "2024-03-12 18:30:00", "dana@tavrik.kz");
    urgent.insert("priority", "High");
    urgent.insert("reference_doctype", "Work Order");
    rows.insert(1, urgent);
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1280}) {
            const QString suffix = QStringLiteral("%1-%2").arg(dark ? "dark" : "light").arg(width);
            SCOPED_TRACE(suffix.toStdString());
            site.on("GET", test::tasksPath, FakeReply::data(rows));
            container->invalidate(tasksControllerProvider);
            show({width, 900});
            ASSERT_TRUE(waitForCards(5));
            test::expectLaidOut(*screen, "tavrik-tasks-sections-" + suffix);

            TaskCard *card = screen->cardOf(2);
            QTest::mousePress(card, Qt::LeftButton, {}, {20, 20});
            QTest::mouseMove(card, {60, 22});
            QTest::mouseMove(card, {int(card->width() * 0.3), 22});
            EXPECT_TRUE(card->swipeDrag().isDragging());
            test::keepPicture(screen.get(), "tavrik-tasks-drag-" + suffix);
            QTest::mouseRelease(card, Qt::LeftButton, {}, {20, 22});

            site.on("GET", test::tasksPath, FakeReply::data(QJsonArray{}));
            container->invalidate(tasksControllerProvider);
            ASSERT_TRUE(test::waitUntil(
                [&] { return qobject_cast<ListEmptyView *>(screen->currentView()); }));
            test::expectLaidOut(*screen, "tavrik-tasks-empty-" + suffix);

            site.on("GET", test::tasksPath, FakeReply::drop());
            container->invalidate(tasksControllerProvider);
            ASSERT_TRUE(
                test::waitUntil([&] { return qobject_cast<ErrorView *>(screen->currentView()); }));
            test::expectLaidOut(*screen, "tavrik-tasks-error-" + suffix);
        }
    }
}

} // namespace
} // namespace tavrik
