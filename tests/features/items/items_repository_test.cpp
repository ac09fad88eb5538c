/*
 * Checks how catalogue items are read from JSON, how typed prices turn into numbers and back into
 * text, and what the items repository sends and accepts. The item and price tests need no site;
 * the repository tests register replies on the fake site, call `start()` and then compare the
 * recorded requests or the failure that came back. Together they fix the order of fallback keys,
 * the trimming of input and the checks made before anything is sent.
 */
#include "features/items/data/items_repository.h"
#include "features/items/domain/price_input.h"
#include "items_site_fixture.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"
#include "support/failure_of.h"

namespace tavrik {
namespace {

using test::FakeReply;

class ItemsRepositoryTest : public test::ItemsSiteTest
{
protected:
    // Taken from the harness container, so `start()` has to run first.
    std::shared_ptr<const ItemsRepository> repository()
    {
        return harness.container->read(itemsRepositoryProvider);
    }
};

// One reply row and the item it must give; `name` is printed on a mismatch to tell the cases
// apart.
struct ItemCase
{
    const char *name;
    QJsonObject row;
    Item expected;
};

TEST(ItemTest, EachFieldTakesTheFirstKeyWithAValue)
{
    // The expected fields are code, name, unit, description and price. With just a `name`, "Shelf"
    // serves as the code too, but not the other way round: a row with only a code keeps an empty
    // name. A null counts as missing, so the next key is tried: price null and `standard_rate` 2.5
    // give 2.5.
    const ItemCase cases[] = {
        {"fallback keys",
         {{"item_code", "CAB-1"}, {"item_name", "Cabinet"}, {"stock_uom", "pcs"}},
         {"CAB-1", "Cabinet", "pcs", "", std::nullopt}},
        {"only name", {{"name", "Shelf"}}, {"Shelf", "Shelf", "", "", std::nullopt}},
        {"null skipped",
         {{"code", QJsonValue()}, {"item_code", "A"}, {"uom", "m"}},
         {"A", "", "m", "", std::nullopt}},
        {"nothing", {}, {"", "", "", "", std::nullopt}},
        {"numbers as text, untrimmed",
         {{"code", 42}, {"name", " Desk "}, {"description", "oak"}},
         {"42", " Desk ", "", "oak", std::nullopt}},
        {"price number", {{"name", "x"}, {"price", 1500}}, {"x", "x", "", "", 1500.0}},
        {"price text", {{"name", "x"}, {"price", "1500"}}, {"x", "x", "", "", 1500.0}},
        {"price not a number",
         {{"name", "x"}, {"price", "soon"}},
         {"x", "x", "", "", std::nullopt}},
        {"price false", {{"name", "x"}, {"price", false}}, {"x", "x", "", "", std::nullopt}},
        {"price fallback keys",
         {{"name", "x"}, {"price", QJsonValue()}, {"standard_rate", 2.5}},
         {"x", "x", "", "", 2.5}},
        {"sale price before rate",
         {{"name", "x"}, {"sale_price", 7}, {"rate", 9}},
         {"x", "x", "", "", 7.0}},
    };
    for (const ItemCase &c : cases)
        EXPECT_EQ(Item::fromJson(c.row), c.expected) << c.name;
    // A label falls back to the unit's value, "pcs" for both, while a value is not made up from a
    // label and stays empty.
    EXPECT_EQ(UnitOption::fromJson({{"unit", "pcs"}}), (UnitOption{"pcs", "pcs"}));
    EXPECT_EQ(UnitOption::fromJson({{"label", "Pieces"}}), (UnitOption{"", "Pieces"}));
    // The empty description and the missing price are left out of the JSON altogether.
    EXPECT_EQ((Item{"A", "B", "pcs", "", std::nullopt}).toJson(),
              (QJsonObject{{"code", "A"}, {"name", "B"}, {"unit", "pcs"}}));
}

TEST(ItemTest, TypedPricesAndTheirStartingText)
{
    const auto ru = lookupAppLocalizations("ru");
    // Both the comma and the point work as decimal sign, and spaces may group digits. Zero is a
    // price, whereas blank, negative and unreadable texts give no value.
    const std::pair<const char *, std::optional<double>> typed[] = {
        {"", std::nullopt},       {"  ", std::nullopt}, {"-5", std::nullopt},
        {"abc", std::nullopt},    {"1,5", 1.5},         {" 1500 ", 1500.0},
        {"1 250 000", 1250000.0}, {"0", 0.0},           {"12.5", 12.5}};
    for (const auto &[text, expected] : typed)
        EXPECT_EQ(priceInput::parse(text, *ru).value(), expected) << text;
    const auto en = lookupAppLocalizations("en");
    EXPECT_EQ(priceInput::prefill(1499.6, *en).text(), "1,499.60");
    EXPECT_EQ(priceInput::prefill(std::nullopt, *en).text(), "");
    // A price too large to write out as a figure leaves the field empty.
    EXPECT_EQ(priceInput::prefill(1e308, *en).text(), "");
    // As it stands, grouped as the language writes it, and read back as the same price.
    for (const double price : {0.001, 0.5, 2.7, 718.5, 1250.75, 4875000.5, 123456789.99, 1250000.0})
        for (const char *language : {"en", "ru", "kk"}) {
            const auto l10n = lookupAppLocalizations(language);
            const NumberPrefill prefill = priceInput::prefill(price, *l10n);
            // The starting text has to match the way prices are displayed elsewhere. The
            // comparisons that follow are exact, without a tolerance, so a price must survive
            // being written and read in each of the three languages.
            EXPECT_EQ(prefill.text(), lookupDisplayFormats(language)->tengeFigure(price));
            const std::optional<double> typed = priceInput::parse(prefill.text(), *l10n).value();
            EXPECT_EQ(typed, price) << language << " " << prefill.text().toStdString();
            EXPECT_EQ(prefill.figureOf(prefill.text(), typed), price);
        }
    EXPECT_EQ(priceInput::prefill(4875000.5, *ru).text(),
              QString::fromUtf8("4\u00A0875\u00A0000,50"));
    // Unchanged, the price itself, every digit of it; typed over, what was typed.
    const double fine = 123456789.12345679;
    // The text holds six decimals, so reading it back gives 123456789.123457 and loses the last
    // digits. `figureOf` compares the text with the one it started from and, if it is unchanged,
    // returns the original price.
    const NumberPrefill prefill = priceInput::prefill(fine, *ru);
    EXPECT_EQ(prefill.text(), QString::fromUtf8("123\u00A0456\u00A0789,123457"));
    EXPECT_EQ(prefill.figureOf(prefill.text(), priceInput::parse(prefill.text(), *ru).value()),
              fine);
    // Spaces around the text do not count as a change: the original price wins over the 1.0 passed
    // in. A different text such as "5" yields the parsed value, and an emptied field yields none.
    EXPECT_EQ(prefill.figureOf(" " + prefill.text() + " ", 1.0), fine);
    EXPECT_EQ(prefill.figureOf("5", 5.0), 5.0);
    EXPECT_EQ(prefill.figureOf("", std::nullopt), std::nullopt);
}

TEST_F(ItemsRepositoryTest, TheListSendsTheTrimmedSearchOnlyWhenThereIsOne)
{
    // The 5 and the "x" are not objects and are skipped without failing the list, so four entries
    // give two items.
    harness.site.on("GET", catalogue + "items",
                    FakeReply::message(QJsonArray{item("A", "Alpha", 10), 5, "x",
                                                  item("B", "Beta", QJsonValue())}));
    start();
    const QList<Item> items = test::awaitTask(repository()->list(QStringLiteral("  шк ")));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(1).code, "B");
    // A search of spaces is blank after trimming and must look like no search at all: the request
    // carries just the limit of 50.
    test::awaitTask(repository()->list(QStringLiteral("   ")));
    test::awaitTask(repository()->list());
    const QList<test::RecordedRequest> sent = calls("items");
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.at(0).query, (QList<QPair<QString, QString>>{{"query", "шк"}, {"limit", "50"}}));
    EXPECT_EQ(sent.at(1).query, (QList<QPair<QString, QString>>{{"limit", "50"}}));
    EXPECT_EQ(sent.at(2).query, (QList<QPair<QString, QString>>{{"limit", "50"}}));
}

