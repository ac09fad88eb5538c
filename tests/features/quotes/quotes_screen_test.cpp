/*
 * Drives the quotes list from faked HTTP replies through the controller to the finished cards, and
 * checks what the user would read or what query was sent. A test first sets the reply for the
 * quotation path, then calls show(), then waits until the list shows the expected face, because
 * the replies arrive through the event loop. The clock is fixed, so expiry depends on the dates in
 * the rows and not on the day of the run. Several tests compare where a card's text is stored, to
 * tell a card that was kept from one made again with equal text.
 */
#include "features/quotes/presentation/quotes_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/states/error_view.h"
#include "core/state/state.h"
#include "features/quotes/application/quotes_controller.h"

#include "features/leads/leads_fixture.h"
#include "support/fake_clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::quotes_screen_test {

using test::FakeReply;
using test::RecordedRequest;
using Face = PagedListViewBase::Face;

const QString quotesPath = QStringLiteral("/api/resource/Quotation");
// Expiry is judged against this moment: a quote valid till 11 March has expired, and one valid
// till 12 March is still open on its last day.
const QDateTime noon(QDate(2024, 3, 12), QTime(12, 0));

class QuotesScreenTest : public test::LeadsTest
{
protected:
    void SetUp() override
    {
        // Queued before the base SetUp runs, so the list of overrides already holds the fixed
        // clock by the time the base can read it.
        moreOverrides.push_back(clock.override());
        LeadsTest::SetUp();
    }

    // Can be called again in one test: the new screen is built while the old one still exists, and
    // the assignment then destroys the old one. References taken through list() before such a call
    // must not be used after it.
    void show()
    {
        screen = std::make_unique<QuotesScreen>(*container);
        screen->resize(420, 700);
        screen->show();
    }

    // Needs show() first, since it reads through the screen pointer.
    PagedListView<QuoteCard> &list() { return *screen->list(); }
    // Gives false when the face does not come in time, so callers assert on it before they index
    // into the rows.
    bool waitForFace(Face face)
    {
        return test::waitUntil([&] { return list().face() == face; });
    }

    // Empty while there is no error view, which lets a test poll it before the failure has reached
    // the screen.
    QString errorTitle() const
    {
        auto *error = screen->findChild<ErrorView *>();
        return error ? error->title()->text() : QString();
    }

    // Declared before the screen, so it is destroyed after it.
    test::FakeClock clock{noon};
    std::unique_ptr<QuotesScreen> screen;
};

