/*
 * Drives the warranty card and its claim form from the server's reply to the text on screen and
 * back to the posted claim. Tests register a reply with serve(), then open() places the section
 * and waits for its card; claims go through the dialog with submit(). The reads and writes the
 * fake site recorded are counted to show what was sent, and a claim that was answered is followed
 * by a second read of the warranty.
 */
#include "features/orders/data/order_warranty_repository.h"
#include "features/orders/presentation/order_warranty_section.h"
#include "features/orders/presentation/section_dialog.h"

#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/theme/design_strings.h"
#include "features/orders/order_section_fixture.h"
#include "support/layout_faults.h"
#include "support/stepped_clock.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString statusRoute = "/api/method/" + OrderWarrantyRepository::statusPath;
const QString claimRoute = "/api/method/" + OrderWarrantyRepository::claimPath;

// days and until are JSON values, so a case can send null, a fraction or the string "thirty".
// Without a name the item_name key is left out altogether.
QJsonObject item(const QString &code, const QJsonValue &days, const QJsonValue &until, bool active,
                 const QString &name = {})
{
    QJsonObject row{{"item_code", code}, {"days", days}, {"until", until}, {"active", active}};
    if (!name.isEmpty())
        row.insert("item_name", name);
    return row;
}

class OrderWarrantySectionTest : public OrderSectionTest
{
protected:
    // Set by open(), or by hand in the tests whose first read fails, where open() would spend its
    // whole wait on a card that does not come.
    OrderWarrantySection *section = nullptr;

    // Can be called again in the middle of a test to change what later reads get, as the test of a
    // dropped read does.
    void serve(const QJsonValue &warranty)
    {
        site.on("GET", statusRoute, FakeReply::message(warranty));
    }

    // Needs serve() to have run. Null means that no card came in time, so callers assert on the
    // result before they use it.
    OrderWarrantyCard *open()
    {
        section = place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)));
        if (!waitUntil([&] { return section->card() != nullptr; }))
            return nullptr;
        return section->card();
    }

    // The open claim form (a closed one stays until it is deleted).
    SectionDialog *dialog() const
    {
        for (SectionDialog *candidate : window->findChildren<SectionDialog *>())
            if (candidate->isOpen())
                return candidate;
        return nullptr;
    }

    // The form must be open, since dialog() is dereferenced. A missing text field fails in this
    // helper only and the calling test carries on.
    void submit(const QString &complaint)
    {
        auto *text = window->findChild<QPlainTextEdit *>("warrantyClaimComplaint");
        ASSERT_NE(text, nullptr);
        text->setPlainText(complaint);
        QTest::mouseClick(dialog()->confirmButton(), Qt::LeftButton);
    }
};

// The order of the items counts: the claim form lists WARDROBE-1 at index 0 and LEG-4 at index 1.
// LEG-4 has no name and is therefore shown by its code.
const QJsonObject shippedWarranty{
    {"sales_order", "SO-0042"},
    {"shipped_on", "2025-01-10"},
    {"items", QJsonArray{item("WARDROBE-1", 365, "2026-01-10", true, "Шкаф-купе"),
                         item("LEG-4", 30, "2025-02-09", false)}}};

TEST_F(OrderWarrantySectionTest, AsksTheServerWithTheOrder)
{
    serve(shippedWarranty);
    OrderWarrantyCard *card = open();
    ASSERT_NE(card, nullptr);
    const QList<RecordedRequest> reads = site.requestsTo(statusRoute);
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads.first().method, "GET");
    EXPECT_EQ(reads.first().queryValue("sales_order"), "SO-0042");
    // Two items give three chips, because the card carries one of its own besides those of the
    // tiles.
    EXPECT_EQ(chipsIn(card), (QStringList{"Active", "Active", "Expired"}));
    EXPECT_TRUE(textsIn(card).contains("Shipped on: Jan 10, 2025"));
    EXPECT_TRUE(textsIn(card).contains("365 days (until Jan 10, 2026)"));
}

