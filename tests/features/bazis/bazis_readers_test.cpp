/*
 * Checks how JSON becomes import and preview values, and how numbers become display text, without
 * a server. In the first group a literal is parsed by a small helper, handed to a fromJson and
 * compared with values written out by hand, which pins what missing, blank or wrongly typed fields
 * turn into. The second group passes doubles and a language's display formats to the text
 * functions and compares whole strings. The tests keep no state between them, so they can run in
 * any order.
 */
#include "features/bazis/domain/bazis_import_result.h"
#include "features/bazis/domain/bazis_inspect_result.h"
#include "features/bazis/presentation/bazis_number_forms.h"
#include "l10n/display_formats.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavrik::test::bazis_readers_test {

// The literal must be a valid JSON object: Qt gives an empty object for anything else, and a
// mistyped row would then be read as {}.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(BazisReaders, DecimalsTakeACommaAsAPointAndRefuseTheRest)
{
    // Empty braces on the right mean no value, which differs from zero. True and [1] are not
    // converted to numbers, while blanks round a figure are dropped, so " 7 " gives 7.
    const std::pair<const char *, std::optional<double>> cases[] = {
        {R"({"qty":"12,5"})", 12.5}, {R"({"qty":"12.5"})", 12.5},
        {R"({"qty":3})", 3.0},       {R"({"qty":"abc"})", {}},
        {R"({"qty":true})", {}},     {R"({"qty":[1]})", {}},
        {R"({"qty":null})", {}},     {R"({})", {}},
        {R"({"qty":" 7 "})", 7.0},
    };
    for (const auto &[json, qty] : cases)
        EXPECT_EQ(BazisPart::fromJson(object(json)).qty, qty) << json;
}

TEST(BazisReaders, CountsAreWholeNumbersOrZero)
{
    // Fractions are cut toward zero: 7.9 gives 7 where rounding would give 8, and -2.5 gives -2
    // where rounding down would give -3. 1e300 does not fit a qint64 and reads as 0.
    const std::pair<const char *, qint64> cases[] = {
        {R"({"products":7.9})", 7},
        {R"({"products":"7"})", 7},
        {R"({"products":"7.0"})", 7}, // a figure sent as text reads as the figure
        {R"({"products":"7.9"})", 7},
        {R"({"products":-2.5})", -2},
        {R"({"products":"x"})", 0},
        {R"({"products":1e300})", 0},
        {R"({})", 0},
    };
    for (const auto &[json, count] : cases)
        EXPECT_EQ(BazisTotals::fromJson(object(json)).products, count) << json;
}

TEST(BazisReaders, TextsAndLists)
{
    // One product covers several rules: a number sent as article becomes text, and of the three
    // parts the text "a" and the 3 are skipped, leaving the object.
    const BazisProduct product = BazisProduct::fromJson(object(
        R"({"article":123,"order":"   ","edges":"x","parts":["a",{"name":" Бок ","edges":["ПВХ 2"," ","","  ABS "]},3]})"));
    EXPECT_EQ(product.article, "123");
    EXPECT_EQ(product.order, std::nullopt);
    // The literal has no name, and that reads as empty text, whereas the blank order above reads
    // as no value.
    EXPECT_EQ(product.name, "");
    ASSERT_EQ(product.parts.size(), 1);
    EXPECT_EQ(product.parts.first().name, "Бок");
    // Blank entries are dropped and the rest trimmed, so four edges come out as two in their old
    // order.
    EXPECT_EQ(product.parts.first().edges, QStringList({"ПВХ 2", "ABS"}));
    // A lone text is not taken as a list of one.
    EXPECT_TRUE(BazisPart::fromJson(object(R"({"edges":"ПВХ"})")).edges.isEmpty());
}

TEST(BazisReaders, TotalsAreZeroWithoutAnObjectWhateverTheProducts)
{
    // Totals are not counted from the products: one product with no totals still gives zeros, and
    // so does an array in the place of the object.
    for (const char *json :
         {R"({"products":[{"name":"A"}]})", R"({"products":[{"name":"A"}],"totals":[1]})"}) {
        const BazisInspectResult result = BazisInspectResult::fromJson(object(json));
        EXPECT_EQ(result.products.size(), 1) << json;
        EXPECT_EQ(result.totals, BazisTotals{}) << json;
    }
}

