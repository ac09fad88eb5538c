/*
 * Drives the items screen and its two dialogs as a user would, against a fake site that answers or
 * stalls requests, and checks both what the widgets show and what was sent. A test registers its
 * replies, calls start() to sign in and show() to build the screen, then clicks tiles or opens a
 * dialog. Replies arrive through the event loop, so results are polled with waitUntil, and the
 * recorded requests are read back through calls(). Registering a method and path again changes
 * what later requests get, which is how a refresh or a retry receives a different answer.
 */
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "features/items/presentation/create_item_dialog.h"
#include "features/items/presentation/item_tile.h"
#include "features/items/presentation/items_screen.h"
#include "features/items/presentation/set_price_dialog.h"
#include "features/items/presentation/unit_field.h"
#include "items_site_fixture.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"
#include "support/layout_faults.h"
#include "support/requests_settled.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tavrik {
namespace {

using test::FakeReply;

// The screen belongs to the derived class and the harness to its base, so the screen is destroyed
// before the container it was built on.
class ItemsScreenTest : public test::ItemsSiteTest
{
protected:
    std::unique_ptr<ItemsScreen> screen;

    // Three rows that differ where the tile does: a plain one with a whole price, one whose code
    // repeats its name and which has an empty unit and no price key, and one with a fractional
    // price in another unit. Tests count three rows and look tiles up by these codes, so both must
    // change together.
    static QJsonArray catalogueRows()
    {
        return {
            item("CAB-01", "Two-door wardrobe", 1500),
            QJsonObject{
                {"code", "Shelf"}, {"name", "Shelf"}, {"unit", ""}, {"description", "Oak, 80 cm"}},
            item("TBL-2", "Table", 1499.6, "m2")};
    }

    // Needs a started container, so start() comes first. It returns only after the first list has
    // arrived, which lets tests dereference tile() straight away.
    ItemsScreen &show(QSize size = {720, 800})
    {
        screen = std::make_unique<ItemsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(test::waitUntil([&] { return rowCount() > 0 || emptyShown(); }));
        return *screen;
    }

    // Counts under the current list area only and gives 0 while there is no screen or no area, so
    // it can be polled at any moment.
    int rowCount() const
    {
        return screen && screen->listArea() ? screen->listArea()->findChildren<ItemTile *>().size()
                                            : 0;
    }
    // qobject_cast hands a null area on as null, so this is false until the list area itself is an
    // EmptyView.
    bool emptyShown() const { return screen && qobject_cast<EmptyView *>(screen->listArea()); }
    QStringList shownNames() const
    {
        QStringList names;
        if (screen && screen->listArea())
            for (auto *name : screen->listArea()->findChildren<TextBlock *>("itemName"))
                names.append(name->text());
        return names;
    }
    // A tile carries its item's code in its object name, for example itemTile:CAB-01, so the code
    // must match exactly. Null when no tile has it.
    ItemTile *tile(const QString &code) const
    {
        return screen->findChild<ItemTile *>(QStringLiteral("itemTile:") + code);
    }
    // Without a bar this is an empty string, so a test can poll for a text before the bar has
    // appeared.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
    // Polls until a dialog of this type is under the screen and visible. The result of the wait is
    // not passed on: if no dialog turns up in time the pointer is null, and callers test it before
    // use.
    template<typename Dialog> Dialog *waitForDialog() const
    {
        Dialog *found = nullptr;
        test::waitUntil([&] {
            found = screen->findChild<Dialog *>();
            return found && found->isVisible();
        });
        return found;
    }
    // Clears first, since a field may open with a price already in it. The text then goes in as
    // separate key events, so the field handles it as typing; an empty text just leaves the field
    // empty.
    void type(FormField *field, const QString &text)
    {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }
    void expectLaidOut(const QString &name, QWidget *dialog = nullptr) const
    {
        test::expectLaidOut(*screen, "items-" + name, dialog);
    }
};

TEST_F(ItemsScreenTest, TilesShowCodeUnitAndPriceAsTheCatalogueHasThem)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    start();
    show();
    ASSERT_EQ(rowCount(), 3);
    EXPECT_TRUE(tile("CAB-01")->findChild<TextBlock *>("itemCode"));
    // A whole amount shows no decimals, while the 1499.6 of TBL-2 would get two.
    EXPECT_EQ(tile("CAB-01")->findChild<TextBlock *>("itemPrice")->text(), "₸1,500");
    EXPECT_EQ(tile("CAB-01")->findChild<StatusChip *>("itemUnit")->label(), "pcs");
    // A code that repeats the name is left out; no unit shows a dash, no price the request.
    EXPECT_FALSE(tile("Shelf")->findChild<TextBlock *>("itemCode"));
    EXPECT_EQ(tile("Shelf")->findChild<StatusChip *>("itemUnit")->label(), "—");
    EXPECT_EQ(tile("Shelf")->findChild<TextBlock *>("itemPrice")->text(), "Price on request");
    EXPECT_EQ(tile("Shelf")->findChild<TextBlock *>("itemDescription")->text(), "Oak, 80 cm");
    expectLaidOut("light-wide");
    // The theme changes while the tiles exist, so the second layout check runs on widgets that
    // were built under the earlier theme.
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 700);
    expectLaidOut("dark-narrow");
}