// A reply without shipped_on, even one with items, and a reply that is not an object are both
// taken as "not shipped yet", not as a failed read: the card comes up with its notice and offers
// no claim.
TEST_F(OrderWarrantySectionTest, BeforeTheShipmentOnlyTheNotice)
{
    const struct
    {
        const char *name;
        QJsonValue reply;
    } cases[] = {
        {"items without a date", QJsonObject{{"items", shippedWarranty["items"]}}},
        {"not an object", QJsonArray{1, 2}},
    };
    for (const auto &c : cases) {
        makeContainer();
        serve(c.reply);
        OrderWarrantyCard *card = open();
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_TRUE(textsIn(card).contains("Warranty will start after shipment.")) << c.name;
        EXPECT_TRUE(chipsIn(card).isEmpty()) << c.name;
        EXPECT_EQ(button("warrantyClaim"), nullptr) << c.name;
    }
}

// The shipping date is enough for the claim button to be there, but with no item to choose its
// press opens no form.
TEST_F(OrderWarrantySectionTest, ShippedWithoutItemsOpensNothing)
{
    serve(QJsonObject{{"shipped_on", "2025-01-10"}, {"items", QJsonArray{}}});
    ASSERT_NE(open(), nullptr);
    click("warrantyClaim");
    drainEvents();
    EXPECT_EQ(dialog(), nullptr);
}

// The active flag decides between "Active" and "Expired" only when there is a warranty at all.
// Zero days (B) or a null end date (C) gives "No warranty" even though active is true, and without
// a date the line drops the 30 days too.
TEST_F(OrderWarrantySectionTest, ItemStatesFollowDaysAndEndDate)
{
    // Days are cut to a whole number, not rounded: 12.9 shows as 12. 1e10 does not fit 32 bits and
    // is still written out in full. 1e20 is beyond 64 bits, so a dash takes the number's place
    // while the chip stays "Active".
    const struct
    {
        QJsonObject row;
        const char *chip;
        const char *line;
    } cases[] = {
        {item("A", 30, "2025-02-09", false), "Expired", "30 days (until Feb 9, 2025)"},
        {item("B", 0, "2025-02-09", true), "No warranty", "0 days (until Feb 9, 2025)"},
        {item("C", 30, QJsonValue::Null, true), "No warranty", "No warranty"},
        {item("D", 12.9, "2025-02-09", true), "Active", "12 days (until Feb 9, 2025)"},
        {item("E", 1e10, "2025-02-09", true), "Active", "10000000000 days (until Feb 9, 2025)"},
        {item("F", 1e20, "2025-02-09", true), "Active", "\u2014 days (until Feb 9, 2025)"},
    };
    for (const auto &c : cases) {
        makeContainer();
        serve(QJsonObject{{"shipped_on", "2025-01-10"}, {"items", QJsonArray{c.row}}});
        OrderWarrantyCard *card = open();
        ASSERT_NE(card, nullptr);
        QWidget *tile = card->findChild<QWidget *>("warrantyItem");
        ASSERT_NE(tile, nullptr);
        // Looked up inside the tile, since the card's own chip would be found as well.
        EXPECT_EQ(chipsIn(tile), QStringList{c.chip}) << c.chip;
        EXPECT_TRUE(textsIn(tile).contains(c.line)) << c.line;
    }
}

// Text where a number belongs spoils the whole reply, so the section shows its error in place of a
// card; a null date, by contrast, has a meaning and is accepted.
TEST_F(OrderWarrantySectionTest, WronglyTypedDaysFailTheRead)
{
    serve(QJsonObject{{"shipped_on", "2025-01-10"},
                      {"items", QJsonArray{item("A", "thirty", "2025-02-09", true)}}});
    section = place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)));
    ASSERT_TRUE(waitUntil([&] { return textsIn(section).contains("Something went wrong."); }));
    EXPECT_EQ(section->card(), nullptr);
}

