/*
 * Drives the stock detail page and its two purchasing dialogs as a user would, by clicks and keys,
 * over a fake site that records the requests it gets. A test sets the replies, shows the page,
 * opens a dialog from its button and then checks three things: what was sent, which message is
 * shown and how often the stock was read. The number of stock reads is the main evidence that a
 * command reloads the page or leaves it alone. Replies must be set before the action that asks for
 * them, and a count of reads is final once the site has settled. The last tests check row texts
 * and layout.
 */
#include "features/warehouse/presentation/choice_row.h"
#include "features/warehouse/presentation/create_purchase_order_dialog.h"
#include "features/warehouse/presentation/purchasing_texts.h"
#include "features/warehouse/presentation/receive_delivery_dialog.h"
#include "features/warehouse/presentation/stock_detail_view.h"

#include "core/api/http_client_providers.h"
#include "core/api/retry_policy.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/outbox_test_support.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/stock_replies.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/layout_faults.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::stock_detail_test {

const QString stockRoute = "/api/method/" + StockRepository::stockPath;
const QString requestsRoute = "/api/method/" + ReceivingRepository::requestsPath;
const QString ordersRoute = "/api/method/" + ReceivingRepository::ordersPath;
const QString orderRoute = "/api/method/" + ReceivingRepository::orderPath;
const QString receiveRoute = "/api/method/" + ReceivingRepository::receivePath;

// Wraps the rows as the list routes answer: listOf("orders", rows) gives {"message": {"orders":
// rows}}. A reply without the key stands for an empty list, as the test without orders shows.
QJsonObject listOf(const QString &key, const QJsonArray &rows)
{
    return {{"message", QJsonObject{{key, rows}}}};
}

// Holds the site, the queue, the providers and the window of one test. The default replies give
// one item in two warehouses, two material requests and two purchase orders; a test that needs
// others replaces the route before showing the page.
class StockDetailTest : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        // A message has to outlive the waits and checks that follow it, so it stays up for 30
        // seconds here.
        AppFeedback::setDisplayTime(std::chrono::seconds(30));
        makeContainer();
        // The defaults add up to figures used throughout: actual stock 10 + 0 = 10, projected
        // stock 3 + (-5) = -2. The second warehouse alone is in deficit.
        site.on("GET", stockRoute,
                FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3),
                                            stockRow("ЛДСП-16", "Цех", 0, -5, 2)})));
        site.on("GET", requestsRoute,
                FakeReply::json(listOf("requests", {requestRow("MAT-MR-0007", "2024-05-10", 33.4),
                                                    requestRow("MAT-MR-0008")})));
        site.on("GET", ordersRoute,
                FakeReply::json(
                    listOf("orders", {purchaseOrderRow("PO-0042", "ТОО Плита", 125000.5, 40),
                                      purchaseOrderRow("PO-0043")})));
    }

    void TearDown() override
    {
        // The page was built on the container, so the window goes first, and pending events run
        // while the site, the queue and the theme are still there.
        window.reset();
        drainEvents();
        ThemedTest::TearDown();
    }

    // A new container has a new client, without the connections a stalled reply holds.
    void makeContainer()
    {
        // The queue is the same object in each new container, so commands already waiting survive
        // the change and the test can look into them directly. Texts are fixed to English, which
        // the expected strings rely on. A caller that replaces the container after showing a page
        // must reset the window first, because the page refers to the old one.
        container = std::make_unique<Container>(
            std::vector<Override>{
                frappeClientProvider.overrideWith([this](Ref &) { return clientOf(site); }),
                mutationOutboxProvider.overrideWithValue(outbox),
                appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))},
            retryPolicy);
    }

    // Shows the bare detail view without the screen around it, in a new window that replaces the
    // last one. It returns once a card or an error is there, so a test can look at the result at
    // once. The view belongs to the window: the pointer is good until the next showView or reset.
    StockDetailView *showView(const QString &code = "ЛДСП-16", QSize size = {900, 700})
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new StockDetailView(*container, code);
        layout->addWidget(view);
        window->show();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a timeout the view is still returned, and the test's own checks fail on
        // what is missing.
        EXPECT_TRUE(waitUntil([view] {
            return view->findChild<AppCard *>() != nullptr ||
                   view->findChild<ErrorView *>() != nullptr;
        }));
        drainEvents();
        return view;
    }

    // Clicks the named button and waits until the dialog has its content: rows, the empty state or
    // an error. Returns null when the button or the dialog never appears, so callers check the
    // pointer first. It does not suit a dialog whose choices stay loading, as none of the three
    // would come.
    template<typename Dialog> Dialog *openDialog(const QString &button)
    {
        // The last write's button stays unavailable until the stock it changed has been read
        // again (which draws the detail, and its buttons, anew), and a click on it then does
        // nothing: wait for the available one as a user would.
        QPushButton *pushButton = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Looked up again on each try: a reload replaces the buttons, and a pointer kept
                // from an earlier try could belong to a deleted one.
                pushButton = window->findChild<QPushButton *>(button);
                return pushButton && pushButton->isEnabled();
            },
            30000));
        if (!pushButton)
            return nullptr;
        pushButton->click();
        Dialog *dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The lookup covers the whole window and takes the first dialog of this type, so a
            // dialog from an earlier step must be gone before the next one is opened.
            dialog = window->findChild<Dialog *>();
            return dialog &&
                   (!dialog->rows().isEmpty() || dialog->template findChild<EmptyView *>() ||
                    dialog->template findChild<ErrorView *>());
        }));
        drainEvents();
        return dialog;
    }

    // Counts the requests the site has recorded, not the replies it gave: a dropped or refused
    // read counts too, and so does each page of a long search.
    int stockReads() const { return int(site.requestsTo(stockRoute).size()); }

    // An empty string means that no message is up, so tests can wait for a message or compare with
    // "no message" without handling a null bar.
    QString messageShown() const
    {
        MessageBar *bar = AppFeedback::current(window.get());
        return bar ? bar->message() : QString();
    }

    // Declared in the order of dependence, as members are destroyed in reverse: window, container,
    // queue, and the site last.
    FakeSite site;
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>();
    std::unique_ptr<Container> container;
    std::unique_ptr<QWidget> window;
};

