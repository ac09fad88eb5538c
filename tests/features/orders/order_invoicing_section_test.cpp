/*
 * Runs the invoice part of an order against a fake site and checks both the requests it sends and
 * the text it draws. A test registers its replies with serve(), then open() places the section and
 * waits for its card, so the replies have to be there first. The read goes in two steps: the
 * invoice lines that name the order, then the newest invoice among the parents of those lines. The
 * card and its issue button follow from that answer and from the state of the order. The later
 * tests press the button, or make a read fail, and follow what is read and shown next.
 */
#include "features/orders/data/order_invoice_repository.h"
#include "features/orders/presentation/order_invoicing_section.h"
#include "l10n/display_formats.h"

#include "features/orders/order_section_fixture.h"

#include <gtest/gtest.h>

namespace tavrik::test::order_invoicing_section_test {

const QString linesRoute = QStringLiteral("/api/resource/Sales Invoice Item");
const QString invoicesRoute = QStringLiteral("/api/resource/Sales Invoice");
const QString draftRoute = "/api/method/" + OrderInvoiceRepository::draftPath;

// The total is a QJsonValue and not a double so that a test can also send one of the wrong type,
// such as "twelve".
QJsonObject invoiceRow(const QJsonValue &total = 125000.0, const QString &status = "Unpaid")
{
    return {{"name", "SINV-1"},
            {"grand_total", total},
            {"status", status},
            {"posting_date", "2025-03-05"},
            {"docstatus", 1}};
}

class OrderInvoicingSectionTest : public OrderSectionTest
{
protected:
    // Belongs to the fixture's window once placed. A new place() or makeContainer() deletes it, so
    // the pointer holds only until then.
    OrderInvoicingSection *section = nullptr;

    // The invoices route gets an answer even when the list is empty, so a request sent there by
    // mistake is recorded and can be counted. A second call changes what later reads receive,
    // which the retry test relies on.
    void serve(const QJsonArray &lines, const QJsonArray &invoices = {})
    {
        site.on("GET", linesRoute, FakeReply::data(lines));
        site.on("GET", invoicesRoute, FakeReply::data(invoices));
    }

    // Returns null when no card comes in time, and callers assert on that before they use it. The
    // default order is 50 percent delivered, which is enough for an invoice to be offered.
    OrderInvoiceCard *open(SalesOrder order = orderNamed("SO-0042", 50))
    {
        section = place(new OrderInvoicingSection(*container, order));
        if (!waitUntil([&] { return section->card() != nullptr; }))
            return nullptr;
        return section->card();
    }
};

TEST_F(OrderInvoicingSectionTest, NoInvoiceLinesMeansNoSecondRequest)
{
    serve({});
    OrderInvoiceCard *card = open();
    ASSERT_NE(card, nullptr);
    const QList<RecordedRequest> lines = site.requestsTo(linesRoute);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().queryValue("fields"), R"(["parent"])");
    EXPECT_EQ(filtersOf(lines.first()), (QStringList{R"(["sales_order","=","SO-0042"])",
                                                     R"(["parenttype","=","Sales Invoice"])"}));
    EXPECT_EQ(lines.first().queryValue("limit_page_length"), "10");
    EXPECT_FALSE(lines.first().queryValue("order_by").has_value());
    // Absence can be checked only when nothing is under way: a second request still on its way
    // would otherwise be missed.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(invoicesRoute).isEmpty());
    EXPECT_EQ(chipsIn(card), QStringList{"Not issued"});
}