TEST_F(QuotesScreenTest, CardsAreReadWithTheClockAndOpenNothing)
{
    // Both quotes carry the status Open, so the different labels below can come only from the
    // dates: the first ended the day before noon, the second ends that same day.
    site.on(
        "GET", quotesPath,
        FakeReply::data(QJsonArray{
            QJsonObject{{"name", "SAL-QTN-1"}, {"status", "Open"}, {"valid_till", "2024-03-11"}},
            QJsonObject{{"name", "SAL-QTN-2"}, {"status", "Open"}, {"valid_till", "2024-03-12"}}}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(list().items()[0].row().statusLabel, "Expired");
    EXPECT_EQ(list().items()[1].row().statusLabel, "Open");
    EXPECT_TRUE(list().items()[1].row().meta[0].label.startsWith("Expires soon: "));
    // A missing parameter becomes an empty text here, so it fails the comparison below with a
    // readable message.
    const QString order = site.requestsTo(quotesPath).first().queryValue("order_by").value_or("");
    EXPECT_EQ(order, "transaction_date desc");
}

// Tenge in one form whether the quote names its currency or not; another currency with its own
// decimals; a total beyond the range of figures is "—" (the sanitizers watch the way there).
TEST_F(QuotesScreenTest, TotalsShowInOneMoneyFormAndADashBeyondTheRange)
{
    // The expected totals follow Russian habits: a no-break space (U+00A0) between thousands and a
    // comma before the decimals.
    start(QStringLiteral("ru"));
    auto quote = [](const char *name, const QJsonValue &total, const QJsonValue &currency) {
        return QJsonObject{{"name", name}, {"grand_total", total}, {"currency", currency}};
    };
    // The rows vary one thing at a time: no currency, a currency in small letters, a total sent as
    // text, a negative total. 1250000.5 keeps two decimals as "1 250 000,50", while the whole
    // 1250000 shows none. The last three are finite numbers, yet each ends as a dash.
    site.on("GET", quotesPath,
            FakeReply::data(QJsonArray{quote("Q-1", 1250000, "KZT"),
                                       quote("Q-2", 3750000, QJsonValue::Null),
                                       quote("Q-3", 1250000.5, "kzt"), quote("Q-4", 12.5, "USD"),
                                       quote("Q-5", 1e308, QJsonValue::Null),
                                       quote("Q-6", "1e20", "KZT"), quote("Q-7", -1e19, "USD")}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    QStringList totals;
    // A card without meta gives an empty text, so a missing total shows up as a mismatch in the
    // list below and front() is not called on nothing.
    for (const QuoteCard &card : list().items())
        totals << (card.row().meta.empty() ? QString() : card.row().meta.front().label);
    EXPECT_EQ(totals, (QStringList{"1\u00A0250\u00A0000\u00A0₸", "3\u00A0750\u00A0000\u00A0₸",
                                   "1\u00A0250\u00A0000,50\u00A0₸", "12,50\u00A0$", "\u2014",
                                   "\u2014", "\u2014"}));
}

TEST_F(QuotesScreenTest, TheFixedStatusSheetSendsTheWireNameBeforeTheSearch)
{
    site.on("GET", quotesPath, FakeReply::data(QJsonArray{}));
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    screen->section()->filterButton()->click();
    FilterSheet *sheet = nullptr;
    // The sheet opens through the event loop, so the lambda both looks for it and stores it; the
    // pointer is set once the wait succeeds.
    ASSERT_TRUE(test::waitUntil([&] { return (sheet = test::openSheetOver(screen.get())); }));
    QStringList offered;
    for (FilterTile *tile : sheet->tiles())
        offered << tile->text();
    // The reply held no rows, so these choices do not come from the data. The labels are the ones
    // shown to the user; "Partly ordered" goes to the server as "Partially Ordered".
    EXPECT_EQ(offered, (QStringList{"All", "Draft", "Open", "Replied", "Partly ordered", "Ordered",
                                    "Lost", "Cancelled", "Expired"}));
    for (FilterTile *tile : sheet->tiles())
        if (tile->text() == "Partly ordered")
            tile->click();
    // The requests are counted exactly: one for the first load, a second for the chosen status, a
    // third for the typed text. Waiting for the second before typing keeps the two changes in
    // separate requests.
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(quotesPath).size() == 2; }));
    QTest::keyClicks(screen->section()->searchField()->edit(), " Dana ");
    ASSERT_TRUE(test::waitUntil([&] { return site.requestsTo(quotesPath).size() == 3; }, 10000));
    // The blanks typed around the name are trimmed before it is put between the percent signs, and
    // the status chosen earlier stays in force beside the search.
    EXPECT_EQ(site.requestsTo(quotesPath).last().queryValue("filters"),
              R"([["status","=","Partially Ordered"],["customer_name","like","%Dana%"]])");
    EXPECT_EQ(
        site.requestsTo(quotesPath).last().queryValue("fields"),
        R"(["name","status","docstatus","customer_name","party_name","transaction_date","valid_till","grand_total","currency","total_qty"])");
}

// A quote as the list query returns it, valid for a week past the fixture's noon.
QJsonObject quoteRow(int number, const char *status = "Open")
{
    // The number goes into the name, the customer and the total, so each quote has its own texts:
    // quoteRow(2) is Q-2, Customer 2, with a total of 1002.
    return {{"name", QStringLiteral("Q-%1").arg(number)},
            {"status", status},
            {"customer_name", QStringLiteral("Customer %1").arg(number)},
            {"valid_till", "2024-03-19"},
            {"grand_total", 1000 + number}};
}

// The storage of a card's formatted total: the same storage means the card was kept, not made
// again.
const QChar *totalStorage(const QuoteCard &card)
{
    // QString shares its buffer between copies, so a copied card points at the same characters,
    // while a text formatted again has a buffer of its own even if it reads the same. This holds
    // only while a copy of the old card is alive, as a freed buffer may be given out again.
    return card.row().meta.at(0).label.constData();
}

// A page arrives while the user has a row at hand: the cards held stay as they were made, only
// the page's own are made, and the current row, the focus and the place stay.
TEST_F(QuotesScreenTest, APageArrivingKeepsTheCardsHeldAndMakesOnlyItsOwn)
{
    // Serves 30 quotes in pages of 20: a start of 0 gives 0 to 19, a start of 20 gives the last
    // ten, and a start past the end gives an empty page.
    site.on("GET", quotesPath, [](const RecordedRequest &request) {
        const int start = request.queryValue("limit_start").value_or("0").toInt();
        QJsonArray rows;
        for (int i = start; i < std::min(start + 20, 30); ++i)
            rows.append(quoteRow(i));
        return FakeReply::data(rows);
    });
    show();
    // A widget has keyboard focus only in the active window, so hasFocus() below depends on this.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitForFace(Face::rows));
    test::drainEvents();
    // Held here too, so that storage of cards made again could not take the old places.
    const QList<QuoteCard> held = list().items();
    ASSERT_EQ(held.size(), 20);
    PagedRowsView &rows = *list().rowsView();
    rows.setFocus(Qt::TabFocusReason);
    rows.setCurrentIndex(rows.model()->index(17, 0));
    QScrollBar &bar = *rows.verticalScrollBar();
    // Going to the end is what calls for the second page. The place is noted at once, before that
    // page can arrive and make the range longer.
    bar.setValue(bar.maximum());
    const int place = bar.value();
    ASSERT_TRUE(test::waitUntil([&] { return list().items().size() == 30; }));
    test::drainEvents();

    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(totalStorage(list().items()[i]), totalStorage(held[i]))
            << "card " << i << " made again";
    EXPECT_EQ(list().items()[29].row().title, "Customer 29");
    EXPECT_EQ(rows.currentIndex().row(), 17);
    EXPECT_TRUE(rows.hasFocus());
    EXPECT_EQ(bar.value(), place);
}

// The list read again: a quote new at the top and one whose state changed get cards of their
// own; the others, moved down by one, keep theirs.
TEST_F(QuotesScreenTest, AListReadAgainMakesCardsOnlyForNewAndChangedQuotes)
{
    site.on("GET", quotesPath, FakeReply::data(QJsonArray{quoteRow(1), quoteRow(2), quoteRow(3)}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // A copy, not a reference: it keeps the old texts alive, so that a new card cannot land in the
    // storage of an old one and pass for it.
    const QList<QuoteCard> before = list().items();

    // Takes the place of the first reply for this path, so the refresh below reads four quotes
    // instead of three.
    site.on(
        "GET", quotesPath,
        FakeReply::data(QJsonArray{quoteRow(0), quoteRow(1), quoteRow(2, "Lost"), quoteRow(3)}));
    auto reading = container->notifier(quotesControllerProvider).refresh();
    ASSERT_TRUE(test::waitUntil([&] { return list().items().size() == 4; }));

    const QList<QuoteCard> &after = list().items();
    EXPECT_EQ(after[0].row().title, "Customer 0");
    EXPECT_EQ(totalStorage(after[1]), totalStorage(before[0]));
    EXPECT_EQ(after[2].row().statusLabel, "Lost");
    // The total of quote 2 is 1002 in both readings, so its text cannot show the difference; the
    // new storage does.
    EXPECT_NE(totalStorage(after[2]), totalStorage(before[1]));
    EXPECT_EQ(totalStorage(after[3]), totalStorage(before[2]));
}

// Cards kept across readings still tell the moment's expiry: once the clock has passed a
// validity, the list read again shows it expired.
TEST_F(QuotesScreenTest, KeptCardsAreMadeAgainOnceTheClockPassesAValidity)
{
    QJsonObject today = quoteRow(1);
    today.insert("valid_till", "2024-03-12");
    site.on("GET", quotesPath, FakeReply::data(QJsonArray{today, quoteRow(2)}));
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // The total takes the first place in meta here, so the expiry note is second; in a row without
    // a total it comes first.
    ASSERT_TRUE(list().items()[0].row().meta[1].label.startsWith("Expires soon: "));

    // One second into the next day. The server's rows stay exactly the same, so the clock alone
    // must make the kept card stale.
    clock.set(QDateTime(QDate(2024, 3, 13), QTime(0, 0, 1)));
    auto reading = container->notifier(quotesControllerProvider).refresh();
    ASSERT_TRUE(test::waitUntil([&] { return list().items()[0].row().statusLabel == "Expired"; }));
}

TEST_F(QuotesScreenTest, FailuresAreWordedByTheirKind)
{
    // A status that is a number cannot be read and gets the general wording, a 403 speaks of
    // access, and a dropped connection speaks of the network.
    const std::pair<FakeReply, QString> cases[] = {
        {FakeReply::data(QJsonArray{QJsonObject{{"name", "Q1"}, {"status", 1}}}),
         "Something went wrong."},
        {FakeReply::failure(403, "PermissionError"), "You don't have access to this."},
        {FakeReply::drop(), "No connection to the server."},
    };
    for (const auto &[reply, title] : cases) {
        site.on("GET", quotesPath, reply);
        // Drops the state left by the previous case, so the next screen reads again and meets the
        // new reply.
        container->invalidate(quotesControllerProvider);
        show();
        // The title is captured by an initialiser because a structured binding cannot be captured
        // directly before C++20. The three titles differ, so an error left from the case before
        // cannot satisfy the wait.
        ASSERT_TRUE(test::waitUntil([&, &title = title] { return errorTitle() == title; }))
            << title.toStdString() << " / " << errorTitle().toStdString();
    }
}

} // namespace tavrik::test::quotes_screen_test
