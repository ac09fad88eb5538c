// Every write of the shop-floor, stock and catalogue screens, pressed twice: the control stays busy
// from the press until the write has ended and the read it invalidated has landed, so the second
// press sends nothing; once the read is in, the control takes presses again.

#include "core/api/http_client_providers.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/overlays/modal_panel.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "features/items/presentation/create_item_dialog.h"
#include "features/items/presentation/item_tile.h"
#include "features/items/presentation/items_screen.h"
#include "features/items/presentation/set_price_dialog.h"
#include "features/items/presentation/unit_field.h"
#include "features/materials/presentation/material_create_sheet.h"
#include "features/materials/presentation/materials_screen.h"
#include "features/operations/presentation/delivery_centre_screen.h"
#include "features/operations/presentation/delivery_details.h"
#include "features/orders/presentation/create_delivery_button.h"
#include "features/orders/presentation/start_production_button.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/data/workstation_repository.h"
#include "features/production/presentation/complete_operation_button.h"
#include "features/production/presentation/complete_operation_dialog.h"
#include "features/production/presentation/station_queue_view.h"
#include "features/production/presentation/work_order_detail_view.h"
#include "features/today/data/events_repository.h"
#include "features/today/presentation/event_card.h"
#include "features/today/presentation/events_feed.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/create_purchase_order_dialog.h"
#include "features/warehouse/presentation/receive_delivery_dialog.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "features/production/production_replies.h"
#include "features/warehouse/stock_replies.h"
#include "support/double_click_interval.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"
#include "support/window_input.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tavrik::test::one_write_per_press_test {

// Objects at namespace scope in one file are initialised from top to bottom, so these routes have
// to stand above the case tables that copy them.
const QString method = QStringLiteral("/api/method/");
const QString pendingRoute = method + EventsRepository::pendingPath;
const QString dismissRoute = method + EventsRepository::dismissPath;
const QString startRoute = method + ProductionCommandRepository::startPath;
const QString workOrdersRoute = method + WorkOrderRepository::workOrdersPath;
const QString operationsRoute = method + WorkOrderRepository::operationsPath;
const QString stationsRoute = method + WorkstationRepository::workstationsPath;
const QString queueRoute = method + WorkstationRepository::stationQueuePath;
const QString stockRoute = method + StockRepository::stockPath;
const QString requestsRoute = method + ReceivingRepository::requestsPath;
const QString ordersRoute = method + ReceivingRepository::ordersPath;
const QString orderRoute = method + ReceivingRepository::orderPath;
const QString receiveRoute = method + ReceivingRepository::receivePath;
// A prefix that ends in a dot: the name of a method is added where it is used. The answers below
// also recognise the delivery writes by it.
const QString channels = method + QStringLiteral("tavrik_ai.tavrik_ai.channels_api.");
const QString catalogue = method + QStringLiteral("tavrik_manufacturing.api.catalogue.");
const QString materialsRoute = catalogue + QStringLiteral("materials");
const QString materialCreateRoute =
    method + QStringLiteral("tavrik_manufacturing.api.materials.create");

// One event with the single action "start". Its card gives both controls under test, the action
// button and the dismiss button.
FakeReply events()
{
    return FakeReply::message(QJsonObject{
        {"events", QJsonArray{QJsonObject{
                       {"id", 17},
                       {"severity", "high"},
                       {"title", "SO-1 is ready to start"},
                       {"subject", QJsonObject{{"doctype", "Sales Order"}, {"name", "SO-1"}}},
                       {"actions", QJsonArray{QJsonObject{{"id", "start"},
                                                          {"label", "Start production"}}}}}}}});
}

// The row and the summary agree on one failed delivery. Its name, D1, is the one retryButton
// opens, so the two have to change together.
FakeReply deliveries()
{
    return FakeReply::message(
        QJsonObject{{"deliveries", QJsonArray{QJsonObject{{"name", "D1"},
                                                          {"event", "Order SO-0042 is ready"},
                                                          {"recipient_user", "dana@tavrik.kz"},
                                                          {"status", "Failed"},
                                                          {"channel", "Telegram"}}}},
                    {"summary", QJsonObject{{"Failed", 1}}}});
}