TEST_F(OrderInvoicingSectionTest, AsksForTheNewestOfTheDistinctInvoices)
{
    // Four lines give two names: the repeated SINV-2 counts once and the row without a parent is
    // dropped. First-seen order is kept, so the filter reads SINV-2, SINV-1.
    serve({QJsonObject{{"parent", "SINV-2"}}, QJsonObject{{"parent", "SINV-1"}},
           QJsonObject{{"parent", "SINV-2"}}, QJsonObject{}},
          {invoiceRow()});
    OrderInvoiceCard *card = open();
    ASSERT_NE(card, nullptr);
    const QList<RecordedRequest> invoices = site.requestsTo(invoicesRoute);
    ASSERT_EQ(invoices.size(), 1);
    // In Frappe a docstatus of 2 marks a cancelled document, so "below 2" keeps drafts and
    // submitted invoices.
    EXPECT_EQ(filtersOf(invoices.first()),
              (QStringList{R"(["name","in",["SINV-2","SINV-1"]])", R"(["docstatus","<",2])"}));
    // Newest first with a limit of one leaves the choice to the site. The card then shows the row
    // that came back, SINV-1, although SINV-2 stands first in the filter.
    EXPECT_EQ(invoices.first().queryValue("order_by"), "creation desc");
    EXPECT_EQ(invoices.first().queryValue("limit_page_length"), "1");
    EXPECT_TRUE(textsIn(card).contains("Invoice number: SINV-1"));
    EXPECT_TRUE(textsIn(card).contains("Mar 5, 2025"));
}

// Spaces around the word and its case do not matter, but the whole word does: "Unpaid" contains
// "paid" and still reads as drafted. Only the empty text among these cases means that there is no
// invoice.
TEST_F(OrderInvoicingSectionTest, StatusReadsPaidInAnyCase)
{
    const struct
    {
        QString status;
        OrderInvoiceStatus expected;
    } cases[] = {{" PAID ", OrderInvoiceStatus::paid},
                 {"paid", OrderInvoiceStatus::paid},
                 {"Draft", OrderInvoiceStatus::drafted},
                 {"Unpaid", OrderInvoiceStatus::drafted},
                 {"", OrderInvoiceStatus::notDrafted}};
    for (const auto &c : cases)
        EXPECT_EQ(orderInvoiceStatusFromString(c.status), c.expected) << c.status.toStdString();
}

// An existing invoice is shown even for a draft order. Without one, a draft is explained first,
// then an order with nothing shipped. The draft here has nothing shipped either, so its case also
// shows which of the two reasons wins.
TEST_F(OrderInvoicingSectionTest, TheBodyFollowsTheInvoiceAndTheOrder)
{
    SalesOrder draft = orderNamed("SO-0042", 0);
    draft.status = SalesOrderStatus::draft;
    const struct
    {
        const char *name;
        SalesOrder order;
        bool invoice;
        const char *shows;
    } cases[] = {
        {"invoice of a draft", draft, true, "Invoice number: SINV-1"},
        {"draft without invoice", draft, false,
         "The order is not yet submitted. An invoice for a draft is an invoice for something "
         "not yet agreed upon."},
        {"nothing shipped", orderNamed("SO-0042", 0), false,
         "Nothing has been shipped for this order yet. An invoice for undelivered furniture "
         "causes conflict with the client."},
    };
    for (const auto &c : cases) {
        // Each case starts with a new container and no window, so nothing read for the case before
        // can answer this one. The site stays the same, which is why both branches below register
        // their replies again.
        makeContainer();
        if (c.invoice)
            serve({QJsonObject{{"parent", "SINV-1"}}}, {invoiceRow()});
        else
            serve({});
        OrderInvoiceCard *card = open(c.order);
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_TRUE(textsIn(card).contains(c.shows)) << c.name;
        EXPECT_EQ(button("invoiceIssue"), nullptr) << c.name;
    }
    makeContainer();
    serve({});
    // Half a percent delivered is enough for the button: the share must not be rounded down to
    // zero before it is compared.
    ASSERT_NE(open(orderNamed("SO-0042", 0.5)), nullptr);
    EXPECT_NE(button("invoiceIssue"), nullptr);
}