TEST_F(ItemsRepositoryTest, RepliesOfTheWrongShapeFailWithTheirOwnTexts)
{
    start();
    // `data` counts only when `message` is absent or null.
    harness.site.on("GET", catalogue + "items",
                    FakeReply::json(QJsonObject{{"message", QJsonObject{}},
                                                {"data", QJsonArray{item("A", "A", 1)}}}));
    EXPECT_EQ(test::failureOf(repository()->list()).message,
              "Failed to load items: unexpected response from server.");
    harness.site.on("GET", catalogue + "items",
                    FakeReply::json(QJsonObject{{"message", QJsonValue()},
                                                {"data", QJsonArray{item("A", "A", 1)}}}));
    EXPECT_EQ(test::awaitTask(repository()->list()).size(), 1);
    harness.site.on("GET", catalogue + "units", FakeReply::message("pcs"));
    EXPECT_EQ(test::failureOf(repository()->fetchUnits()).message,
              "Failed to load units: unexpected response from server.");
    // An empty object is refused just like a list: a write has to be answered with an actual item.
    for (const QJsonValue &reply : {QJsonValue(QJsonObject{}), QJsonValue(QJsonArray{})}) {
        harness.site.on("POST", catalogue + "create", FakeReply::message(reply));
        harness.site.on("POST", catalogue + "set_price", FakeReply::message(reply));
        const test::Failure create =
            test::failureOf(repository()->create({"", "Desk", "pcs", "", std::nullopt}));
        EXPECT_EQ(create.kind, "ServerFailure");
        EXPECT_EQ(create.message, "Failed to create item: unexpected response from server.");
        EXPECT_EQ(test::failureOf(repository()->setPrice("A", 1)).message,
                  "Failed to update price: unexpected response from server.");
    }
}