TEST_F(ItemsScreenTest, EveryKeystrokeReadsAgainAndOnlyTheNewestSearchShows)
{
    // The answer depends on the query: one letter stalls, two letters find a single row, and no
    // query gives all three. The older search thus stays open while the newer one finishes, which
    // is the overlap this test needs.
    harness.site.on("GET", catalogue + "items", [](const test::RecordedRequest &request) {
        const QString query = request.queryValue("query").value_or(QString());
        if (query == QStringLiteral("ш"))
            return FakeReply::stall();
        if (query == QStringLiteral("шк"))
            return FakeReply::message(QJsonArray{item("SH-1", "Шкаф", 100)});
        return FakeReply::message(catalogueRows());
    });
    start();
    show();
    // Typed as the keyboard does: one letter at a time into the field.
    screen->searchField()->edit()->insert(QStringLiteral("ш"));
    // Shows that the first letter sent a request of its own. Without this wait the second letter
    // could follow before that request had reached the site.
    EXPECT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // The rows of another search give way to the placeholder.
    EXPECT_EQ(screen->listArea()->objectName(), "itemsLoading");
    screen->searchField()->edit()->insert(QStringLiteral("к"));
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{"Шкаф"}; }));
    // The answer to the one-letter search arrives last, when the two-letter result is already on
    // screen, and its row must not replace it.
    harness.site.answerStalled(FakeReply::message(QJsonArray{item("X", "Стол", 1)}));
    // A dropped answer gives no signal to wait for, so the event loop runs for a fixed time before
    // the names are compared again.
    test::drainEvents(10);
    QTest::qWait(100);
    EXPECT_EQ(shownNames(), QStringList{"Шкаф"});
    QList<QStringList> searches;
    for (const test::RecordedRequest &request : calls("items"))
        searches.append(
            {request.queryValue("query").value_or("-"), request.queryValue("limit").value_or("-")});
    // The hyphen stands for a parameter that was not sent. The first read has no query, and each
    // letter adds exactly one read with the same limit.
    EXPECT_EQ(searches, (QList<QStringList>{{"-", "50"}, {"ш", "50"}, {"шк", "50"}}));

    // The clear button reads the whole catalogue again, without a query.
    auto *clear = screen->findChild<IconButton *>("itemsClearSearch");
    ASSERT_TRUE(clear && clear->isVisible());
    clear->click();
    ASSERT_TRUE(test::waitUntil([&] { return rowCount() == 3; }));
    // has_value() tells a parameter that is absent from one sent empty; here it must be absent.
    EXPECT_FALSE(calls("items").last().queryValue("query").has_value());
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
}