QJsonObject catalogueItem(const QString &code, const QString &name, double price)
{
    return {{"code", code}, {"name", name}, {"unit", "pcs"}, {"price", price}};
}

FakeReply items()
{
    return FakeReply::message(QJsonArray{catalogueItem("TBL-2", "Table", 1500)});
}

FakeReply materials()
{
    return FakeReply::message(QJsonArray{QJsonObject{
        {"id", "MAT-1"}, {"name", "Board 1"}, {"kind", "board"}, {"thickness_mm", 18}}});
}

// The one shown (and not on its way out) of the widgets of that type and name.
template<typename W> W *shown(const QWidget *screen, const QString &name = {})
{
    // A null name matches children of any name. Hidden widgets are passed over, and the null
    // returned when none is visible is an ordinary result that the callers wait on or skip.
    for (W *widget : screen->findChildren<W *>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

template<typename Dialog> Dialog *openDialog(const QWidget *screen)
{
    // Goes by the open state and not by mere existence, as a closed dialog may still be a child of
    // the screen until its deletion is carried out.
    for (Dialog *dialog : screen->findChildren<Dialog *>()) {
        if (dialog->isOpen())
            return dialog;
    }
    return nullptr;
}

// A user's click: nothing happens on a control that is gone or disabled.
void click(QWidget *control)
{
    // Null is an expected argument, since the finders give it while their control is not on the
    // screen. The check for enabled is what turns the second press of a busy control into nothing.
    if (control && control->isEnabled())
        QTest::mouseClick(control, Qt::LeftButton);
}

void type(FormField *field, const QString &text)
{
    // Cleared first, so that the typed text becomes the whole value and is not added to what the
    // field held.
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
}

// Clicks the control that opens a dialog and, when it opened one, confirms it once its
// choices are in.
template<typename Dialog>
void confirmIn(QWidget *screen, QWidget *opener, const std::function<bool(Dialog *)> &ready,
               const std::function<void(Dialog *)> &confirm)
{
    // The dialog is looked for straight after the click, so this works for openers that show their
    // dialog within the press.
    click(opener);
    Dialog *dialog = openDialog<Dialog>(screen);
    // No dialog is what a press on a busy opener should lead to, so it is no failure here; the
    // tests judge by the number of writes.
    if (!dialog)
        return;
    // In a helper this assertion leaves the helper alone: the failure is recorded, the
    // confirmation is skipped, and the calling test goes on.
    ASSERT_TRUE(waitUntil([&] { return ready(dialog); }));
    confirm(dialog);
}

// One write and the way to bring it about: routes sets the reads the screen needs, make builds the
// screen, control finds the widget, and press says how it is used when a plain click is not
// enough. Two suites run over these cases, and the double-click suite does not use the held
// request or its release.
struct PressCase
{
    const char *name;
    QString write;         // the route of the write
    QByteArray heldMethod; // the request held after the first press: the read the write
    QString held;          // invalidated, or the write itself where it invalidates none
    FakeReply release;     // what it is answered with then
    std::function<void(FakeSite &)> routes;
    // Returns a plain pointer that the fixture's show takes ownership of.
    std::function<QWidget *(Container &, Router &)> make;
    // Asked again for each use, because a read may rebuild the screen and replace the widget. It
    // gives null until the content is loaded.
    std::function<QWidget *(QWidget *)> control; // the control pressed, once shown
    // Empty means a plain click on the control. In each case that fills it the control opens a
    // dialog, and the double-click test relies on that to tell the two kinds apart, so a press of
    // another kind would need a flag of its own.
    std::function<void(QWidget *)> press;
    std::optional<FakeReply> answer = std::nullopt; // what the write is answered with, when not
                                                    // the usual answer to its route
};

void PrintTo(const PressCase &c, std::ostream *out)
{
    *out << c.name;
}

// Keeps a copy of the finder and looks the control up when the press happens, so a button that was
// rebuilt since the last press is found.
std::function<void(QWidget *)> clickControl(std::function<QWidget *(QWidget *)> control)
{
    return [control](QWidget *screen) { click(control(screen)); };
}

QWidget *completeButton(QWidget *screen)
{
    return shown<CompleteOperationButton>(screen);
}

void completeOperation(QWidget *screen)
{
    // This dialog has no choices to wait for, so it counts as ready as soon as it is open.
    confirmIn<CompleteOperationDialog>(
        screen, completeButton(screen), [](CompleteOperationDialog *) { return true; },
        [](CompleteOperationDialog *dialog) { click(dialog->completeButton()); });
}

template<typename Dialog> std::function<void(QWidget *)> purchasing(QString button)
{
    return [button](QWidget *screen) {
        // Both purchasing dialogs list rows that come from the site. Submitting waits for the
        // first row, since before that there would be nothing to order or to receive.
        confirmIn<Dialog>(
            screen, shown<QPushButton>(screen, button),
            [](Dialog *dialog) { return !dialog->rows().isEmpty(); },
            [](Dialog *dialog) { click(dialog->submitButton()); });
    };
}

QWidget *priceButton(QWidget *screen)
{
    // The tile exists once the list has landed, so this gives null during the first load and the
    // caller goes on waiting.
    ItemTile *tile = shown<ItemTile>(screen, "itemTile:TBL-2");
    return tile ? tile->changePriceButton() : nullptr;
}

QWidget *retryButton(QWidget *screen)
{
    // This finder also acts: asked again and again by a wait, it finds no list at first, then
    // opens the listed card, then returns its button. The card is toggled only while it has no
    // details, so a repeated call does not flip it back. The cast holds because only the case that
    // builds a DeliveryCentreScreen uses it.
    auto *centre = static_cast<DeliveryCentreScreen *>(screen);
    // The card is opened once its row is listed.
    if (!centre->details("D1") && !centre->list()->items().isEmpty())
        centre->toggle("D1");
    DeliveryDetails *details = centre->details("D1");
    return details ? details->retryButton() : nullptr;
}

// TodayEventStart holds the write itself, so its held route equals its write. The other rows hold
// the read that the write makes stale: StockCreatePurchaseOrder posts an order and holds the stock
// read that follows. A new row has to choose one of these two forms, as the wait in the first
// suite knows no third.
const PressCase cases[] = {
    {"TodayEventStart",
     startRoute,
     "POST",
     startRoute,
     FakeReply::message(QJsonObject{{"status", "blocked"}}),
     [](FakeSite &site) {
         site.on("GET", pendingRoute, events());
         site.on("POST", dismissRoute, FakeReply::message(QJsonValue::Null));
     },
     [](Container &container, Router &router) { return new EventsFeed(container, router); },
     [](QWidget *screen) -> QWidget * {
         EventCard *card = shown<EventCard>(screen);
         // Asking with value gives null for a card without actions, where indexing an empty list
         // would be out of range.
         return card ? card->actionButtons().value(0) : nullptr;
     },
     {}},
    {"WorkOrderCompleteOperation", method + ProductionCommandRepository::completeOperationPath,
     "GET", operationsRoute,
     FakeReply::message(QJsonObject{{"operations", QJsonArray{operationRow("OP-1", "Раскрой")}}}),
     [](FakeSite &site) {
         site.on("GET", workOrdersRoute,
                 FakeReply::message(QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1")}}}));
         // The operation stays listed after the write, here as well as in the release reply. The
         // button has to come back, because the test ends with a press that must send again.
         site.on("GET", operationsRoute,
                 FakeReply::message(
                     QJsonObject{{"operations", QJsonArray{operationRow("OP-1", "Раскрой")}}}));
     },
     [](Container &container, Router &router) {
         return new WorkOrderDetailView(container, router, "WO-1");
     },
     completeButton, completeOperation},
    {"WorkstationCompleteOperation", method + ProductionCommandRepository::completeOperationPath,
     "GET", queueRoute,
     FakeReply::message(
         QJsonObject{{"operations", QJsonArray{stationOperationRow("OP-1", "WO-1")}}}),
     [](FakeSite &site) {
         // The station's name has to be the one given to the view below.
         site.on("GET", stationsRoute,
                 FakeReply::message(
                     QJsonObject{{"workstations", QJsonArray{workstationRow("Кромка", 1)}}}));
         site.on("GET", queueRoute,
                 FakeReply::message(
                     QJsonObject{{"operations", QJsonArray{stationOperationRow("OP-1", "WO-1")}}}));
     },
     [](Container &container, Router &) { return new StationQueueView(container, "Кромка"); },
     completeButton, completeOperation},
    {"StockCreatePurchaseOrder", orderRoute, "GET", stockRoute,
     FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3)})),
     [](FakeSite &site) {
         site.on("GET", stockRoute,
                 FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3)})));
         // These are the choices of the dialog: with no request listed its rows stay empty, and
         // the wait before submitting would run out.
         site.on(
             "GET", requestsRoute,
             FakeReply::message(QJsonObject{{"requests", QJsonArray{requestRow("MAT-MR-0007")}}}));
     },
     [](Container &container, Router &) { return new StockDetailView(container, "ЛДСП-16"); },
     [](QWidget *screen) -> QWidget * {
         return shown<QPushButton>(screen, "createPurchaseOrderButton");
     },
     purchasing<CreatePurchaseOrderDialog>("createPurchaseOrderButton")},
    {"StockReceiveDelivery", receiveRoute, "GET", stockRoute,
     FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3)})),
     [](FakeSite &site) {
         site.on("GET", stockRoute,
                 FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3)})));
         // As with the requests of the row above, an open order must be on offer before the
         // delivery can be received.
         site.on("GET", ordersRoute,
                 FakeReply::message(QJsonObject{{"orders", QJsonArray{purchaseOrderRow("PO-1")}}}));
     },
     [](Container &container, Router &) { return new StockDetailView(container, "ЛДСП-16"); },
     [](QWidget *screen) -> QWidget * {
         return shown<QPushButton>(screen, "receiveDeliveryButton");
     },
     purchasing<ReceiveDeliveryDialog>("receiveDeliveryButton")},
    {"DeliveriesRetryAll",
     channels + "retry_all_deliveries",
     "GET",
     channels + "list_deliveries",
     deliveries(),
     [](FakeSite &site) { site.on("GET", channels + "list_deliveries", deliveries()); },
     [](Container &container, Router &) { return new DeliveryCentreScreen(container); },
     [](QWidget *screen) -> QWidget * {
         return static_cast<DeliveryCentreScreen *>(screen)->retryAllButton();
     },
     {}},
    {"DeliveryRetry",
     channels + "retry_delivery",
     "GET",
     channels + "list_deliveries",
     deliveries(),
     [](FakeSite &site) { site.on("GET", channels + "list_deliveries", deliveries()); },
     [](Container &container, Router &) { return new DeliveryCentreScreen(container); },
     retryButton,
     {}},
    {"ItemSetPrice", catalogue + "set_price", "GET", catalogue + "items", items(),
     [](FakeSite &site) { site.on("GET", catalogue + "items", items()); },
     [](Container &container, Router &) { return new ItemsScreen(container); }, priceButton,
     [](QWidget *screen) {
         // Confirmed with the price the dialog opens with and nothing typed: what is tested is how
         // often the write goes out, not its value.
         confirmIn<SetPriceDialog>(
             screen, priceButton(screen), [](SetPriceDialog *) { return true; },
             [](SetPriceDialog *dialog) { click(dialog->confirmButton()); });
     }},
    {"ItemCreate", catalogue + "create", "GET", catalogue + "items", items(),
     [](FakeSite &site) {
         site.on("GET", catalogue + "items", items());
         // Exactly one unit is offered, and the readiness check below compares the number of
         // choices with 1. A second unit here would make that wait fail.
         site.on("GET", catalogue + "units",
                 FakeReply::message(QJsonArray{QJsonObject{{"unit", "pcs"}, {"label", "Pieces"}}}));
     },
     [](Container &container, Router &) { return new ItemsScreen(container); },
     [](QWidget *screen) -> QWidget * { return shown<IconButton>(screen, "itemsAdd"); },
     [](QWidget *screen) {
         confirmIn<CreateItemDialog>(
             screen, shown<IconButton>(screen, "itemsAdd"),
             [](CreateItemDialog *dialog) { return dialog->unitField()->comboBox()->count() == 1; },
             [](CreateItemDialog *dialog) {
                 // The name is typed and the unit chosen explicitly, so the test does not depend
                 // on what the dialog selects by itself.
                 type(dialog->nameField(), "Desk");
                 dialog->unitField()->comboBox()->setCurrentIndex(0);
                 click(dialog->confirmButton());
             });
     }},
    {"MaterialCreate", materialCreateRoute, "GET", materialsRoute, materials(),
     [](FakeSite &site) { site.on("GET", materialsRoute, materials()); },
     [](Container &container, Router &) { return new MaterialsScreen(container); },
     [](QWidget *screen) -> QWidget * {
         return static_cast<MaterialsScreen *>(screen)->addButton();
     },
     [](QWidget *screen) {
         auto *materials = static_cast<MaterialsScreen *>(screen);
         confirmIn<MaterialCreateSheet>(
             screen, materials->addButton(), [](MaterialCreateSheet *) { return true; },
             [](MaterialCreateSheet *sheet) {
                 type(sheet->nameField(), "Premium");
                 type(sheet->thicknessField(), "16");
                 click(sheet->saveButton());
             });
     }},
};

