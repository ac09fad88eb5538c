#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/complete_operation_dialog.h"
#include "features/production/presentation/work_order_detail_screen.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "features/production/production_replies.h"
#include "support/find_shown.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"
#include "support/window_input.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace tavrik::test::work_order_place_test {

const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;
const QString operationsRoute = "/api/method/" + WorkOrderRepository::operationsPath;
const QString completeRoute = "/api/method/" + ProductionCommandRepository::completeOperationPath;

constexpr int operationCount = 6;
// The operation reported, in the middle of the page.
const QString reported = QStringLiteral("Шаг 3");

// Which read after a write lands last: its answer is held until the other one's is drawn.
enum class Last { workOrder, operations };

// What the server holds: the work order's produced quantity and the reported operation's
// completed one, which a completion raises.
struct Served
{
    double produced = 4;
    double completed = 3;
    std::optional<Last> held; // the read held after a write
    bool written = false;
};

FakeReply workOrderReply(const Served &served)
{
    QJsonObject row = workOrderRow("WO-1");
    row["produced_qty"] = served.produced;
    return FakeReply::message(QJsonObject{{"orders", QJsonArray{row}}});
}

FakeReply operationsReply(const Served &served)
{
    QJsonArray rows;
    for (int i = 0; i < operationCount; ++i) {
        const QString title = QStringLiteral("Шаг %1").arg(i);
        QJsonObject row = operationRow(QStringLiteral("OP-%1").arg(i), title, "Work In Progress");
        if (title == reported)
            row["completed_qty"] = served.completed;
        rows.append(row);
    }
    return FakeReply::message(QJsonObject{{"operations", rows}});
}

// A work order of six open operations on its page, in a window short enough that it scrolls.
class WorkOrderPlace : public ThemedTest
{
protected:
    FakeSite site;
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 5, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/production/WO-1")};
    ReducedMotion still{true};
    SteppedClock clock;
    std::shared_ptr<Served> served = std::make_shared<Served>();
    std::unique_ptr<WorkOrderDetailScreen> page;

    void SetUp() override
    {
        ThemedTest::SetUp();
        site.on("GET", workOrdersRoute, [served = served](const RecordedRequest &) {
            return served->written && served->held == Last::workOrder ? FakeReply::stall()
                                                                      : workOrderReply(*served);
        });
        site.on("GET", operationsRoute, [served = served](const RecordedRequest &) {
            return served->written && served->held == Last::operations ? FakeReply::stall()
                                                                       : operationsReply(*served);
        });
        site.on("POST", completeRoute, [served = served](const RecordedRequest &) {
            served->produced = 5;
            served->completed = 4;
            served->written = true;
            return FakeReply::message(QJsonObject{{"status", "completed"}});
        });
    }

    // The page opened afresh on what the server holds now.
    void open()
    {
        page.reset();
        drainEvents();
        container.invalidate(workOrderDetailProvider("WO-1"));
        container.invalidate(workOrderOperationsProvider("WO-1"));
        page = std::make_unique<WorkOrderDetailScreen>(container, router, "WO-1");
        page->resize(720, 560);
        page->show();
        QApplication::setActiveWindow(page.get());
    }

    QScrollArea *body() const { return qobject_cast<QScrollArea *>(page->view()->currentView()); }

    // The reported operation's card, as the page shows it now.
    QWidget *card() const
    {
        if (!body())
            return nullptr;
        for (QWidget *card : body()->widget()->findChildren<QWidget *>("operationCard")) {
            if (!card->isVisible())
                continue;
            for (const TextBlock *text : card->findChildren<TextBlock *>())
                if (text->text() == reported)
                    return card;
        }
        return nullptr;
    }
    QPushButton *button() const
    {
        QWidget *shown = card();
        return shown ? shown->findChild<QPushButton *>("completeOperationButton") : nullptr;
    }
    bool cardSays(const QString &line) const
    {
        if (!card())
            return false;
        for (const TextBlock *text : card()->findChildren<TextBlock *>())
            if (text->text() == line)
                return true;
        return false;
    }
    bool headerSays(const QString &quantities) const
    {
        const auto *shown =
            body() ? body()->widget()->findChild<TextBlock *>("workOrderQuantities") : nullptr;
        return shown && shown->isVisible() && shown->text() == quantities;
    }

    // Every read of the page has landed and its answer is drawn.
    bool settled()
    {
        if (!waitUntil([&] {
                return !container.read(workOrderDetailProvider("WO-1")).isLoading() &&
                       !container.read(workOrderOperationsProvider("WO-1")).isLoading() &&
                       button() && button()->isEnabled();
            }))
            return false;
        const bool answered = waitUntilSettled(site);
        drainEvents(5);
        return answered;
    }

