/*
 * Checks how a material travels from a server's reply to the screen. Loosely typed JSON rows are
 * read into a MaterialItem, which is written back, turned into texts for three languages and laid
 * out as a card's row. Beside that path stand the search for the rows in replies of different
 * shapes and the reading of a measure typed into the create sheet. Most tests are tables of inputs
 * with expected results, and they share no state, so a case can be added or moved freely.
 */
#include "features/materials/data/materials_repository.h"
#include "features/materials/domain/material_item.h"
#include "features/materials/presentation/material_card.h"
#include "features/materials/presentation/material_create_sheet.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

namespace tavrik::test::material_item_test {

// Text that is not valid JSON gives an empty object, not an error, so a mistyped row would quietly
// test the defaults of an empty record.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Each row holds only the fields its check is about; the rest fall back to defaults. The kind is
// matched by exact case, so "EDGE" becomes a board, while "TRUE" does count as active. Of the
// texts tried for active, "yes" is false; a list with something in it is true.
TEST(MaterialItemTest, ReadsLooseRows)
{
    const struct
    {
        const char *json;
        std::function<void(const MaterialItem &)> check;
    } cases[] = {
        {R"({"name":" Egger W1000 "})",
         [](const MaterialItem &m) {
             // With no id in the row the name serves as the id, and both lose their outer spaces.
             EXPECT_EQ(m.id, "Egger W1000");
             EXPECT_EQ(m.name, "Egger W1000");
             // A missing kind reads as a board, a missing measure as no value, and a missing
             // active as true.
             EXPECT_EQ(m.kind, MaterialKind::board);
             EXPECT_EQ(m.thicknessMm, std::nullopt);
             EXPECT_TRUE(m.active);
         }},
        {R"({"id":12,"material_name":"ABS 2 mm","kind":"edge"})",
         [](const MaterialItem &m) {
             // An id sent as a number is kept as its text.
             EXPECT_EQ(m.id, "12");
             EXPECT_EQ(m.name, "ABS 2 mm");
             EXPECT_EQ(m.kind, MaterialKind::edge);
         }},
        {R"({"kind":"EDGE"})",
         [](const MaterialItem &m) { EXPECT_EQ(m.kind, MaterialKind::board); }},
        {R"({"active":"TRUE"})", [](const MaterialItem &m) { EXPECT_TRUE(m.active); }},
        {R"({"active":"1"})", [](const MaterialItem &m) { EXPECT_TRUE(m.active); }},
        {R"({"active":"yes"})", [](const MaterialItem &m) { EXPECT_FALSE(m.active); }},
        {R"({"active":0})", [](const MaterialItem &m) { EXPECT_FALSE(m.active); }},
        {R"({"active":[1]})", [](const MaterialItem &m) { EXPECT_TRUE(m.active); }},
        {R"({"sheet_width_mm":2799.5,"sheet_height_mm":"2070"})",
         [](const MaterialItem &m) {
             // Sheet sizes are whole millimetres and halves go up: 2799.5 becomes 2800, and a size
             // sent as text is read as a number too.
             EXPECT_EQ(m.sheetWidthMm, 2800);
             EXPECT_EQ(m.sheetHeightMm, 2070);
         }},
        {R"({"sheet_width_mm":"2800.5","sheet_height_mm":1e30})",
         [](const MaterialItem &m) {
             EXPECT_EQ(m.sheetWidthMm, 2801) << "a text with a fraction, rounded as a number";
             EXPECT_EQ(m.sheetHeightMm, std::nullopt) << "beyond whole numbers";
         }},
        {R"({"thickness_mm":"18,5","edge_width_mm":"22.5","fits_thickness_mm":true})",
         [](const MaterialItem &m) {
             EXPECT_EQ(m.thicknessMm, std::nullopt) << "no decimal comma here";
             EXPECT_EQ(m.edgeWidthMm, 22.5);
             // A boolean is not taken for the number 1.
             EXPECT_EQ(m.fitsThicknessMm, std::nullopt);
         }},
        {R"({"manufacturer":" ","decor_code":"","color_family":" Beige "})",
         [](const MaterialItem &m) {
             // Blank and empty texts both become no value, so later code need not tell them apart.
             EXPECT_EQ(m.manufacturer, std::nullopt);
             EXPECT_EQ(m.decorCode, std::nullopt);
             EXPECT_EQ(m.colorFamily, "Beige");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        c.check(MaterialItem::fromJson(object(c.json)));
    }
}

TEST(MaterialItemTest, WritesWhatItRead)
{
    // The row leaves out the edge width and the fitted thickness, so the comparison also shows
    // that toJson writes no key for a measure without a value.
    const QJsonObject row = object(R"({"id":"M1","name":"White","kind":"board",
        "manufacturer":"Egger","decor_code":"W1000","thickness_mm":18.5,"sheet_width_mm":2800,
        "sheet_height_mm":2070,"color_family":"white","active":true})");
    EXPECT_EQ(MaterialItem::fromJson(row).toJson(), row);
}

TEST(MaterialItemTest, DerivedTexts)
{
    // Every optional field the texts below need is set, since the loop dereferences each result
    // without asking whether it holds one.
    MaterialItem item;
    item.name = "Premium White";
    item.decorCode = "W1000";
    item.thicknessMm = 18.0;
    item.sheetWidthMm = 2800;
    item.sheetHeightMm = 2070;
    item.fitsThicknessMm = 18;
    item.edgeWidthMm = 0.4;
    item.colorFamily = "Gray";
    const struct
    {
        const char *language;
        // In the order the loop builds them: title, thickness, sheet size, fitted thickness, edge
        // width, colour.
        QStringList texts;
    } cases[] = {
        // Each language's decimal sign and grouping.
        {"en",
         {"W1000 · Premium White", "18 mm", "2,800×2,070 mm", "fits 18 mm", "width 0.4 mm",
          "Grey"}},
        {"ru",
         {"W1000 · Premium White", "18 мм", "2\u00A0800×2\u00A0070 мм", "под 18 мм",
          "ширина 0,4 мм", "Серый"}},
        {"kk",
         {"W1000 · Premium White", "18 мм", "2\u00A0800×2\u00A0070 мм", "18 мм үшін", "ені 0,4 мм",
          "Сұр"}},
    };
    for (const auto &c : cases) {
        const auto l10n = lookupAppLocalizations(c.language);
        const QStringList texts{item.displayTitle(),
                                *item.formattedThickness(*l10n),
                                *item.formattedSheetDimensions(*l10n),
                                *item.formattedFitsThickness(*l10n),
                                *item.formattedEdgeWidth(*l10n),
                                *item.localizedColorFamily(*l10n)};
        EXPECT_EQ(texts, c.texts) << c.language;
    }
    const auto en = lookupAppLocalizations("en");
    // "Gray" above was translated; "beige" comes back just as it was written.
    item.colorFamily = "beige";
    EXPECT_EQ(item.localizedColorFamily(*en), "beige");
    // Half a sheet size gives no text at all. Below, an empty decor code leaves the title without
    // its separator.
    item.sheetHeightMm.reset();
    EXPECT_EQ(item.formattedSheetDimensions(*en), std::nullopt);
    item.decorCode = "";
    EXPECT_EQ(item.displayTitle(), "Premium White");
}

TEST(MaterialsRepositoryTest, FindsTheRowsOfEveryReplyShape)
{
    // The text between the two objects is no row and must be skipped, leaving A and B.
    const QJsonArray rows{QJsonObject{{"id", "A"}}, "x", QJsonObject{{"id", "B"}}};
    const struct
    {
        const char *name;
        QJsonObject reply;
        QStringList ids;
    } cases[] = {
        {"message list", {{"message", rows}}, {"A", "B"}},
        {"message map materials",
         {{"message", QJsonObject{{"materials", rows}, {"total", 2}}}},
         {"A", "B"}},
        {"data without message", {{"data", rows}}, {"A", "B"}},
        {"materials not a list", {{"message", QJsonObject{{"materials", 3}, {"data", rows}}}}, {}},
        {"message number", {{"message", 1}}, {}},
    };
    // The fourth case has a good list under "data", yet finds nothing: once "materials" is there,
    // a wrong type in it is not made up for by another key.
    for (const auto &c : cases) {
        QStringList ids;
        for (const MaterialItem &item : MaterialsRepository::pageOf(c.reply).rows)
            ids << item.id;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

// A typed measure may have a decimal comma and spaces between digits, unlike the comma refused in
// a server's row. It must be above zero and written plainly: "1e3" is refused though it is a
// number, and "1e400" is too large for a double.
TEST(MaterialCreateSheetTest, MeasureCheck)
{
    const struct
    {
        QString text;
        std::optional<double> number;
    } cases[] = {
        {"18,5", 18.5},          {" 2800 ", 2800.0},    {"2 800", 2800.0},
        {"0", std::nullopt},     {"-3", std::nullopt},  {"Infinity", std::nullopt},
        {"1e400", std::nullopt}, {"", std::nullopt},    {"abc", std::nullopt},
        {"1,2,3", std::nullopt}, {"1e3", std::nullopt},
    };
    const auto ru = lookupAppLocalizations("ru");
    for (const auto &c : cases)
        EXPECT_EQ(MaterialCreateSheet::measureOf(c.text, *ru).value(), c.number)
            << c.text.toStdString();
}

TEST(MaterialCardTest, ShowsTheKindsMeasures)
{
    const auto en = lookupAppLocalizations("en");
    // Collects the labels in the order the card shows them, so the comparisons below check order
    // as well as content.
    auto labels = [](const EntityRow &row) {
        QStringList texts;
        for (const EntityMeta &meta : row.meta)
            texts << meta.label;
        return texts;
    };
    // An edge's card shows its thickness and colour; the full sheet size in this row must not
    // appear.
    const EntityRow edge = materialCardRow(
        MaterialItem::fromJson(object(R"({"name":"ABS","kind":"edge","thickness_mm":2,
            "sheet_width_mm":2800,"sheet_height_mm":2070,"color_family":"wood"})")),
        *en);
    EXPECT_EQ(edge.statusLabel, "Edge");
    EXPECT_EQ(edge.statusIntent, StatusIntent::warning);
    EXPECT_EQ(labels(edge), (QStringList{"2 mm", "Wood"}));
    // No kind is given, so this also follows the default to a board's card. Its edge width must
    // not show either.
    const EntityRow board =
        materialCardRow(MaterialItem::fromJson(object(R"({"name":"LDSP","manufacturer":"Kronospan",
            "sheet_width_mm":2800,"edge_width_mm":22})")),
                        *en);
    EXPECT_EQ(board.statusLabel, "Board");
    EXPECT_EQ(board.statusIntent, StatusIntent::info);
    EXPECT_EQ(board.subtitle, "Kronospan");
    EXPECT_TRUE(labels(board).isEmpty()) << "a width alone is no dimensions";
}

} // namespace tavrik::test::material_item_test