// What each write is answered with: a success that has the screen read again.
FakeReply answerTo(const QString &write)
{
    if (write == startRoute)
        return FakeReply::message(QJsonObject{{"status", "blocked"}});
    if (write == orderRoute)
        return FakeReply::message(QJsonObject{{"purchase_order", "PO-9"}});
    if (write == receiveRoute)
        return FakeReply::message(QJsonObject{{"purchase_receipt", "PR-9"}});
    if (write == catalogue + "set_price")
        return FakeReply::message(catalogueItem("TBL-2", "Table", 1600));
    if (write == catalogue + "create")
        return FakeReply::message(catalogueItem("DSK-1", "Desk", 0));
    if (write == materialCreateRoute)
        return FakeReply::message(
            QJsonObject{{"id", "MAT-9"}, {"name", "Premium"}, {"kind", "board"}});
    // Matches by prefix, so both retry writes get the same reply, and the prefix alone may be
    // passed, as the focus test does.
    if (write.startsWith(channels))
        return FakeReply::message(QJsonObject{{"ok", true}, {"sent", 1}});
    // Left for the writes with no branch above: the completion of an operation and the dismissal
    // of an event.
    return FakeReply::message(QJsonObject{{"status", "completed"}});
}

class OneWritePerPress : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        renew();
    }

    // A fresh start: the screen gone, nothing read yet.
    void renew()
    {
        // The screen goes before the container it was built on. The site is not renewed: its
        // routes and its recorded requests carry over, so a test that calls this again has to
        // count from where it stood.
        screen.reset();
        // Outbox and preferences are new each time, so a round does not start with what the one
        // before left in them.
        container = std::make_unique<Container>(std::vector<Override>{
            frappeClientProvider.overrideWith([this](Ref &) { return clientOf(site); }),
            mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    }

    void TearDown() override
    {
        // The screen is deleted while the container and the site still exist, and the events left
        // behind by that are handled before the base class tears down.
        screen.reset();
        drainEvents(5);
        ThemedTest::TearDown();
    }

    QWidget *show(QWidget *made)
    {
        // Takes ownership and deletes the screen shown before. The plain pointer returned is valid
        // until the next show or renew.
        screen.reset(made);
        screen->resize(900, 900);
        screen->show();
        return made;
    }

    ReducedMotion still{true};
    FakeSite site;
    Router router{RouteTable::application(), {}, QStringLiteral("/today")};
    std::unique_ptr<Container> container;
    std::unique_ptr<QWidget> screen;
};

class PressedTwice : public OneWritePerPress, public testing::WithParamInterface<PressCase>
{
};

TEST_P(PressedTwice, SendsOnceUntilTheReadLanded)
{
    const PressCase &c = GetParam();
    c.routes(site);
    site.on("POST", c.write, answerTo(c.write));
    QWidget *view = show(c.make(*container, router));
    ASSERT_TRUE(waitUntil([&] { return c.control(view) && c.control(view)->isEnabled(); }));
    const auto press = c.press ? c.press : clickControl(c.control);

    // Held only now: a stalled route from the start would have kept the screen's first read from
    // ending. Where the write itself is held, this replaces the reply set for it above.
    site.on(c.heldMethod, c.held, FakeReply::stall());
    press(view);
    // Held once the write has gone and the request after it waits (a screen may also read on
    // its own, as a poll does).
    const auto heldAfterTheWrite = [&] {
        // Walks the requests in order of arrival and looks for the held one after a write. With
        // GET items, POST set_price, GET items the write is at index 1 and the GET at index 2
        // counts; the one at index 0 does not, as no write had been seen by then.
        const QList<RecordedRequest> &sent = site.requests();
        qsizetype write = -1;
        for (qsizetype i = 0; i < sent.size(); ++i) {
            if (sent[i].method == "POST" && sent[i].path == c.write)
                write = i;
            else if (write >= 0 && sent[i].method == c.heldMethod && sent[i].path == c.held)
                return site.stalledCount() >= 1;
        }
        // When the write itself is held no later request can be expected, so it is enough that it
        // has arrived and waits for its answer.
        return write >= 0 && c.held == c.write && site.stalledCount() >= 1;
    };
    ASSERT_TRUE(waitUntil(heldAfterTheWrite));
    ASSERT_EQ(site.requestsTo(c.write).size(), 1);
    // The control should be busy now, so the click does nothing or no dialog opens. The number of
    // writes is compared after the site is quiet, since a second one needs time to arrive.
    press(view);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(c.write).size(), 1) << "a second press while the read is held";

    // The route is set free before the waiting request is answered; otherwise a further read set
    // off by that answer would hang in turn.
    site.on(c.heldMethod, c.held, c.release);
    site.answerStalled(c.release);
    const auto pressable = [&] { return c.control(view) && c.control(view)->isEnabled(); };
    ASSERT_TRUE(waitUntil(pressable)) << "the control takes presses again";
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(c.write).size(), 1) << "sent again by the time the control is free";

    // A press within the double-click interval of the one before, at the same place, would be
    // part of it: the user's next press comes after it.
    QTest::qWait(test::DoubleClickInterval::now());
    press(view);
    // The wait ends at two or more and the exact number is checked after everything has settled,
    // so a third write that comes late is caught.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(c.write).size() >= 2; }));
    ASSERT_TRUE(waitUntil(pressable));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(c.write).size(), 2) << "a free control's press sends once";
}