// The total is judged by its own sign, 3 + (-5) = -2, while the chip goes by the single warehouse:
// the first card projects 3 and has none, the second projects -5 and has one.
TEST_F(StockDetailTest, ADeficitShowsTheWarningTheDangerTotalAndTheChipOnItsCardOnly)
{
    StockDetailView *view = showView();
    ASSERT_NE(view->findChild<QWidget *>("stockDeficitRow"), nullptr);
    auto *projected = view->findChild<TextBlock *>("stockTotalProjected");
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(projected->text(), "-2");
    const StatusColors status = ThemeHost::current().statusColors();
    EXPECT_EQ(projected->resolvedStyle().color, status.danger);
    const QList<AppCard *> cards = view->findChildren<AppCard *>("stockBalanceCard");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->findChild<StatusChip *>("stockDeficitChip"), nullptr);
    EXPECT_NE(cards[1]->findChild<StatusChip *>("stockDeficitChip"), nullptr);
    EXPECT_EQ(view->findChild<StatusChip *>("stockUnitChip")->label(), "Лист");
}

// Zero is the boundary: a projected quantity of 0 is no deficit, so the total has the success
// color. The row also comes without its unit, and then the unit chip is left out instead of being
// shown empty.
TEST_F(StockDetailTest, NoNegativePositionMeansNoWarningAndASuccessTotal)
{
    QJsonObject bare = stockRow("A", "Склад А", 1, 0);
    bare.remove("stock_uom");
    site.on("GET", stockRoute, FakeReply::json(stockReply({bare})));
    StockDetailView *view = showView("A");
    EXPECT_EQ(view->findChild<QWidget *>("stockDeficitRow"), nullptr);
    EXPECT_EQ(view->findChild<StatusChip *>("stockUnitChip"), nullptr);
    EXPECT_EQ(view->findChild<TextBlock *>("stockTotalProjected")->resolvedStyle().color,
              ThemeHost::current().statusColors().success);
}

// The site answers with rows for the upper case code, and the page accepts an exact match only.
// The single read shows that "not found" is final and is not tried again by the retry policy.
TEST_F(StockDetailTest, ACodeInOtherLetterCaseIsNotFoundAfterOneRequest)
{
    StockDetailView *view = showView("лдсп-16");
    auto *error = view->findChild<ErrorView *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), "Not found.");
    EXPECT_EQ(error->message(), nullptr) << "the client's own description is for the log";
    // Settling comes before the count: a retry still on its way would otherwise be missed and the
    // check would pass too early.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 1);
}

// The search matches part of a code, so "M-1" also brings longer codes, and its own rows can lie
// on a later page. 186 matches at 50 a page take four reads (50 + 50 + 50 + 36); stopping sooner
// could lose warehouses and make the total of 33 too small.
TEST_F(StockDetailTest, AShortCodeAmongLongerOnesShowsEveryWarehouseOfItsOwn)
{
    site.on("GET", stockRoute, partOfCodeSearchPagedByRow);
    StockDetailView *view = showView("M-1");
    EXPECT_EQ(view->findChildren<AppCard *>("stockBalanceCard").size(), 3);
    auto *actual = view->findChild<TextBlock *>("stockTotalActual");
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->text(), "33");
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 4) << "read until the server has no more: 186 matches, 50 a page";
}

