#include "features/tasks/presentation/tasks_screen.h"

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
#include "features/tasks/presentation/task_row_painter.h"

#include "features/tasks/tasks_fixture.h"
#include "support/current_row_mark.h"
#include "support/double_click_interval.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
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

    // The rows while the list is shown; none otherwise.
    QList<TaskRow> shownRows() const
    {
        PagedListView<TaskRow> *list = screen->list();
        if (!list || screen->currentView() != list || !list->isVisibleTo(screen.get()))
            return {};
        return list->items();
    }

    QStringList headers() const
    {
        QStringList shown;
        for (const TaskRow &row : shownRows())
            if (!row.isTask())
                shown << row.title + " " + row.count;
        return shown;
    }

    bool waitForCards(int count)
    {
        return test::waitUntil([&] {
            int shown = 0;
            for (const TaskRow &row : shownRows())
                shown += row.isTask();
            return shown == count;
        });
    }

    PagedRowsView *rows() const { return screen->list()->rowsView(); }

    // The screen active with `cards` tasks shown, the keyboard in the list.
    bool focusList(int cards)
    {
        QApplication::setActiveWindow(screen.get());
        if (!QTest::qWaitForWindowActive(screen.get()) || !waitForCards(cards))
            return false;
        rows()->setFocus(Qt::TabFocusReason);
        return true;
    }
    const TaskRow &rowOfTask(qint64 id) const
    {
        return screen->list()->items().at(screen->rowOf(id));
    }
    QRect boxOf(qint64 id) const
    {
        return rows()->boxOf(rows()->visualRect(rows()->model()->index(screen->rowOf(id), 0)));
    }
    // The task's check as the list offers it: where it lies, its name, whether it can be pressed.
    RowPart checkOf(qint64 id) const
    {
        const QList<RowPart> parts = TaskRowPainter().parts(rowOfTask(id), boxOf(id));
        return parts.isEmpty() ? RowPart{} : parts.first();
    }
    void pressCheck(qint64 id)
    {
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, checkOf(id).rect.center());
    }
    // Drags the task's row from its start edge (below its check) to `to` pixels right of the
    // box's left, and holds.
    void dragFromStart(qint64 id, int to)
    {
        const QRect box = boxOf(id);
        const QPoint from = box.topLeft() + QPoint(8, box.height() - 8);
        QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(rows()->viewport(), from + QPoint(40, 2));
        QTest::mouseMove(rows()->viewport(), QPoint(box.left() + to, from.y() + 2));
    }
    void release(qint64 id, int at)
    {
        const QRect box = boxOf(id);
        QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {},
                            QPoint(box.left() + at, box.bottom() - 6));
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

    ASSERT_GE(screen->rowOf(2), 0);
    EXPECT_FALSE(rowOfTask(2).blocked);
    EXPECT_TRUE(checkOf(2).enabled);
    EXPECT_EQ(checkOf(2).accessibleName, "Complete");

    ASSERT_GE(screen->rowOf(3), 0);
    EXPECT_TRUE(rowOfTask(3).blocked);
    EXPECT_FALSE(checkOf(3).enabled);
    const QString why = "Assigned to aigerim@tavrik.kz. Can be completed by the assignee or shift "
                        "supervisor";
    EXPECT_EQ(checkOf(3).accessibleName, why);
    auto labels = [&](qint64 id) {
        QStringList texts;
        for (const EntityMeta &meta : rowOfTask(id).card.meta)
            texts << meta.label;
        return texts;
    };
    EXPECT_EQ(rowOfTask(3).card.subtitle, why);
    EXPECT_TRUE(labels(3).contains("Mar 12")) << "a date alone has no time";
    dragFromStart(3, 300);
    EXPECT_FALSE(rows()->swipeDrag().isDragging()) << "a blocked card does not swipe";
    release(3, 300);

    EXPECT_TRUE(labels(2).contains("Mar 12 15:00"));
}

