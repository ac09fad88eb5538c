/*
 * Checks how loosely typed rows and texts from the site become the design, installation and task
 * values of an order. It uses plain values only, with no widgets, requests or clock; a test of
 * lateness passes the moment in. The common rule is that missing or odd input gives an empty or
 * neutral value and not an error.
 */
#include "features/orders/domain/order_design.h"
#include "features/orders/domain/order_installation.h"
#include "features/orders/domain/order_task.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

TEST(OrderTaskTest, StatusTextGivesTheStage)
{
    // One status text is read by both functions, so the two stages must agree. Words for finished
    // work count in any case and with spaces around them. Other text, even "Canceled", means that
    // the task exists and is open, while blank text and no value both mean that there is none.
    const struct
    {
        std::optional<QString> status;
        OrderDesignStatus design;
        OrderInstallationStatus installation;
    } cases[] = {
        {"Done", OrderDesignStatus::delivered, OrderInstallationStatus::completed},
        {" completed ", OrderDesignStatus::delivered, OrderInstallationStatus::completed},
        {"DELIVERED", OrderDesignStatus::delivered, OrderInstallationStatus::completed},
        {"Open", OrderDesignStatus::assigned, OrderInstallationStatus::scheduled},
        {"Backlog", OrderDesignStatus::assigned, OrderInstallationStatus::scheduled},
        {"Canceled", OrderDesignStatus::assigned, OrderInstallationStatus::scheduled},
        {"", OrderDesignStatus::notAssigned, OrderInstallationStatus::notScheduled},
        {"  ", OrderDesignStatus::notAssigned, OrderInstallationStatus::notScheduled},
        {std::nullopt, OrderDesignStatus::notAssigned, OrderInstallationStatus::notScheduled},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(orderDesignStatusFromTask(c.status), c.design)
            << c.status.value_or("-").toStdString();
        EXPECT_EQ(orderInstallationStatusFromTask(c.status), c.installation)
            << c.status.value_or("-").toStdString();
    }
}

TEST(OrderTaskTest, ARowReadsLooselyAndNoRowIsNoTask)
{
    // The address keeps its leading space, so it is passed on as it was sent. A status of 5 is not
    // text and gives no stage, without spoiling the other fields.
    const OrderTask task = OrderTask::fromRow(
        QJsonObject{{"assigned_to", " dana@tavrik.kz"}, {"due_date", "2025-03-14"}, {"status", 5}});
    EXPECT_EQ(task.assignedTo, std::optional<QString>(" dana@tavrik.kz"));
    ASSERT_TRUE(task.dueDate.has_value());
    // A day without a time is stored as the start of that day, and the flag is what tells it from
    // a real midnight.
    EXPECT_TRUE(task.dueDate->dateOnly);
    EXPECT_EQ(task.dueDate->at, QDate(2025, 3, 14).startOfDay());
    EXPECT_EQ(task.stage, OrderTaskStage::none);
    const OrderTask none = OrderTask::fromRow(std::nullopt);
    EXPECT_EQ(none.stage, OrderTaskStage::none);
    EXPECT_FALSE(none.dueDate.has_value());
    // A day-first date is not guessed at: it gives no due date.
    EXPECT_FALSE(OrderTask::fromRow(QJsonObject{{"due_date", "14.03.2025"}}).dueDate.has_value());
}

TEST(OrderTaskTest, DaysGoOutZeroPadded)
{
    EXPECT_EQ(taskDayText(QDate(2025, 3, 4)), "2025-03-04");
    EXPECT_EQ(taskDayText(QDate(2025, 6, 9)), "2025-06-09");
    EXPECT_EQ(taskDayText(QDate(2025, 12, 31)), "2025-12-31");
}

TEST(OrderDesignTest, LateOnlyAfterTheDueDayAndNeverOnceAccepted)
{
    OrderDesign design;
    design.status = OrderDesignStatus::assigned;
    // The stored moment is the start of 14 March, yet the flag makes the whole day count. At 23:59
    // the design is still on time and at 00:00 on the 15th it is late.
    design.dueDate = LooseDate{QDate(2025, 3, 14).startOfDay(), true};
    EXPECT_FALSE(design.isLateAt(QDateTime(QDate(2025, 3, 14), QTime(23, 59))));
    EXPECT_TRUE(design.isLateAt(QDateTime(QDate(2025, 3, 15), QTime(0, 0))));
    // Once delivered it is not late, even months after the due day.
    design.status = OrderDesignStatus::delivered;
    EXPECT_FALSE(design.isLateAt(QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
    // A due time counts as it is.
    OrderInstallation installation;
    installation.status = OrderInstallationStatus::scheduled;
    installation.dueDate = LooseDate{QDateTime(QDate(2025, 3, 14), QTime(10, 0)), false};
    EXPECT_TRUE(installation.isLateAt(QDateTime(QDate(2025, 3, 14), QTime(10, 1))));
    installation.status = OrderInstallationStatus::completed;
    EXPECT_FALSE(installation.isLateAt(QDateTime(QDate(2025, 3, 14), QTime(10, 1))));
}

// Numbers are turned into text, so 17 reads as "17" and 2.5 as "2.5". A row without a file name
// shows its record name, and an empty row gives two empty texts.
TEST(OrderDesignTest, AttachmentsTakeTextFormsAndFallBackToTheName)
{
    const struct
    {
        QJsonObject row;
        QString name;
        QString fileName;
    } cases[] = {
        {{{"name", "F-1"}, {"file_name", "kitchen.dxf"}}, "F-1", "kitchen.dxf"},
        {{{"name", "F-2"}}, "F-2", "F-2"},
        {{{"name", 17}, {"file_name", 2.5}}, "17", "2.5"},
        {{}, "", ""},
    };
    for (const auto &c : cases) {
        const OrderDesignAttachment attachment = OrderDesignAttachment::fromJson(c.row);
        EXPECT_EQ(attachment.name, c.name);
        EXPECT_EQ(attachment.fileName, c.fileName);
    }
}

// The prefix goes only with a dash after it; an em dash, an en dash and a hyphen all count, with
// or without spaces. Text without the dash, or with the prefix in small letters, is kept whole.
// When nothing follows the dash there are no notes, which is not the same as an empty note.
TEST(OrderInstallationTest, CrewNotesLoseTheirPrefix)
{
    const struct
    {
        QString content;
        std::optional<QString> notes;
    } cases[] = {
        {"TAVRIK: монтаж — стена кривая", "стена кривая"},
        {"TAVRIK: монтаж - ok", "ok"},
        {"TAVRIK:монтаж–без пробелов", "без пробелов"},
        {"TAVRIK: монтаж выполнен", "TAVRIK: монтаж выполнен"},
        {"TAVRIK: монтаж — ", std::nullopt},
        {"tavrik: монтаж — ok", "tavrik: монтаж — ok"},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(crewNotesFrom(c.content), c.notes) << c.content.toStdString();
}

} // namespace