// The reads are counted through the whole test: 1 for the refusal, which is not retried, 2 after
// Try again, 3 for another item, 4 after F5.
TEST_F(StockDetailTest, APermissionFailureOffersTryAgainAndF5ReadsOnlyThisCodeAgain)
{
    site.on("GET", stockRoute, FakeReply::failure(403, "PermissionError"));
    StockDetailView *view = showView();
    auto *error = view->findChild<ErrorView *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), "You don't have access to this.");
    ASSERT_NE(error->primaryButton(), nullptr);
    EXPECT_EQ(error->primaryButton()->text(), "Try again");
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 1);

    site.on("GET", stockRoute, FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 1, 1)})));
    error->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view->findChild<AppCard *>() != nullptr; }));
    EXPECT_EQ(stockReads(), 2);

    // Another item's kept detail is not read again.
    failureOf(container->future(stockItemDetailProvider("OTHER")));
    // Reading OTHER fails, since the reply holds no row for it, but its result is kept in the
    // container. If F5 renewed the details of all items, OTHER would be read as well and the count
    // would reach 5. The settled count of 4 and the search text of the last request rule that out.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return stockReads() == 4; }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 4);
    EXPECT_EQ(site.requestsTo(stockRoute).last().queryValue("search"), "ЛДСП-16");
}

// The item's page with the focus on an action: F5 answered with a failure keeps the detail, the
// name under the title and the focus, and tells the failure over them; a new reading is shown in
// place, the focus staying where it was. Tab goes on from there.
TEST_F(StockDetailTest, F5KeepsTheNameAndTheFocusOnThePage)
{
    // Takes the visible button among those with the name, as the window may also hold hidden ones,
    // and a hidden button can neither take the focus nor be reached by Tab.
    const auto shown = [this](const char *name) -> QPushButton * {
        for (QPushButton *button : window->findChildren<QPushButton *>(name))
            if (button->isVisible())
                return button;
        return nullptr;
    };
    // An empty told marks the case where the new reading succeeds. In the three failures the
    // figure stays at the 10 read before; in the last case it becomes 7, which proves that the
    // page was really updated.
    const struct
    {
        const char *name;
        std::function<void(FakeSite &)> answer;
        QString told;
        QString actual;
    } cases[] = {
        {"internal error",
         [](FakeSite &site) { site.on("GET", stockRoute, FakeReply::failure(500, "Exception")); },
         "Server error. Please try again later.", "10"},
        {"refusal",
         [](FakeSite &site) {
             site.on("GET", stockRoute,
                     FakeReply::failure(417, "ValidationError", {"Склад закрыт"}));
         },
         "Склад закрыт", "10"},
        {"site stopped", [](FakeSite &site) { site.stop(); }, "No connection to the server.", "10"},
        {"new reading",
         [](FakeSite &site) {
             site.on("GET", stockRoute,
                     FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 7, 3)})));
         },
         QString(), "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing: the old page goes before its container is replaced, and
        // the site is started again because an earlier case stops it. The new container has no
        // kept detail, so the first reading comes from the reply set here.
        window.reset();
        drainEvents();
        site.restart();
        site.on("GET", stockRoute,
                FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3),
                                            stockRow("ЛДСП-16", "Цех", 0, -5, 2)})));
        makeContainer();
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *screen = new StockDetailScreen(*container, "ЛДСП-16");
        layout->addWidget(screen);
        window->show();
        // Qt reports a focus widget for the active window only, so the focus checks below would
        // fail without this and the wait after it.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([&] { return shown("receiveDeliveryButton") != nullptr; }));
        // A guarded pointer turns null when the button is deleted. That tells a page updated in
        // place from one that was rebuilt with a similar button in the same spot.
        QPointer<QPushButton> focused = shown("receiveDeliveryButton");
        focused->setFocus(Qt::TabFocusReason);
        // A hidden line counts as empty, so a name that is still in the widget but no longer on
        // the screen fails the check. The total below follows the same rule.
        const auto subtitle = [&] {
            auto *line = window->findChild<TextBlock *>("appScreenSubtitle");
            return line && line->isVisible() ? line->text() : QString();
        };
        const auto total = [&] {
            auto *figure = window->findChild<TextBlock *>("stockTotalActual");
            return figure && figure->isVisible() ? figure->text() : QString();
        };
        ASSERT_EQ(subtitle(), "ЛДСП Белый 16 мм");

        // The reply is changed once the first reading is on the page, so that F5 is the request
        // that meets it.
        c.answer(site);
        QTest::keyClick(focused, Qt::Key_F5);
        // After a failure the figure is 10 before and after, so waiting for it would end at once;
        // the message is the sign to wait for. A new reading shows no message, and there the
        // changed figure is the sign.
        ASSERT_TRUE(waitUntil([&] {
            return c.told.isEmpty() ? total() == c.actual : messageShown() == c.told;
        })) << messageShown().toStdString();
        ASSERT_TRUE(waitUntilSettled(site));
        drainEvents();
        EXPECT_EQ(total(), c.actual);
        EXPECT_EQ(window->findChild<ErrorView *>(), nullptr);
        EXPECT_EQ(subtitle(), "ЛДСП Белый 16 мм");
        EXPECT_EQ(messageShown(), c.told);
        EXPECT_FALSE(focused.isNull()) << "the button was drawn anew";
        EXPECT_EQ(QApplication::focusWidget(), focused.data());
        if (focused)
            QTest::keyClick(focused, Qt::Key_Tab);
        // The next stop for Tab shows that the button kept its place in the tab order too, and not
        // just the focus.
        EXPECT_EQ(QApplication::focusWidget(), shown("createPurchaseOrderButton"));
    }
}