TEST_F(ItemsScreenTest, ARefreshKeepsTheRowsAndASearchWithoutMatchesOffersToAdd)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    start();
    show();
    // From here the list read stalls, so rows seen during the refresh can only be those of the
    // first read.
    harness.site.on("GET", catalogue + "items", FakeReply::stall());
    QTest::keyClick(screen.get(), Qt::Key_F5);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_EQ(rowCount(), 3);
    harness.site.answerStalled(FakeReply::message(QJsonArray{}));
    ASSERT_TRUE(test::waitUntil([&] { return emptyShown(); }));
    auto *add = screen->listArea()->findChild<QPushButton *>();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), "Add item");
    // The units are routed before the click, since the dialog it opens has a unit field to fill.
    routeUnits();
    add->click();
    EXPECT_TRUE(waitForDialog<CreateItemDialog>());
}

TEST_F(ItemsScreenTest, AListRefusedForRightsOffersTryAgain)
{
    harness.site.on("GET", catalogue + "items", FakeReply::failure(403, "PermissionError"));
    start();
    // Built by hand because show() waits for rows or the empty view, and a refused list ends in an
    // ErrorView instead.
    screen = std::make_unique<ItemsScreen>(*harness.container);
    screen->show();
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<ErrorView *>(screen->listArea()); }));
    QStringList texts;
    for (auto *text : screen->listArea()->findChildren<TextBlock *>())
        texts.append(text->text());
    EXPECT_TRUE(texts.contains("You don't have access to this.")) << texts.join("|").toStdString();
    // The good answer has to be in place before the click, as the retry reads the same path again.
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    auto *retry = screen->listArea()->findChild<QPushButton *>();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), "Try again");
    retry->click();
    EXPECT_TRUE(test::waitUntil([&] { return rowCount() == 3; }));
}

TEST_F(ItemsScreenTest, AnItemIsAddedWithNameAndUnitOnly)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    harness.site.on("POST", catalogue + "create", FakeReply::message(item("", "Desk", 0)));
    routeUnits();
    start();
    show();
    screen->openCreateDialog();
    auto *dialog = waitForDialog<CreateItemDialog>();
    ASSERT_TRUE(dialog);
    QComboBox *units = dialog->unitField()->comboBox();
    // The units come by a request of their own, so the dialog can be visible before its combo box
    // is filled.
    ASSERT_TRUE(test::waitUntil([&] { return units->count() == 2; }));
    // QComboBox uses -1 for no selection. Nothing is chosen on the user's behalf, which leaves the
    // required check below something to catch.
    EXPECT_EQ(units->currentIndex(), -1);
    EXPECT_EQ(units->itemText(1), "Square metres");
    expectLaidOut("create-light-wide", dialog);

    // Nothing typed: each required field says so, and nothing is sent.
    QTest::keyClick(dialog->nameField()->edit(), Qt::Key_Return);
    EXPECT_EQ(dialog->nameField()->errorText(), "Enter item name");
    EXPECT_EQ(dialog->unitField()->message(), "Unit of measure is required");
    type(dialog->nameField(), "Desk");
    // The price is optional but still checked when given. With name and unit now filled, -5 is the
    // one thing that stops the save.
    type(dialog->priceField(), "-5");
    units->setCurrentIndex(0);
    dialog->confirm();
    EXPECT_EQ(dialog->priceField()->errorText(), "The number cannot be negative");
    // Settling first means that a create request still on its way would be recorded before the
    // list is checked for being empty.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    ASSERT_TRUE(calls("create").isEmpty());

    // Taken before the save, so that reads + 1 below stands for exactly one new read of the list.
    const qsizetype reads = calls("items").size();
    // Two spaces count as no price, so the field that refused -5 now lets the dialog through.
    type(dialog->priceField(), "  ");
    QTest::keyClick(dialog->priceField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Item added"; }));
    ASSERT_EQ(calls("create").size(), 1);
    // Compared as raw text, which also pins what is missing: an empty code and a blank price are
    // left out, not sent as null, "" or 0.
    EXPECT_EQ(calls("create").first().body, R"({"name":"Desk","unit":"pcs"})");
    EXPECT_TRUE(test::waitUntil([&] { return calls("items").size() == reads + 1; }));
}