TEST_F(TasksScreenTest, CompletingOffersUndoUntilTheTimerFires)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    site.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
    show();
    ASSERT_TRUE(waitForCards(4));
    // The row's card, made once: its due date's storage stays while the list changes.
    auto dueStorage = [&](qint64 id) { return rowOfTask(id).card.meta.at(0).label.constData(); };
    // Held here too, so that storage of rows made again could not take the old places.
    const QList<TaskRow> before = screen->list()->items();
    const QChar *first = dueStorage(1);
    pressCheck(2);
    ASSERT_TRUE(waitForCards(3));
    EXPECT_EQ(screen->rowOf(2), -1);
    EXPECT_EQ(dueStorage(1), first) << "the other cards are kept";
    EXPECT_EQ(headers(), (QStringList{"OVERDUE 1", "TODAY 1", "UPCOMING 1"}));
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->message(), "Task completed");
    EXPECT_EQ(bar()->actionButton()->text(), "Undo");

    bar()->actionButton()->click();
    ASSERT_TRUE(waitForCards(4));
    EXPECT_EQ(headers(), (QStringList{"OVERDUE 1", "TODAY 2", "UPCOMING 1"}));
    manualTimers.fireAll();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_TRUE(completions().isEmpty());

    // Dragged past the threshold this time, and left to its timer.
    const int width = boxOf(2).width();
    dragFromStart(2, width - 20);
    EXPECT_TRUE(rows()->swipeDrag().isDragging());
    release(2, width - 20);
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
    ASSERT_TRUE(focusList(30));
    const QModelIndex done = rows()->model()->index(screen->rowOf(15), 0);
    rows()->setCurrentIndex(done);
    rows()->scrollTo(done);
    test::drainEvents();
    const int scrolled = rows()->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QTest::keyClick(rows(), Qt::Key_Tab);
    ASSERT_EQ(rows()->focusedPart(done.row()), 0) << "Tab reaches the task's check";
    QTest::keyClick(rows(), Qt::Key_Space);
    ASSERT_TRUE(waitForCards(29));
    test::drainEvents(5);
    EXPECT_EQ(rows()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(QApplication::focusWidget(), rows()) << "the focus stays with the list";
    for (int row = 0; row < rows()->model()->rowCount(); ++row)
        EXPECT_EQ(rows()->focusedPart(row), -1) << "no other task's check has the keyboard";
}

// A double click on a task's check, within the double-click interval: one completion, for the
// task pressed. Its row stays while the second press may still come, so the next task never
// slides under the pointer, and that press lands on nothing.
TEST_F(TasksScreenTest, ADoubleClickOnACheckCompletesOnlyTheTaskPressed)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    site.on("GET", test::tasksPath,
            FakeReply::data(QJsonArray{test::taskRow(901, "Call the client", "2024-03-12"),
                                       test::taskRow(902, "Measure the kitchen", "2024-03-12"),
                                       test::taskRow(903, "Check the drawings", "2024-03-12")}));
    site.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
    for (const int gap : {120, 300}) {
        SCOPED_TRACE(gap);
        screen.reset();
        start();
        ASSERT_TRUE(test::waitUntilSettled(site));
        site.clearRequests();
        show();
        ASSERT_TRUE(waitForCards(3));
        const QPoint check = checkOf(901).rect.center();
        const int row = screen->rowOf(901);
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, check);
        test::drainEvents();
        clock.advance(std::chrono::milliseconds(gap));
        // The platform's second press of a double click: a press, then the double click.
        QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, check);
        QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, check);
        QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {}, check);
        test::drainEvents();
        EXPECT_EQ(screen->rowOf(901), row) << "no row moves while another press may come";
        clock.passDoubleClickInterval();
        ASSERT_TRUE(waitForCards(2));
        EXPECT_EQ(screen->rowOf(901), -1);
        EXPECT_GE(screen->rowOf(902), 0);
        EXPECT_GE(screen->rowOf(903), 0);
        manualTimers.fireAll();
        ASSERT_TRUE(test::waitUntilSettled(site));
        const QList<test::RecordedRequest> sent = completions();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().json(), (QJsonObject{{"task", 901}}));
    }
}