// The first request is chosen without any action by the user, so Return is enough. The second read
// of the stock comes from the created order.
TEST_F(StockDetailTest, ConfirmingAtOnceOrdersTheFirstListedRequestAndReloadsTheDetail)
{
    showView();
    site.on("POST", orderRoute, FakeReply::message(QJsonObject{{"purchase_order", "PO-1"}}));
    auto *dialog = openDialog<CreatePurchaseOrderDialog>("createPurchaseOrderButton");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->rows().size(), 2);
    EXPECT_TRUE(dialog->rows()[0]->isChecked());
    EXPECT_TRUE(dialog->submitButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return stockReads() == 2; }));
    const QList<RecordedRequest> sent = site.requestsTo(orderRoute);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent.first().json();
    // The keys of a QJsonObject are sorted, so the list can be compared as a whole. It shows that
    // an empty supplier field is left out of the body and not sent as an empty text.
    EXPECT_EQ(body.keys(), (QStringList{"idempotency_key", "material_request"}));
    EXPECT_EQ(body.value("material_request").toString(), "MAT-MR-0007");
    EXPECT_EQ(messageShown(), "Purchase order PO-1 created");
    EXPECT_EQ(window->findChild<CreatePurchaseOrderDialog *>(), nullptr);
}

// Confirmed by the keyboard or by the mouse, the order is written, the detail drawn anew, and
// the focus is on the button that opened the dialog (drawn anew with it): Shift+Tab goes to the
// control laid out before it, not somewhere up the window.
TEST_F(StockDetailTest, AfterThePurchaseDialogTheFocusIsBackOnItsOpener)
{
    site.on("POST", orderRoute, FakeReply::message(QJsonObject{{"purchase_order", "PO-1"}}));
    const auto shown = [this](const char *name) -> QPushButton * {
        for (QPushButton *button : window->findChildren<QPushButton *>(name))
            if (button->isVisible())
                return button;
        return nullptr;
    };
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "by keyboard" : "by mouse");
        // Clears the requests of the first round, so both rounds begin their counts at zero.
        site.clearRequests();
        showView();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QPushButton *opener = shown("createPurchaseOrderButton");
        ASSERT_NE(opener, nullptr);
        if (byKeyboard) {
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Space);
        } else {
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        CreatePurchaseOrderDialog *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = window->findChild<CreatePurchaseOrderDialog *>();
            return dialog && !dialog->rows().isEmpty();
        }));
        // The count is taken after the dialog is open and compared by difference, because the
        // container is shared by both rounds and may still keep the detail from the first.
        const int reads = stockReads();
        // Return goes to whatever holds the focus at that moment, as a real key press would. That
        // also checks that the open dialog has taken the focus from the button.
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return stockReads() == reads + 1; })) << stockReads();
        QPushButton *again = nullptr;
        // The opener is searched for on each try, since the reload draws a new one. Four things
        // must hold together: the dialog is gone, the button is visible, enabled and focused. The
        // focus can come back later than the read is counted, so one look would not do.
        ASSERT_TRUE(waitUntil([&] {
            again = shown("createPurchaseOrderButton");
            return !window->findChild<CreatePurchaseOrderDialog *>() && again &&
                   again->isEnabled() && again->hasFocus();
        })) << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        QTest::keyClick(again, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), shown("receiveDeliveryButton"));
    }
}