TEST_F(ItemsScreenTest, WithoutUnitsTheDialogSaysSoAndSendsNothing)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    harness.site.on("GET", catalogue + "units", FakeReply::failure(403, "PermissionError"));
    start();
    show();
    screen->openCreateDialog();
    auto *dialog = waitForDialog<CreateItemDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(test::waitUntil(
        [&] { return dialog->unitField()->message() == "Could not load units of measure"; }));
    // With the box disabled no unit can be picked, so a filled name alone must not be enough to
    // save.
    EXPECT_FALSE(dialog->unitField()->comboBox()->isEnabled());
    type(dialog->nameField(), "Desk");
    dialog->confirm();
    // A failed load counts as no unit chosen: confirming swaps the load message for the required
    // one and goes no further.
    EXPECT_EQ(dialog->unitField()->message(), "Unit of measure is required");
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("create").isEmpty());
}

TEST_F(ItemsScreenTest, ARefusedCreateKeepsTheDialogWithTheServersTextAndTheTypedValues)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    harness.site.on("POST", catalogue + "create",
                    FakeReply::failure(417, "ValidationError", {"Item code CAB-01 exists"}));
    routeUnits();
    start();
    show();
    screen->openCreateDialog();
    auto *dialog = waitForDialog<CreateItemDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->unitField()->comboBox()->count() == 2; }));
    type(dialog->nameField(), "Wardrobe");
    type(dialog->codeField(), "CAB-01");
    type(dialog->priceField(), "2500");
    // Index 1 is the second routed unit. The box lists it as Square metres, while chosenUnit() and
    // the request carry m2.
    dialog->unitField()->comboBox()->setCurrentIndex(1);
    dialog->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->errorBox()->text().has_value(); }));
    EXPECT_EQ(dialog->errorBox()->text(), "Item code CAB-01 exists");
    EXPECT_TRUE(dialog->isVisible());
    // The error text can show before saving has ended, so the two are waited for separately.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(dialog->nameField()->text(), "Wardrobe");
    EXPECT_EQ(dialog->codeField()->text(), "CAB-01");
    EXPECT_EQ(dialog->unitField()->chosenUnit(), "m2");
    // The typed 2500 goes out as a JSON number, not as text. Comparing objects leaves the order of
    // the keys out of it.
    EXPECT_EQ(
        calls("create").first().json(),
        (QJsonObject{{"name", "Wardrobe"}, {"unit", "m2"}, {"code", "CAB-01"}, {"price", 2500}}));
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 640);
    expectLaidOut("create-error-dark-narrow", dialog);
}

TEST_F(ItemsScreenTest, APriceIsSetFromTheOneAsItStandsAndTheListReadAgain)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    // A stalled save holds the dialog in its saving state long enough to look at its buttons.
    harness.site.on("POST", catalogue + "set_price", FakeReply::stall());
    start();
    show();
    tile("TBL-2")->changePriceButton()->click();
    auto *dialog = waitForDialog<SetPriceDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->priceField()->text(), "1,499.60"); // as English groups it
    expectLaidOut("price-light-wide", dialog);
    const qsizetype reads = calls("items").size();
    // Qt tells the keypad's Key_Enter from Key_Return, which the create dialog's test presses.
    QTest::keyClick(dialog->priceField()->edit(), Qt::Key_Enter);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // While it saves only the confirming button waits; Cancel stays usable.
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());
    // The group comma and the padding zero belong to the field alone: 1,499.60 on screen is 1499.6
    // in the request.
    EXPECT_EQ(calls("set_price").first().json(),
              (QJsonObject{{"code", "TBL-2"}, {"price", 1499.6}}));
    harness.site.answerStalled(FakeReply::message(item("TBL-2", "Table", 1499.6)));
    ASSERT_TRUE(test::waitUntil([&] { return snack() == "Price updated"; }));
    EXPECT_TRUE(test::waitUntil([&] { return calls("items").size() == reads + 1; }));
}