// The heads are not for the keyboard: reaching the list makes its first task current, the
// arrows step over the next head, and Tab reaches the current task's check.
TEST_F(TasksScreenTest, TheKeyboardStepsOverTheHeads)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    show();
    ASSERT_TRUE(focusList(4));
    ASSERT_EQ(rows()->currentIndex().row(), screen->rowOf(1));
    QTest::keyClick(rows(), Qt::Key_Down);
    EXPECT_EQ(rows()->currentIndex().row(), screen->rowOf(2)) << "over the Today head";
    QTest::keyClick(rows(), Qt::Key_Up);
    EXPECT_EQ(rows()->currentIndex().row(), screen->rowOf(1));
    QTest::keyClick(rows(), Qt::Key_Up);
    EXPECT_EQ(rows()->currentIndex().row(), screen->rowOf(1)) << "no task above: it stays";
    QTest::keyClick(rows(), Qt::Key_Tab);
    EXPECT_EQ(rows()->focusedPart(screen->rowOf(1)), 0);
}

// The task the arrows reach is marked as on every list, though a task opens nothing.
TEST_F(TasksScreenTest, TheTaskTheArrowsReachIsMarked)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    show();
    ASSERT_TRUE(focusList(4));
    test::drainEvents();
    EXPECT_TRUE(test::downMarksTheRowItReaches(*rows()));
}

TEST_F(TasksScreenTest, AFailedCompletionComesBackWithTheReason)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    site.on("POST", test::completeTaskPath,
            FakeReply::failure(417, "ValidationError", {"Task 2 is already closed"}));
    show();
    ASSERT_TRUE(waitForCards(4));
    pressCheck(2);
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
const QString unreadableAnswerInRussian = "Не удалось прочитать ответ сервера. Возможно, изменения "
                                          "сохранены: проверьте, прежде чем повторять.";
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
// the server's own words only when it sent some. A write that breaks off, or whose answer cannot
// be read, may have been done.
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
    pressCheck(2);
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
                           generalInRussian, std::nullopt, unreadableAnswerInRussian},
        RussianFailureCase{"ForbiddenBare", FakeReply::raw(403, {}), noAccessInRussian,
                           std::nullopt, noAccessInRussian},
        RussianFailureCase{"ForbiddenWithServerMessage",
                           FakeReply::failure(403, "PermissionError", {"Нет прав на задачи"}),
                           noAccessInRussian, QString("Нет прав на задачи"), "Нет прав на задачи"}),
    [](const auto &info) { return std::string(info.param.name); });

// F5 pressed twice on a slow site: the later reading is answered first and the earlier one last.
// The list keeps the later answer, never the older one that happened to come back last.
TEST_F(TasksScreenTest, F5TwiceOnASlowSiteKeepsTheLaterAnswer)
{
    site.on("GET", test::tasksPath, FakeReply::data(threeGroups()));
    show();
    ASSERT_TRUE(focusList(4));
    const auto pressF5 = [this] {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : rows(), Qt::Key_F5);
    };
    const auto shownTitles = [this] {
        QStringList titles;
        for (const TaskRow &row : shownRows())
            if (row.isTask())
                titles << row.task.title;
        return titles;
    };
    const qsizetype reads = site.requestsTo(test::tasksPath).size();
    site.on("GET", test::tasksPath, FakeReply::stall());
    pressF5();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    site.on("GET", test::tasksPath,
            FakeReply::data(QJsonArray{test::taskRow(5, "Fit the doors", "2024-03-12")}));
    pressF5();
    ASSERT_TRUE(test::waitUntil([&] { return shownTitles() == QStringList{"Fit the doors"}; }));

    site.answerStalled(FakeReply::data(threeGroups()));
    ASSERT_TRUE(test::waitUntilSettled(site));
    test::drainEvents(5);
    EXPECT_EQ(site.requestsTo(test::tasksPath).size(), reads + 2);
    EXPECT_EQ(ids(), QList<qint64>{5});
    EXPECT_EQ(shownTitles(), QStringList{"Fit the doors"});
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

            dragFromStart(2, int(boxOf(2).width() * 0.3));
            EXPECT_TRUE(this->rows()->swipeDrag().isDragging());
            test::keepPicture(screen.get(), "tavrik-tasks-drag-" + suffix);
            release(2, 20);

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