TEST_F(ItemsRepositoryTest, WritesCheckBeforeSendingAndSendOnlyWhatIsSet)
{
    harness.site.on("POST", catalogue + "create", FakeReply::message(item("", "Desk", 1)));
    harness.site.on("POST", catalogue + "set_price", FakeReply::message(item("A", "A", 1500)));
    start();
    // The code is filled in both rows, so the refusal can come only from the blank name or the
    // blank unit.
    const std::pair<Item, QString> refused[] = {
        {{"A", "  ", "pcs", "", std::nullopt}, "Item name is required."},
        {{"A", "Desk", " ", "", std::nullopt}, "Unit of measure is required."},
    };
    for (const auto &[item, message] : refused) {
        const test::Failure failure = test::failureOf(repository()->create(item));
        EXPECT_EQ(failure.kind, "ValidationFailure");
        EXPECT_EQ(failure.message, message);
    }
    EXPECT_EQ(test::failureOf(repository()->setPrice("  ", 5)).message, "Item code is required.");
    // The refusals must happen before sending; a server error with the same text would leave a
    // request here.
    EXPECT_TRUE(calls("create").isEmpty());
    EXPECT_TRUE(calls("set_price").isEmpty());

    // The code and the description are blank after trimming and are left out, along with the
    // missing price.
    test::awaitTask(repository()->create({" ", " Desk ", " pcs ", " ", std::nullopt}));
    test::awaitTask(repository()->create({" D-1 ", "Desk", "pcs", " oak ", 99.5}));
    test::awaitTask(repository()->setPrice(" A ", 1500));
    ASSERT_EQ(calls("create").size(), 2);
    // Compares the raw bytes, since the order of the keys matters here and a comparison of
    // `QJsonObject` values would not notice it.
    EXPECT_EQ(calls("create").at(0).body, R"({"name":"Desk","unit":"pcs"})");
    EXPECT_EQ(calls("create").at(1).body,
              R"({"name":"Desk","unit":"pcs","code":"D-1","description":"oak","price":99.5})");
    EXPECT_EQ(calls("set_price").first().json(), (QJsonObject{{"code", "A"}, {"price", 1500}}));
    // The price must travel as a JSON number, not as text.
    EXPECT_TRUE(calls("set_price").first().json().value("price").isDouble());
}

} // namespace
} // namespace tavrik