TEST_F(OrderWarrantySectionTest, TheClaimOffersEveryItemAndRefusesABlankComplaint)
{
    serve(shippedWarranty);
    ASSERT_NE(open(), nullptr);
    click("warrantyClaim");
    ASSERT_NE(dialog(), nullptr);
    auto *items = window->findChild<QComboBox *>("warrantyClaimItem");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->itemText(0), "Шкаф-купе (WARDROBE-1)");
    EXPECT_EQ(items->itemText(1), "LEG-4");
    // The row's data is the bare item code, the form in which a claim names its item; the text
    // with the name is for reading.
    EXPECT_EQ(items->currentData().toString(), "WARDROBE-1");
    EXPECT_TRUE(window->findChild<QPlainTextEdit *>("warrantyClaimComplaint")->hasFocus());
    // Three spaces count as blank, so the complaint is trimmed before it is judged.
    submit("   ");
    EXPECT_EQ(dialog()->error(), std::optional<QString>("Describe reason for the claim"));
    // A claim wrongly sent would need time to arrive, so the site has to be idle before its
    // absence means anything.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(claimRoute).isEmpty());
}

// An item whose name is longer than the drop-down: its code at the end stays in view, and the
// whole text is there to read in its tool tip; the form has nothing cut.
TEST_F(OrderWarrantySectionTest, ALongItemNameKeepsItsCodeInView)
{
    serve(QJsonObject{
        {"shipped_on", "2025-01-10"},
        {"items", QJsonArray{item("SHK-KUPE-3D-2400", 365, "2026-01-10", true,
                                  QStringLiteral("Шкаф-купе трёхдверный с зеркалом и подсветкой, "
                                                 "2400×2600×600, дуб сонома"))}}});
    ASSERT_NE(open(), nullptr);
    click("warrantyClaim");
    ASSERT_NE(dialog(), nullptr);
    auto *items = window->findChild<QComboBox *>("warrantyClaimItem");
    ASSERT_NE(items, nullptr);
    drainEvents();
    // Looks at what is painted, not at itemText(), which would hold the code even if the end were
    // cut off on screen.
    const QString shown = paintedTexts(*items).join(QLatin1Char(' '));
    // The closing bracket is part of the search, as the code ends the entry in the form "name
    // (code)".
    EXPECT_TRUE(shown.contains(QStringLiteral("SHK-KUPE-3D-2400)"))) << shown.toStdString();
    EXPECT_TRUE(laidOutWell(*dialog()));
    QTest::keyClick(dialog(), Qt::Key_Escape);
    drainEvents();
}

TEST_F(OrderWarrantySectionTest, ARefusedClaimKeepsTheDialogWithTheReason)
{
    serve(shippedWarranty);
    site.on("POST", claimRoute,
            FakeReply::failure(403, "frappe.exceptions.PermissionError", {"Нет прав"}));
    ASSERT_NE(open(), nullptr);
    click("warrantyClaim");
    submit(" leg broke ");
    // dialog() is asked again on each turn and is null once no form is open, so it has to be
    // tested before the error is read.
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->error().has_value(); }));
    EXPECT_EQ(dialog()->error(), std::optional<QString>("Нет прав"));
    EXPECT_TRUE(dialog()->isOpen());
    // The reason can show before the form takes presses again, so the button is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return dialog()->confirmButton()->isEnabled(); }));
    // Whatever the answer, the warranty was read again before the form took a press.
    EXPECT_EQ(site.requestsTo(statusRoute).size(), 2);
}