TEST_F(OrderInvoicingSectionTest, TheTotalIsInTengeInEveryLanguage)
{
    for (const char *language : {"en", "ru", "kk"}) {
        makeContainer(language);
        serve({QJsonObject{{"parent", "SINV-1"}}}, {invoiceRow(125000.0)});
        OrderInvoiceCard *card = open();
        ASSERT_NE(card, nullptr);
        // The expected text comes from the formats of the same language, as grouping and spacing
        // may differ between them. The check for the tenge sign below keeps the test from passing
        // on an amount without its currency.
        const QString amount = lookupDisplayFormats(language)->tenge(125000);
        EXPECT_TRUE(amount.contains(QStringLiteral("₸"))) << language;
        bool shown = false;
        // The label before the amount is translated, so only the end of the line is compared: a
        // colon, a space and the amount.
        for (const QString &text : textsIn(card))
            shown = shown || text.endsWith(QStringLiteral(": ") + amount);
        EXPECT_TRUE(shown) << language << " " << amount.toStdString();
    }
}

TEST_F(OrderInvoicingSectionTest, ADraftNamesTheInvoiceAndReadsOnceMore)
{
    // The lines stay empty after the draft is made too, so the number in the success message can
    // come only from the reply to the POST.
    serve({});
    site.on("POST", draftRoute, FakeReply::message(QJsonObject{{"invoice", "SINV-1"}}));
    OrderInvoiceCard *card = open();
    ASSERT_NE(card, nullptr);
    click("invoiceIssue");
    ASSERT_TRUE(waitUntil([&] { return card->createdInvoice().has_value(); }));
    EXPECT_EQ(site.requestsTo(draftRoute).first().body, R"({"sales_order":"SO-0042"})");
    // Waits for the second read to start, then for the site to fall quiet, and counts again. The
    // first wait alone would not notice a third read.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(linesRoute).size() == 2; }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(linesRoute).size(), 2);
    // The same card object survives the second read, so what it knows about the created invoice is
    // not lost.
    EXPECT_EQ(section->card(), card);
    // Drawn when the run ends, the double-click interval after the press at the earliest.
    EXPECT_TRUE(
        waitUntil([&] { return textsIn(card).contains("Invoice SINV-1 created successfully"); }));
}

TEST_F(OrderInvoicingSectionTest, ARefusedDraftShowsTheServersWords)
{
    serve({});
    // The refusal is in Russian while the section runs in English, which shows that the server's
    // message is passed on word for word.
    site.on("POST", draftRoute,
            FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Заказ не отгружен"}));
    OrderInvoiceCard *card = open();
    ASSERT_NE(card, nullptr);
    click("invoiceIssue");
    ASSERT_TRUE(waitUntil([&] { return shownError().has_value(); }));
    EXPECT_EQ(shownError(), std::optional<QString>("Заказ не отгружен"));
    EXPECT_TRUE(button("invoiceIssue")->isEnabled());
    // Whatever the answer, the invoice was read again before the button came back.
    EXPECT_EQ(site.requestsTo(linesRoute).size(), 2);
}

TEST_F(OrderInvoicingSectionTest, AWronglyTypedInvoiceIsAFailedRead)
{
    serve({QJsonObject{{"parent", "SINV-1"}}}, {invoiceRow("twelve")});
    // Placed directly and not through open(), which would wait in vain for a card that a failed
    // read does not create.
    section = place(new OrderInvoicingSection(*container, orderNamed("SO-0042", 50)));
    ASSERT_TRUE(waitUntil([&] { return textsIn(section).contains("Something went wrong."); }));
    EXPECT_EQ(section->card(), nullptr);
}

TEST_F(OrderInvoicingSectionTest, ADroppedReadShowsTheErrorViewAndTryAgainReadsAgain)
{
    site.on("GET", linesRoute, FakeReply::drop());
    section = place(new OrderInvoicingSection(*container, orderNamed("SO-0042", 50)));
    QPushButton *retry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QPushButton *candidate : section->findChildren<QPushButton *>())
            if (candidate->text() == "Try again")
                retry = candidate;
        return retry != nullptr;
    }));
    // The count is taken at this point because the test does not fix how often a dropped read is
    // tried. It asks only that the press adds at least one more request.
    const qsizetype before = site.requestsTo(linesRoute).size();
    // The good answer has to be registered before the press, or the new read would be dropped as
    // well.
    serve({});
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return section->card() != nullptr; }));
    EXPECT_GT(site.requestsTo(linesRoute).size(), before);
}

} // namespace tavrik::test::order_invoicing_section_test