    // Scrolled so that the reported operation's button stands in the middle of the view, with
    // room to scroll both ways; the focus on it. The bar's value.
    int scrolledToTheOperation()
    {
        QScrollBar *bar = body()->verticalScrollBar();
        bar->setValue(button()->mapTo(body()->widget(), QPoint()).y() -
                      body()->viewport()->height() / 2);
        button()->setFocus(Qt::TabFocusReason);
        drainEvents();
        return bar->value();
    }

    QString focusedName() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->metaObject()->className() + QStringLiteral(" ") +
                             focused->objectName()
                       : QStringLiteral("nothing");
    }
};

// Opens the completion dialog from the operation's button and confirms it.
using Report = std::function<void(QPushButton *button, SteppedClock &clock)>;

void byKeyboard(QPushButton *button, SteppedClock &clock)
{
    WindowInput::key(button, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([] { return findShown<CompleteOperationDialog>(); }));
    clock.passDoubleClickInterval();
    WindowInput::key(button, Qt::Key_Return);
}

void byMouse(QPushButton *button, SteppedClock &clock)
{
    WindowInput::click(button);
    CompleteOperationDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = findShown<CompleteOperationDialog>()); }));
    clock.passDoubleClickInterval();
    WindowInput::click(dialog->completeButton());
}

struct ReportCase
{
    const char *name;
    Report report;
    Last last;
};

// Reporting an operation, by keyboard or by mouse, leaves the page where the user scrolled it,
// with the focus on the operation's button, through the dialog, the write and the reads of the
// work order and its operations that follow, whichever of them lands last.
TEST_F(WorkOrderPlace, AReportedOperationKeepsThePlaceAndTheFocus)
{
    const ReportCase cases[] = {
        {"by keyboard, the operations read last", byKeyboard, Last::operations},
        {"by keyboard, the work order read last", byKeyboard, Last::workOrder},
        {"by mouse, the operations read last", byMouse, Last::operations},
        {"by mouse, the work order read last", byMouse, Last::workOrder},
    };
    for (const ReportCase &c : cases) {
        SCOPED_TRACE(c.name);
        *served = Served{};
        open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        ASSERT_TRUE(settled());
        const int scrolled = scrolledToTheOperation();
        ASSERT_GT(scrolled, 0);
        ASSERT_LT(scrolled, body()->verticalScrollBar()->maximum());
        ASSERT_TRUE(button()->hasFocus());
        served->held = c.last;

        c.report(button(), clock);
        // The other read landed and was drawn; then the held one lands.
        ASSERT_TRUE(waitUntil([&] {
            return site.stalledCount() == 1 && !findShown<CompleteOperationDialog>() &&
                   (c.last == Last::workOrder ? cardSays("Выполнено: 4") : headerSays("5 / 10"));
        }));
        drainEvents(5);
        site.answerStalled(c.last == Last::workOrder ? workOrderReply(*served)
                                                     : operationsReply(*served));
        ASSERT_TRUE(settled());
        EXPECT_EQ(site.requestsTo(completeRoute).size(), 1);
        EXPECT_TRUE(headerSays("5 / 10")) << "the work order as the server has it now";
        EXPECT_TRUE(cardSays("Выполнено: 4")) << "the operation as the server has it now";
        EXPECT_EQ(body()->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(QApplication::focusWidget(), button())
            << "focus on " << focusedName().toStdString();
        clock.passDoubleClickInterval();
        site.clearRequests();
    }
}

// F5 reads the work order and its operations again and shows what changed, with the page where
// it was and the focus on the operation's button.
TEST_F(WorkOrderPlace, F5KeepsThePlaceAndTheFocus)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    ASSERT_TRUE(settled());
    const int scrolled = scrolledToTheOperation();
    ASSERT_GT(scrolled, 0);
    const qsizetype read = site.requestsTo(operationsRoute).size();
    served->produced = 5;
    served->completed = 4;

    WindowInput::key(button(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(operationsRoute).size() > read; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(headerSays("5 / 10"));
    EXPECT_TRUE(cardSays("Выполнено: 4"));
    EXPECT_EQ(body()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(QApplication::focusWidget(), button()) << "focus on " << focusedName().toStdString();

    // The button kept proposes what is open of the operation as read now.
    WindowInput::key(button(), Qt::Key_Space);
    CompleteOperationDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = findShown<CompleteOperationDialog>()); }));
    EXPECT_EQ(dialog->goodField()->text(), "6");
    dialog->reject();
}

} // namespace tavrik::test::work_order_place_test