TEST_F(ItemsScreenTest, APriceIsTypedAsRussianWritesIt)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    harness.site.on("POST", catalogue + "set_price", FakeReply::stall());
    start(QStringLiteral("ru"));
    show();
    tile("Shelf")->changePriceButton()->click();
    auto *dialog = waitForDialog<SetPriceDialog>();
    ASSERT_TRUE(dialog);
    // Typed with ordinary spaces, although the app's own Russian figures are grouped with no-break
    // ones. The spaces must be skipped and the comma read as the decimal point, giving 1250000.5.
    type(dialog->priceField(), "1 250 000,5");
    dialog->confirm();
    // A refused price sends nothing and would look like a bare timeout, so the field's error is
    // printed with the failure.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }))
        << dialog->priceField()->errorText().value_or(QString()).toStdString();
    EXPECT_EQ(calls("set_price").first().json(),
              (QJsonObject{{"code", "Shelf"}, {"price", 1250000.5}}));
}

// A price nobody typed is written as it was: each confirmed unchanged from the keyboard sends
// the price the item has, every digit of it (the last one has more than the field shows).
TEST_F(ItemsScreenTest, AnUnchangedPriceIsSentAsTheItemHasIt)
{
    struct Case
    {
        double price;
        const char *shown; // in Russian, thousands apart by a no-break space
        QByteArray sent;   // the number as the request's JSON writes it
    };
    // Short fractions are padded to two decimals (0.5 shows 0,50), and longer ones keep up to six.
    // The last row is the telling one: 123456789.12345679 shows as ...789,123457, so reading the
    // field's text back would send 123456789.123457 and lose digits.
    const Case cases[] = {
        {0.001, "0,001", "0.001"},
        {0.5, "0,50", "0.5"},
        {2.7, "2,70", "2.7"},
        {718.5, "718,50", "718.5"},
        {1250.75, "1\u00A0250,75", "1250.75"},
        {4875000.5, "4\u00A0875\u00A0000,50", "4875000.5"},
        {123456789.99, "123\u00A0456\u00A0789,99", "123456789.99"},
        {123456789.12345679, "123\u00A0456\u00A0789,123457", "123456789.12345679"},
    };
    QJsonArray rows;
    // The index ties a tile to its case: P-0 is the item priced 0.001.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i)
        rows.append(
            item(QStringLiteral("P-%1").arg(i), QStringLiteral("Item %1").arg(i), cases[i].price));
    harness.site.on("GET", catalogue + "items", FakeReply::message(rows));
    harness.site.on("POST", catalogue + "set_price", FakeReply::stall());
    start(QStringLiteral("ru"));
    show();
    // Captures the number as it is written in the body, up to a comma, brace or blank: 0.001 from
    // "price":0.001. Comparing doubles alone would not notice another spelling such as 1e-3.
    static const QRegularExpression priceSent(QStringLiteral(R"("price"\s*:\s*([^,}\s]+))"));
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const Case &c = cases[i];
        const QString code = QStringLiteral("P-%1").arg(i);
        // The save of the round before may have the list rebuilt, so the tile is looked up again
        // by its code, not kept from earlier.
        ASSERT_TRUE(test::waitUntil([&] { return tile(code) != nullptr; })) << code.toStdString();
        tile(code)->changePriceButton()->click();
        auto *dialog = waitForDialog<SetPriceDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->priceField()->text(), QString::fromUtf8(c.shown)) << c.sent.data();
        QTest::keyClick(dialog->priceField()->edit(), Qt::Key_Enter);
        // Each round answers its stalled request before it ends, so a count of 1 means the save of
        // this round.
        ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }))
            << code.toStdString() << " "
            << dialog->priceField()->errorText().value_or(QString()).toStdString();
        // Requests pile up over the rounds, so the newest is the one to look at.
        const test::RecordedRequest request = calls("set_price").last();
        EXPECT_EQ(request.json().value("code").toString(), code);
        EXPECT_EQ(request.json().value("price").toDouble(), c.price) << c.sent.data();
        const QRegularExpressionMatch number = priceSent.match(QString::fromUtf8(request.body));
        ASSERT_TRUE(number.hasMatch()) << request.body.data();
        EXPECT_EQ(number.captured(1), QString::fromLatin1(c.sent));
        harness.site.answerStalled(FakeReply::message(item(code, "Item", c.price)));
        // The old dialog must be gone before the next round, or waitForDialog could find it again
        // with the previous price.
        ASSERT_TRUE(test::waitUntil([&] { return !screen->findChild<SetPriceDialog *>(); }));
    }
}