// The reply names no purchase order, which means that nothing was created. The server's text is
// shown as it came and the stock is not read again.
TEST_F(StockDetailTest, ArrowsMoveTheChoiceAndATrimmedSupplierIsSent)
{
    showView();
    site.on("POST", orderRoute, FakeReply::message(QJsonObject{{"message", "Уже заказано"}}));
    auto *dialog = openDialog<CreatePurchaseOrderDialog>("createPurchaseOrderButton");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->rows()[0], Qt::Key_Down);
    EXPECT_TRUE(dialog->rows()[1]->isChecked());
    // The arrow moves the check mark and the value that will be sent together; the body below
    // confirms it with the second request's name.
    EXPECT_EQ(dialog->selectionInEffect(), "MAT-MR-0008");
    // Spaces at both ends are removed before sending, while those inside the name stay.
    dialog->supplierField()->setText("  ТОО Плита  ");
    dialog->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !messageShown().isEmpty(); }));
    const QJsonObject body = site.requestsTo(orderRoute).first().json();
    EXPECT_EQ(body.value("material_request").toString(), "MAT-MR-0008");
    EXPECT_EQ(body.value("supplier").toString(), "ТОО Плита");
    // No order created: its message, and no reload.
    EXPECT_EQ(messageShown(), "Уже заказано");
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 1);
}

// The second row is chosen because the first is the default: a dialog that was reset after the
// refusal would show the first one checked and give itself away.
TEST_F(StockDetailTest, ARefusalKeepsTheDialogOpenWithTheChoiceAndSupplierAndEmptiesTheQueue)
{
    showView();
    site.on("POST", orderRoute,
            FakeReply::failure(417, "ValidationError", {"Поставщик не найден"}));
    auto *dialog = openDialog<CreatePurchaseOrderDialog>("createPurchaseOrderButton");
    ASSERT_NE(dialog, nullptr);
    dialog->rows()[1]->click();
    dialog->supplierField()->setText("ТОО Нет");
    dialog->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !messageShown().isEmpty(); }));
    EXPECT_EQ(messageShown(), "Поставщик не найден");
    EXPECT_TRUE(dialog->isVisible());
    // The message can be up before the dialog has left its submitting state, so the button is
    // checked after a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return !dialog->isSubmitting(); }));
    EXPECT_TRUE(dialog->submitButton()->isEnabled());
    EXPECT_TRUE(dialog->rows()[1]->isChecked());
    EXPECT_EQ(dialog->supplierField()->text(), "ТОО Нет");
    // A refusal is a definite answer, unlike a lost connection, so the command must not remain
    // queued and be sent again later.
    EXPECT_EQ(outbox->snapshot().pendingCount(), 0);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 1);
}

