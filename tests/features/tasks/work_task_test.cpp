/*
 * Checks how a task is read from loosely typed JSON, when its completion is blocked, and how a
 * list is split by due time. Rows go through WorkTask::fromJson(), which tolerates odd titles,
 * priorities and dates but throws on an unusable name. TaskGroups::from() gets the current time as
 * an argument, so the group boundaries are tested at fixed moments.
 */
#include "features/tasks/domain/task_groups.h"
#include "features/tasks/domain/work_task.h"

#include "core/json/format_failure.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::work_task_test {

struct ReadCase
{
    const char *name;
    QJsonObject row;
    qint64 id;
    QString title;
    TaskPriority priority;
};

// A name may be a number or a text with blanks around it. A title is trimmed, and a blank or
// missing one becomes "Untitled task". Priority is matched with its exact case: "High" is high,
// while "high" and the number 3 both fall back to medium.
TEST(WorkTaskTest, ReadsLooseRows)
{
    const ReadCase cases[] = {
        {"a number",
         {{"name", 42}, {"title", " Cut panels "}, {"priority", "High"}},
         42,
         "Cut panels",
         TaskPriority::high},
        {"a number as text",
         {{"name", "42"}, {"title", "  "}, {"priority", "high"}},
         42,
         "Untitled task",
         TaskPriority::medium},
        {"no title, low",
         {{"name", " 7 "}, {"priority", "Low"}},
         7,
         "Untitled task",
         TaskPriority::low},
        {"a title as a number",
         {{"name", 8}, {"title", 12}, {"priority", 3}},
         8,
         "12",
         TaskPriority::medium},
    };
    for (const ReadCase &c : cases) {
        const WorkTask task = WorkTask::fromJson(c.row);
        EXPECT_EQ(task.id, c.id) << c.name;
        EXPECT_EQ(task.title, c.title) << c.name;
        EXPECT_EQ(task.priority, c.priority) << c.name;
    }
    const WorkTask production = WorkTask::fromJson(
        {{"name", 1}, {"reference_doctype", "Work Order"}, {"due_date", "2024-03-12"}});
    EXPECT_TRUE(production.isProduction());
    ASSERT_TRUE(production.dueDate);
    // A due date without a time is marked as such, because it stays due for the whole day instead
    // of expiring at midnight.
    EXPECT_TRUE(production.dueDate->dateOnly);
    EXPECT_FALSE(
        WorkTask::fromJson({{"name", 1}, {"reference_doctype", "work order"}}).isProduction());
    // An unreadable date leaves the task without one, so one bad date does not lose the row.
    EXPECT_EQ(WorkTask::fromJson({{"name", 1}, {"due_date", "soon"}}).dueDate, std::nullopt);
}

// The name is the task's id and has no fallback: 4.5 is refused rather than cut to 4, and true,
// null and an empty text are refused as well.
TEST(WorkTaskTest, ANameThatIsNoWholeNumberFailsTheList)
{
    for (const QJsonValue &name :
         {QJsonValue("4a"), QJsonValue(4.5), QJsonValue(true), QJsonValue(), QJsonValue("")}) {
        try {
            WorkTask::fromJson({{"name", name}});
            // Reached only when fromJson() did not throw; the value is printed to show which name
            // was accepted.
            ADD_FAILURE() << "read " << name.toVariant().toString().toStdString();
        } catch (const FormatFailure &failure) {
            EXPECT_STREQ(failure.what(), "CRM Task payload has no numeric \"name\".");
        }
    }
}

struct BlockCase
{
    const char *name;
    std::optional<QString> assignee;
    std::optional<QString> user;
    bool blocked;
};

// Addresses are compared without outer blanks and without regard to case. A task with no assignee
// is open even when nobody is signed in, whereas an assigned one is then blocked.
TEST(WorkTaskTest, BlockedOnlyForSomebodyElsesTask)
{
    const BlockCase cases[] = {
        {"no assignee", std::nullopt, QStringLiteral("dana@tavrik.kz"), false},
        {"no assignee, nobody signed in", std::nullopt, std::nullopt, false},
        {"the user", QStringLiteral("dana@tavrik.kz"), QStringLiteral("dana@tavrik.kz"), false},
        {"case and blanks differ", QStringLiteral(" Dana@Tavrik.kz "),
         QStringLiteral("dana@tavrik.kz "), false},
        {"somebody else", QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("dana@tavrik.kz"),
         true},
        {"nobody signed in", QStringLiteral("dana@tavrik.kz"), std::nullopt, true},
    };
    for (const BlockCase &c : cases) {
        WorkTask task;
        task.assignedTo = c.assignee;
        EXPECT_EQ(isCompletionBlocked(task, c.user), c.blocked) << c.name;
    }
}

enum class Group { overdue, today, upcoming };

struct GroupCase
{
    const char *due; // empty: no due date
    Group group;
};

// With now at 10:00, a task due at exactly 10:00:00 is still today and one due at 09:00 is
// overdue. Today lasts until 23:59:59, and a task without a due date counts as upcoming.
TEST(TaskGroupsTest, GroupsByDueTimeAtTen)
{
    const QDateTime now(QDate(2024, 3, 12), QTime(10, 0));
    const GroupCase cases[] = {
        {"2024-03-12 09:00:00", Group::overdue},
        {"2024-03-12 10:00:00", Group::today},
        {"2024-03-12 23:59:59", Group::today},
        {"2024-03-13 00:00:00", Group::upcoming},
        {"", Group::upcoming},
        {"2024-03-11", Group::overdue},
        {"2024-03-12", Group::today},
        {"2024-03-13", Group::upcoming},
    };
    QList<WorkTask> tasks;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The index serves as the id, which keeps the tasks distinct when contains() looks for
        // them.
        QJsonObject row{{"name", i}};
        if (*cases[i].due)
            row.insert("due_date", cases[i].due);
        tasks.append(WorkTask::fromJson(row));
    }
    const TaskGroups groups = TaskGroups::from(tasks, now);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QList<WorkTask> &expected = cases[i].group == Group::overdue ? groups.overdue
                                          : cases[i].group == Group::today ? groups.today
                                                                           : groups.upcoming;
        EXPECT_TRUE(expected.contains(tasks[i])) << cases[i].due;
    }
    // Task 0 is due on the 12th and task 5 on the 11th, yet task 0 comes first: grouping keeps the
    // incoming order and does not sort by due date.
    EXPECT_EQ(groups.overdue, (QList<WorkTask>{tasks[0], tasks[5]})) << "in the list's order";
    // Task 6 is due on "2024-03-12" with no time, so midnight of the 13th is the first moment at
    // which it is overdue.
    const QDateTime nextMorning(QDate(2024, 3, 13), QTime(0, 0));
    EXPECT_TRUE(TaskGroups::from({tasks[6]}, nextMorning).overdue.contains(tasks[6]))
        << "a date alone is overdue from the next day";
    EXPECT_TRUE(TaskGroups::from({}, now).isEmpty());
}

} // namespace tavrik::test::work_task_test