TEST_F(ItemsScreenTest, ThePriceDialogRefusesEmptyAndNegativePrices)
{
    harness.site.on("GET", catalogue + "items", FakeReply::message(catalogueRows()));
    start();
    show();
    tile("Shelf")->changePriceButton()->click();
    auto *dialog = waitForDialog<SetPriceDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->priceField()->text(), "");
    const std::pair<const char *, const char *> cases[] = {
        {"", "Enter price"},
        {"-5", "The number cannot be negative"},
        {"abc", "Type the number in digits, like 1,250,000 or 2.5"}};
    // One dialog takes all three texts in turn: a refusal leaves it open, and each confirm has to
    // replace the message before it.
    for (const auto &[text, message] : cases) {
        type(dialog->priceField(), text);
        dialog->confirm();
        EXPECT_EQ(dialog->priceField()->errorText(), message) << text;
    }
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("set_price").isEmpty());
    dialog->cancelButton()->click();
    // findChild also finds hidden widgets, so this passes only when the dialog has been removed
    // from the screen.
    EXPECT_TRUE(test::waitUntil([&] { return !screen->findChild<SetPriceDialog *>(); }));
}

TEST_F(ItemsScreenTest, PricesAreTengeAsTheyStandInEachLanguage)
{
    const std::pair<const char *, const char *> cases[] = {
        {"en", "₸1,499.60"}, {"ru", "1\u00A0499,60\u00A0₸"}, {"kk", "1\u00A0499,60\u00A0₸"}};
    for (const auto &[language, expected] : cases) {
        const auto l10n = lookupAppLocalizations(language);
        // The local name hides the fixture's tile(). No session or screen is needed, since the
        // tile gets its texts and formats through its constructor.
        ItemTile tile(Item{"T", "Table", "pcs", "", 1499.6}, *l10n, *lookupDisplayFormats(language),
                      [] {});
        EXPECT_EQ(tile.findChild<TextBlock *>("itemPrice")->text(), QString::fromUtf8(expected))
            << language;
        ItemTile unpriced(Item{"T", "Table", "pcs", "", std::nullopt}, *l10n,
                          *lookupDisplayFormats(language), [] {});
        EXPECT_EQ(unpriced.findChild<TextBlock *>("itemPrice")->text(),
                  l10n->itemsPriceOnRequest());
        // A price beyond the range of figures is no amount to show.
        ItemTile huge(Item{"T", "Table", "pcs", "", 1e308}, *l10n, *lookupDisplayFormats(language),
                      [] {});
        // 1e308 is still a finite double, so a test for infinity alone would let it through to the
        // formatter.
        EXPECT_EQ(huge.findChild<TextBlock *>("itemPrice")->text(), "\u2014") << language;
    }
}

} // namespace
} // namespace tavrik