// The receipt goes through three stages: queued when its answer is lost, waiting with the page
// left as it was, and sent later, which brings the reload. The read count stays at 1 until the
// last stage and then becomes 2.
TEST_F(StockDetailTest, OfflineAQueuedReceiptKeepsThePageAndReadsAgainOnceSent)
{
    showView();
    auto *dialog = openDialog<ReceiveDeliveryDialog>("receiveDeliveryButton");
    ASSERT_NE(dialog, nullptr);
    // The connection goes: the command and any read of the stock end without an answer.
    site.on("POST", receiveRoute, FakeReply::drop());
    site.on("GET", stockRoute, FakeReply::drop());
    dialog->submitButton()->click();
    // An error view also ends the wait, so a page wrongly replaced by it fails at the checks below
    // and not after a full timeout. Otherwise all three signs are needed: one queued command, no
    // dialog, and the message.
    ASSERT_TRUE(waitUntil([&] {
        return window->findChild<ErrorView *>() ||
               (outbox->snapshot().pendingCount() == 1 &&
                !window->findChild<ReceiveDeliveryDialog *>() &&
                messageShown() == "The server's answer was lost or could not be read: the command "
                                  "may have been carried "
                                  "out. It will be sent again and carried out only once.");
    }));
    drainEvents();
    // While the command waits, the page cannot queue it again.
    auto *button = window->findChild<QPushButton *>("receiveDeliveryButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(window->findChild<ErrorView *>(), nullptr) << "the page is not replaced by the error";
    EXPECT_NE(window->findChild<AppCard *>(), nullptr);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(stockReads(), 1);
    ASSERT_EQ(outbox->snapshot().pendingCount(), 1);
    EXPECT_EQ(outbox->snapshot().pending.first().path, ReceivingRepository::receivePath);

    // Back online: once the queue has sent the command, the stock is read again.
    site.on("GET", stockRoute,
            FakeReply::json(stockReply({stockRow("ЛДСП-16", "Склад А", 50, 3)})));
    site.on("POST", receiveRoute,
            FakeReply::message(QJsonObject{{"status", "ok"}, {"purchase_receipt", "MAT-PRE-1"}}));
    // Sending again is started by hand here. The dialog is long gone by then, so the reload has to
    // come from the queue's success and not from the dialog.
    retryQueuedCommands(*container);
    ASSERT_TRUE(waitUntil([&] { return stockReads() == 2; }));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    EXPECT_NE(window->findChild<AppCard *>(), nullptr);
    // The button becomes available when the new stock has been shown, which may be after the
    // request was counted, hence the separate wait.
    EXPECT_TRUE(waitUntil([&] {
        auto *shown = window->findChild<QPushButton *>("receiveDeliveryButton");
        return shown && shown->isEnabled();
    }));
}

// The status decides about the reload and the text is chosen apart from it: "nothing_outstanding"
// reloads with the server's message or with the page's own words when there is none. "blocked"
// changes nothing in stock and does not reload.
TEST_F(StockDetailTest, ReceivingOutcomesAndWhetherTheyReload)
{
    const struct
    {
        QJsonObject reply;
        QString shown;
        bool reloads;
    } cases[] = {
        {{{"status", "ok"}, {"purchase_receipt", "MAT-PRE-1"}},
         "Purchase receipt MAT-PRE-1 booked",
         true},
        {{{"status", "nothing_outstanding"}, {"message", "Всё уже принято"}},
         "Всё уже принято",
         true},
        {{{"status", "nothing_outstanding"}},
         "All items on this purchase order are already received",
         true},
        {{{"status", "blocked"}}, "Cannot Receive Delivery", false},
    };
    showView();
    for (const auto &c : cases) {
        // Blanks the last outcome, so the wait for a message cannot be met by one left over from
        // the case before.
        AppFeedback::showDone(window.get(), QString());
        // All cases share one page and its requests add up, so each is measured against the counts
        // at its start.
        const int before = stockReads();
        const qsizetype opened = site.requestsTo(ordersRoute).size();
        site.on("POST", receiveRoute, FakeReply::message(c.reply));
        auto *dialog = openDialog<ReceiveDeliveryDialog>("receiveDeliveryButton");
        ASSERT_NE(dialog, nullptr);
        // Each opening reads the choices again.
        EXPECT_EQ(site.requestsTo(ordersRoute).size(), opened + 1);
        dialog->submitButton()->click();
        ASSERT_TRUE(waitUntil([&] { return messageShown() == c.shown; }))
            << messageShown().toStdString();
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(stockReads(), before + (c.reloads ? 1 : 0)) << c.shown.toStdString();
        EXPECT_EQ(site.requestsTo(receiveRoute).last().json().value("purchase_order").toString(),
                  "PO-0042");
        // The closing dialog must be out of the window before the next case, or openDialog could
        // find it in place of the new one.
        waitUntil([&] { return window->findChild<ReceiveDeliveryDialog *>() == nullptr; });
        drainEvents();
    }
}

// The reply has no "orders" key at all. This is taken as an empty list and not as an unreadable
// answer, so the dialog shows its empty state, cannot submit and still closes on Esc.
TEST_F(StockDetailTest, WithoutOrdersTheReceivingDialogSaysNoneArePendingAndCannotSubmit)
{
    site.on("GET", ordersRoute, FakeReply::json(QJsonObject{{"message", QJsonObject{}}}));
    showView();
    auto *dialog = openDialog<ReceiveDeliveryDialog>("receiveDeliveryButton");
    ASSERT_NE(dialog, nullptr);
    auto *empty = dialog->template findChild<EmptyView *>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title()->text(), "No deliveries pending");
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return window->findChild<ReceiveDeliveryDialog *>() == nullptr; }));
}