INSTANTIATE_TEST_SUITE_P(Writes, PressedTwice, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The write controls a user double-clicks with a real pointer, beyond those of the table above:
// commands of an order page and the dismissal of a daily-summary event.
QWidget *orderCommand(BusyButton *button)
{
    // Adding the button to the page's layout makes the page its parent, so deleting the page
    // deletes the button. The stretch below takes up the spare height and leaves the button at the
    // top.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(button);
    column->addStretch();
    return page;
}

// A completion that ends at once. These buttons stand on a bare page, with nothing to be read
// again after the write.
OrderCommandAction::Completion nothingMore()
{
    return []() -> QCoro::Task<> { co_return; };
}

// The held request and its release stay empty, as only the double-click suite runs these rows. The
// delivery brings an answer of its own because answerTo has none for that route, and the start of
// production because it wants "started" and not the usual "blocked".
const PressCase pointerCases[] = {
    {"OrderCreateDelivery",
     method + ReceivingRepository::shipPath,
     {},
     {},
     {},
     [](FakeSite &) {},
     [](Container &container, Router &) {
         return orderCommand(new CreateDeliveryButton(container, "SO-42", nothingMore()));
     },
     [](QWidget *screen) -> QWidget * { return shown<CreateDeliveryButton>(screen); },
     {},
     FakeReply::message(QJsonObject{{"delivery_note", "DN-1"}})},
    {"OrderStartProduction",
     startRoute,
     {},
     {},
     {},
     [](FakeSite &) {},
     [](Container &container, Router &) {
         return orderCommand(new StartProductionButton(container, "SO-42", nothingMore()));
     },
     [](QWidget *screen) -> QWidget * { return shown<StartProductionButton>(screen); },
     {},
     FakeReply::message(QJsonObject{{"status", "started"}})},
    {"TodayEventDismiss",
     dismissRoute,
     {},
     {},
     {},
     [](FakeSite &site) { site.on("GET", pendingRoute, events()); },
     [](Container &container, Router &router) { return new EventsFeed(container, router); },
     [](QWidget *screen) -> QWidget * {
         EventCard *card = shown<EventCard>(screen);
         return card ? card->dismissButton() : nullptr;
     },
     {}},
};

// A real pointer's double click reaches the control as a press and then a double-click event
// (under X11 the second press comes only as the latter); a third click may follow. Whether the
// server answered before the second click or after it, that is one write; a control that opens a
// dialog opens it once, and the rest of the gesture answers nothing in it.
class DoubleClickedThroughTheWindow : public OneWritePerPress,
                                      public testing::WithParamInterface<PressCase>
{
protected:
    // Moved on by hand between the clicks, so the spacing of a gesture does not depend on how fast
    // the machine runs.
    SteppedClock clock;
    const DoubleClickInterval interval{400};
};

TEST_P(DoubleClickedThroughTheWindow, IsOneWriteWhenEverTheAnswerComes)
{
    using namespace std::chrono_literals;
    const PressCase &c = GetParam();
    DesktopInput::install(); // as the application does
    const FakeReply answer = c.answer.value_or(answerTo(c.write));
    for (const bool answeredFirst : {true, false}) {
        SCOPED_TRACE(answeredFirst ? "answered before the second click" : "answered after it");
        // On a screen opened afresh: a write may take its control away (a dismissed event).
        renew();
        c.routes(site);
        QWidget *view = show(c.make(*container, router));
        QApplication::setActiveWindow(view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(view));
        const auto pressable = [&] { return c.control(view) && c.control(view)->isEnabled(); };
        // The write and the read after it have ended: the control is free, or gone with its record.
        const auto ended = [&] { return !c.control(view) || c.control(view)->isEnabled(); };
        // The site keeps its record across renew, so the writes are counted from here: the first
        // round goes from 0 to 1, the second from 1 to 2.
        const qsizetype before = site.requestsTo(c.write).size();
        site.on("POST", c.write, answeredFirst ? answer : FakeReply::stall());
        ASSERT_TRUE(waitUntil(pressable));
        ASSERT_TRUE(waitUntilSettled(site));
        // The place is worked out once, in the window's coordinates. The later clicks go to that
        // point whatever lies there by then, as a resting pointer would, even when the control has
        // gone with its record.
        QWidget *control = c.control(view);
        const QPoint at = control->mapTo(view, control->rect().center());

        WindowInput::click(view, at);
        // An opener sends nothing on the first click, so there is no write to wait for.
        if (!c.press) {
            ASSERT_TRUE(waitUntil([&] { return site.requestsTo(c.write).size() > before; }));
            // With the answer in and the read landed, the control is free before the second click.
            // A busy state alone would no longer stop that click, and it still must not send.
            if (answeredFirst) {
                ASSERT_TRUE(waitUntil(ended));
                ASSERT_TRUE(waitUntilSettled(site));
            }
        }
        for (int click = 2; click <= 3; ++click) {
            // The second click falls 150 ms after the first and the third at 300 ms, both within
            // the interval of 400, so all three belong to one gesture.
            clock.advance(150ms);
            WindowInput::click(view, at);
        }
        // In the second round the write is still waiting during clicks two and three, and is
        // answered here so that it can end.
        if (!answeredFirst)
            site.answerStalled(answer);
        if (c.press) {
            // The same with the keyboard: Enter on the opener, and again at once.
            EXPECT_TRUE(ModalPanel::isOpenOver(view)) << "the dialog stays open";
            ModalPanel::closeAllOver(view);
            // Gone, as the event loop has it gone before the user's next press.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Puts the pointer gesture behind, so the Enter that follows counts as a press of its
            // own and must open the dialog.
            clock.passDoubleClickInterval();
            c.control(view)->setFocus(Qt::TabFocusReason);
            WindowInput::key(view, Qt::Key_Return);
            // The second Enter comes 150 ms later and lands in the dialog that has just opened. It
            // must neither confirm nor close it, which the open panel and the unchanged number of
            // writes show.
            clock.advance(150ms);
            WindowInput::key(view, Qt::Key_Return);
            EXPECT_TRUE(ModalPanel::isOpenOver(view)) << "the dialog opened by Enter stays open";
            ModalPanel::closeAllOver(view);
            ASSERT_TRUE(waitUntilSettled(site));
            EXPECT_EQ(site.requestsTo(c.write).size(), before) << "nothing sent from the dialog";
            clock.passDoubleClickInterval();
            // No write goes out on this way, so it makes no difference when an answer would come
            // and one round is enough.
            break;
        }
        ASSERT_TRUE(waitUntil(ended));
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo(c.write).size(), before + 1);
        // Keeps the first click of the next round from being taken for a further click of this
        // gesture.
        clock.passDoubleClickInterval();
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, DoubleClickedThroughTheWindow, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });
// A second set for the same suite needs a prefix of its own, or the names of the two sets would
// clash.
INSTANTIATE_TEST_SUITE_P(PointerWrites, DoubleClickedThroughTheWindow,
                         testing::ValuesIn(pointerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(OneWritePerPress, TheFocusComesBackToThePressedControl)
{
    site.on("GET", channels + "list_deliveries", deliveries());
    site.on("POST", channels + "retry_all_deliveries", answerTo(channels));
    auto *centre = static_cast<DeliveryCentreScreen *>(show(new DeliveryCentreScreen(*container)));
    centre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(centre));
    // The pointer is kept and not looked up anew: the focus has to return to this very button, not
    // to another one made in its place.
    QPushButton *retryAll = centre->retryAllButton();
    ASSERT_TRUE(waitUntil([&] { return retryAll->isEnabled(); }));
    retryAll->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(retryAll->hasFocus());

    // The list is held after its first load, so the write is answered at once while the read that
    // follows keeps the button busy.
    site.on("GET", channels + "list_deliveries", FakeReply::stall());
    QTest::keyClick(retryAll, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    // Qt takes the focus away from a widget that is disabled, so it does not come back by itself
    // when the button is enabled again. Without being restored it would leave a keyboard user
    // somewhere else after each command.
    EXPECT_FALSE(retryAll->isEnabled());
    // Later reads are answered again before the waiting one is released, so nothing more hangs
    // while the button becomes free.
    site.on("GET", channels + "list_deliveries", deliveries());
    site.answerStalled(deliveries());
    ASSERT_TRUE(waitUntil([&] { return retryAll->isEnabled(); }));
    EXPECT_EQ(QApplication::focusWidget(), retryAll);
}

} // namespace tavrik::test::one_write_per_press_test