TEST_F(OrderWarrantySectionTest, AnAcceptedClaimClosesAndReadsAgain)
{
    serve(shippedWarranty);
    site.on("POST", claimRoute, FakeReply::message(QJsonObject{}));
    OrderWarrantyCard *card = open();
    ASSERT_NE(card, nullptr);
    click("warrantyClaim");
    auto *items = window->findChild<QComboBox *>("warrantyClaimItem");
    // Moves off the preselected first item, so the body below proves that the choice is sent and
    // not a default.
    items->setCurrentIndex(1);
    submit(" leg broke ");
    ASSERT_TRUE(waitUntil([&] { return card->lastClaim().has_value(); }));
    // Compared as one text, which fixes the order of the keys as well as the trimmed complaint: "
    // leg broke " is sent as "leg broke".
    EXPECT_EQ(site.requestsTo(claimRoute).first().body,
              R"({"sales_order":"SO-0042","item_code":"LEG-4","complaint":"leg broke"})");
    // Without a claim number the line names the item.
    EXPECT_EQ(card->lastClaim(), std::optional<QString>("LEG-4"));
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(statusRoute).size() >= 2; }));
    drainEvents();
    EXPECT_EQ(dialog(), nullptr);
    // The same object as before the claim: the second read updates the card in place, which is why
    // the pointer taken earlier can still be used.
    EXPECT_EQ(section->card(), card);
    // Drawn when the run ends, the double-click interval after the press at the earliest.
    EXPECT_TRUE(
        waitUntil([&] { return textsIn(card).contains("Claim LEG-4 registered successfully"); }));
}

// A claim answered with a success status whose body is not the server's reply may have been
// registered: it is no refusal. The form closes onto the warranty read again and the message bar
// says to check, so no button offers the same claim a second time.
TEST_F(OrderWarrantySectionTest, AClaimWhoseAnswerCannotBeReadClosesOntoTheWarrantyReadAgain)
{
    // Created before the first press, so the test can step past the double-click interval later
    // without really waiting.
    SteppedClock steps;
    serve(shippedWarranty);
    site.on("POST", claimRoute,
            FakeReply::raw(200, "<html><body>Saved</body></html>", "text/html"));
    OrderWarrantyCard *card = open();
    ASSERT_NE(card, nullptr);
    click("warrantyClaim");
    submit(" leg broke ");
    // The warranty read again has landed and the claim has ended.
    ASSERT_TRUE(waitUntil([&] {
        QPushButton *claim = button("warrantyClaim");
        return site.requestsTo(statusRoute).size() == 2 && claim && claim->isEnabled();
    }));
    // A form still open with the claim would send it again at its next press.
    steps.passDoubleClickInterval();
    if (SectionDialog *still = dialog())
        QTest::mouseClick(still->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilSettled(site));
    // The press above would have made this 2 if a form had stayed open.
    EXPECT_EQ(site.requestsTo(claimRoute).size(), 1);
    EXPECT_EQ(dialog(), nullptr);
    MessageBar *bar = AppFeedback::current(window.get());
    EXPECT_EQ(bar ? bar->message() : QString(), DesignStrings::current().writeAnswerUnreadable);
    // The card must not report a claim as registered when the answer did not confirm it.
    EXPECT_FALSE(card->lastClaim().has_value());
}

TEST_F(OrderWarrantySectionTest, EscapeCancelsTheClaim)
{
    serve(shippedWarranty);
    ASSERT_NE(open(), nullptr);
    click("warrantyClaim");
    // Sent to the text field, where the typing happens, so the key has to reach the form from
    // there.
    QTest::keyClick(window->findChild<QPlainTextEdit *>("warrantyClaimComplaint"), Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(claimRoute).isEmpty());
}

TEST_F(OrderWarrantySectionTest, ADroppedReadShowsTheErrorViewAndTryAgainReadsAgain)
{
    site.on("GET", statusRoute, FakeReply::drop());
    section = place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)));
    QPushButton *retry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Found by its text, so the test relies on the container speaking English.
        for (QPushButton *candidate : section->findChildren<QPushButton *>())
            if (candidate->text() == "Try again")
                retry = candidate;
        return retry != nullptr;
    }));
    // Counted here instead of being taken as 1, so the comparison holds however often the dropped
    // read was asked.
    const qsizetype before = site.requestsTo(statusRoute).size();
    // Must come before the press, or the retry would be dropped as well.
    serve(shippedWarranty);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return section->card() != nullptr; }));
    EXPECT_GT(site.requestsTo(statusRoute).size(), before);
}

} // namespace