// The stalled reply keeps the command under way for as long as the checks need it.
TEST_F(StockDetailTest, WhileSubmittingEscAndASecondPressDoNothing)
{
    showView();
    site.on("POST", receiveRoute, FakeReply::stall());
    auto *dialog = openDialog<ReceiveDeliveryDialog>("receiveDeliveryButton");
    ASSERT_NE(dialog, nullptr);
    dialog->submitButton()->click();
    EXPECT_TRUE(dialog->isSubmitting());
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    // Called directly, because the disabled button would swallow a second click: the dialog itself
    // has to refuse a second submission.
    dialog->submit();
    QTest::keyClick(dialog, Qt::Key_Escape);
    drainEvents();
    EXPECT_TRUE(dialog->isVisible());
    // Waits for the first request and then for the site to settle, so a second one sent late would
    // still be counted.
    EXPECT_TRUE(waitUntil([&] { return site.requestsTo(receiveRoute).size() >= 1; }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(receiveRoute).size(), 1);
}

// Covers how missing and extreme values change the texts. A request with neither dates nor
// progress falls back to its name, and a progress of 0 is left out.
TEST(PurchasingRowTexts, TitlesSubtitlesAndAmounts)
{
    const auto l10n = lookupAppLocalizations("en");
    const auto formats = lookupDisplayFormats("en");
    const struct
    {
        OrderableMaterialRequest request;
        ChoiceRowTexts texts;
    } requests[] = {
        {{"MR-1", "2024-05-02", "2024-05-10", 33.4},
         {"MR-1", "Needed by: 2024-05-10", "MR-1 • 2024-05-02 • 33%", {}}},
        {{"MR-2", {}, {}, 0}, {"MR-2", "MR-2", "MR-2", {}}},
        {{"MR-3", {}, {}, 99.6}, {"MR-3", "MR-3", "MR-3 • 100%", {}}},
    };
    for (const auto &c : requests)
        EXPECT_EQ(requestRowTexts(c.request, *l10n), c.texts) << c.texts.name.toStdString();
    const struct
    {
        ReceivablePurchaseOrder order;
        ChoiceRowTexts texts;
    } orders[] = {
        {{"PO-1", "ТОО Плита", "2024-06-01", 40, 125000.5},
         {"PO-1", "ТОО Плита", "PO-1 • Expected: 2024-06-01 • 40%", "₸125,000.50"}},
        {{"PO-2", {}, {}, 0, 0}, {"PO-2", "PO-2", "PO-2", {}}},
        {{"PO-3", {}, {}, 1e20, 1e20}, {"PO-3", "PO-3", "PO-3 • \u2014", "\u2014"}},
    };
    for (const auto &c : orders)
        EXPECT_EQ(orderRowTexts(c.order, *l10n, *formats), c.texts) << c.texts.name.toStdString();
}

// A supplier's name on a choice gives the row no keyboard shortcut.
TEST(PurchasingChoiceRow, ATitleGivesNoShortcut)
{
    // In the text of a Qt button an ampersand before a letter makes a shortcut, so a plain "&y"
    // would give the row Alt+Y. The tags are there because a name may contain them as well.
    const QString title = QStringLiteral("<b>x</b>&y");
    const ChoiceRow row(ChoiceRowTexts{QStringLiteral("PO-1"), title, QStringLiteral("PO-1"), {}});
    EXPECT_TRUE(QKeySequence::mnemonic(row.text()).isEmpty()) << row.text().toStdString();
}

// Both choice lists as they are laid out, at the narrow and the wide window: every choice shows
// whole while they fit under the list's cap, and the list is no taller than its choices.
TEST_F(StockDetailTest, TheChoiceListsShowTheirRowsWhole)
{
    site.on("GET", requestsRoute,
            FakeReply::json(listOf("requests", {requestRow("MAT-MR-0007", "2024-05-10", 33.4),
                                                requestRow("MAT-MR-0008", "2024-05-12"),
                                                requestRow("MAT-MR-0009")})));
    site.on("GET", ordersRoute,
            FakeReply::json(listOf("orders", {purchaseOrderRow("PO-0042", "ТОО Плита", 125000.5),
                                              purchaseOrderRow("PO-0043", "ИП Кромка"),
                                              purchaseOrderRow("PO-0044")})));
    for (const QSize size : {QSize(700, 800), QSize(1280, 800)}) {
        for (const char *button : {"createPurchaseOrderButton", "receiveDeliveryButton"}) {
            SCOPED_TRACE(std::string(button) + " at " + std::to_string(size.width()));
            showView("ЛДСП-16", size);
            // The two dialogs share a base class. One branch is cast to it so that the conditional
            // has a common type; the other then converts by itself.
            PurchasingDialog *dialog =
                QString(button) == "receiveDeliveryButton"
                    ? static_cast<PurchasingDialog *>(openDialog<ReceiveDeliveryDialog>(button))
                    : openDialog<CreatePurchaseOrderDialog>(button);
            ASSERT_NE(dialog, nullptr);
            const QList<ChoiceRow *> rows = dialog->rows();
            ASSERT_EQ(rows.size(), 3);
            auto *list = dialog->findChild<QScrollArea *>("purchasingChoices");
            ASSERT_NE(list, nullptr);
            const int shown = list->viewport()->height();
            const int content = list->widget()->height();
            // The viewport may be one pixel taller than the choices and no more.
            EXPECT_LE(shown, content + 1) << "no room below the choices";
            // Two outcomes are accepted. If the choices fit, the bottom edge of each row lies
            // within the visible height. If the list is cut at its cap, more than two rows' height
            // must be visible, so that the user sees part of a further choice and knows to scroll.
            if (content <= shown)
                for (ChoiceRow *row : rows)
                    EXPECT_LE(row->geometry().bottom(), shown)
                        << row->accessibleName().toStdString();
            else
                EXPECT_GT(shown, rows.first()->height() * 2) << "a list cut at its cap shows more";
            dialog->reject();
            drainEvents();
        }
    }
}

// The detail and its purchase order dialog in each state, both themes, at the narrow and the
// wide window: no text cut, nothing reaching outside its parent, no sideways scrolling, no faint
// text.
TEST_F(StockDetailTest, TheDetailAndItsDialogFitBothWidthsInBothThemes)
{
    // The good replies are kept by name because they are needed twice: as states of their own and
    // to bring the page back after a failed or stalled reading.
    const FakeReply stock = FakeReply::json(
        stockReply({stockRow("ЛДСП-16", "Склад А", 10, 3), stockRow("ЛДСП-16", "Цех", 0, -5, 2)}));
    const FakeReply requests = FakeReply::json(listOf(
        "requests", {requestRow("MAT-MR-0007", "2024-05-10", 33.4), requestRow("MAT-MR-0008")}));
    // Each state pairs a reply for the page with one for the dialog's choices. With two themes and
    // two widths the four states make 16 rounds.
    const struct
    {
        const char *name;
        FakeReply stock;
        FakeReply choices;
    } states[] = {
        {"list", stock, requests},
        {"loading", FakeReply::stall(), FakeReply::stall()},
        {"empty", stock, FakeReply::json(QJsonObject{{"message", QJsonObject{}}})},
        {"failure", FakeReply::failure(403, "PermissionError"),
         FakeReply::failure(500, "Exception", {"Сервер недоступен"})},
    };
    for (const bool dark : {false, true}) {
        // The theme is installed before the window is built, so the page is laid out and painted
        // in it from the start.
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const QSize size : {QSize(700, 640), QSize(1280, 800)}) {
            for (const auto &state : states) {
                const QString tag =
                    QString("%1-%2-%3").arg(state.name, dark ? "dark" : "light").arg(size.width());
                SCOPED_TRACE(tag.toStdString());
                // The stalled reading of an earlier round still holds its connection, so each
                // round drops its window and takes a new container with a new client.
                window.reset();
                drainEvents();
                makeContainer();
                site.on("GET", stockRoute, state.stock);
                site.on("GET", requestsRoute, state.choices);
                window = std::make_unique<QWidget>();
                window->resize(size);
                auto *layout = new QVBoxLayout(window.get());
                layout->setContentsMargins(0, 0, 0, 0);
                auto *screen = new StockDetailScreen(*container, "ЛДСП-16");
                layout->addWidget(screen);
                window->show();
                // A stalled page gets neither a card nor an error, so there is nothing to wait for
                // and the events are simply run.
                if (state.stock.action == FakeReply::Action::Stall)
                    drainEvents(5);
                else
                    ASSERT_TRUE(waitUntil([&] {
                        return window->findChild<AppCard *>() || window->findChild<ErrorView *>();
                    }));
                drainEvents(5);
                EXPECT_TRUE(laidOutWell(*window));
                keepPicture(window.get(), "detail-" + tag);

                // The dialog is opened from a button that a failed or loading page does not have.
                // The stock reply is therefore made good and the kept detail dropped, so the page
                // reads again and shows its buttons, while the reply for the choices stays as the
                // state has it.
                site.on("GET", stockRoute, stock);
                container->invalidateFamily(stockItemDetailProvider.origin());
                ASSERT_TRUE(waitUntil(
                    [&] { return window->findChild<QPushButton *>("createPurchaseOrderButton"); }));
                drainEvents();
                CreatePurchaseOrderDialog *dialog = nullptr;
                // With stalled choices openDialog would wait for content that never comes, so the
                // button is clicked directly and the dialog is checked while it is loading.
                if (state.choices.action == FakeReply::Action::Stall) {
                    window->findChild<QPushButton *>("createPurchaseOrderButton")->click();
                    drainEvents(5);
                    dialog = window->findChild<CreatePurchaseOrderDialog *>();
                } else {
                    dialog = openDialog<CreatePurchaseOrderDialog>("createPurchaseOrderButton");
                }
                ASSERT_NE(dialog, nullptr);
                EXPECT_TRUE(laidOutWell(*dialog));
                keepPicture(dialog, "order-" + tag);
                // The dialog is closed before its window is destroyed, and the events are run so
                // that nothing of this round reaches into the next.
                dialog->reject();
                window.reset();
                drainEvents();
            }
        }
    }
}

} // namespace tavrik::test::stock_detail_test