TEST(BazisReaders, TheBomStatusAndTheCompany)
{
    struct Case
    {
        const char *json;
        QString status;
        bool updated;
    };
    // An absent or null status falls back to "created", but an empty one stays empty. The text is
    // trimmed and keeps its case, while isUpdated() ignores case.
    for (const Case &c :
         {Case{R"({})", "created", false}, Case{R"({"bom_status":null})", "created", false},
          Case{R"({"bom_status":""})", "", false},
          Case{R"({"bom_status":"UPDATED"})", "UPDATED", true},
          Case{R"({"bom_status":" Updated "})", "Updated", true},
          Case{R"({"bom_status":"merged"})", "merged", false}}) {
        const BazisImportedProduct product = BazisImportedProduct::fromJson(object(c.json));
        EXPECT_EQ(product.bomStatus, c.status) << c.json;
        EXPECT_EQ(product.isUpdated(), c.updated) << c.json;
    }
    // Three outcomes are kept apart: no company, an empty one, and one found inside a message
    // wrapper, which is unwrapped and trimmed.
    EXPECT_EQ(BazisImportResult::fromJson(object(R"({})")).company, std::nullopt);
    EXPECT_EQ(BazisImportResult::fromJson(object(R"({"company":""})")).company, "");
    EXPECT_EQ(BazisImportResult::fromJson(object(R"({"message":{"company":" ТОО "}})")).company,
              "ТОО");
}

TEST(BazisNumberForms, QuantitiesAndDimensions)
{
    const auto en = lookupDisplayFormats("en");
    const auto ru = lookupDisplayFormats("ru");
    EXPECT_EQ(bazis::quantityText(2, *en), "2");
    EXPECT_EQ(bazis::quantityText(2.5, *en), "2.5");
    // As a double this sum is slightly more than 0.3, so the text must drop the stray last digits.
    EXPECT_EQ(bazis::quantityText(0.1 + 0.2, *en), "0.3");
    // The interface language's decimal sign.
    EXPECT_EQ(bazis::quantityText(2.5, *ru), "2,5");
    EXPECT_EQ(bazis::quantityText(0.1 + 0.2, *ru), "0,3");
    EXPECT_EQ(bazis::dimensionsText(718.4, std::nullopt, 16, *ru), "718,4 × — × 16 мм");
    // Beyond the range of figures: the dash, as for a missing value.
    EXPECT_EQ(bazis::dimensionsText(-0.5, 1e20, std::nullopt, *ru), "-0,5 × — × — мм");
    EXPECT_EQ(bazis::quantityText(1e20, *ru), "—");
    // Still written in full, so the limit past which the dash appears lies above 1e15 and no
    // higher than 1e20.
    EXPECT_EQ(bazis::quantityText(1e15, *en), "1,000,000,000,000,000");
}

// The preview is where sizes are checked: each as exported, never rounded.
TEST(BazisNumberForms, SizesAreShownAsExported)
{
    struct Case
    {
        double length, width, thickness;
        const char *en, *ru; // kk writes as ru
    };
    // The rows reach down to 0.001 and up to eleven significant digits with 123456789.99, so a
    // form that kept fewer decimals or digits would fail here.
    const Case cases[] = {
        {718.5, 560, 16, "718.5 × 560 × 16 мм", "718,5 × 560 × 16 мм"},
        {1250.75, 0.001, 2.7, "1,250.75 × 0.001 × 2.7 мм", "1 250,75 × 0,001 × 2,7 мм"},
        {396, 560, 3.2, "396 × 560 × 3.2 мм", "396 × 560 × 3,2 мм"},
        {4875000.5, 123456789.99, 0.5, "4,875,000.5 × 123,456,789.99 × 0.5 мм",
         "4 875 000,5 × 123 456 789,99 × 0,5 мм"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            bazis::dimensionsText(c.length, c.width, c.thickness, *lookupDisplayFormats("en")),
            QString::fromUtf8(c.en));
        // Thousands stand apart by a no-break space.
        static const QRegularExpression groupBlank(QStringLiteral("(\\d) (?=\\d)"));
        // The pattern looks ahead at the next digit without consuming it, so the replacement puts
        // back just the digit before the blank. In "4 875 000,5 × 123" both blanks of the first
        // number change, while those round the × do not stand between two digits and stay plain.
        const QString ru = QString::fromUtf8(c.ru).replace(groupBlank, QStringLiteral("\\1\u00A0"));
        for (const char *language : {"ru", "kk"})
            EXPECT_EQ(bazis::dimensionsText(c.length, c.width, c.thickness,
                                            *lookupDisplayFormats(language)),
                      ru)
                << language;
    }
}

} // namespace tavrik::test::bazis_readers_test
