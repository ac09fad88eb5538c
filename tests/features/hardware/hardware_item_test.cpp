/*
 * Checks how hardware rows from the server become items, texts and cards. Loose JSON is read into
 * a HardwareItem, whose optional fields stay empty when a value is missing or cannot be
 * understood, and the item then yields its title and its localized texts. The card picks from
 * those texts by kind, so an empty field simply drops out of the row. The repository tests cover
 * the step before, finding the list of rows in replies of different shapes.
 */
#include "features/hardware/data/hardware_repository.h"
#include "features/hardware/domain/hardware_item.h"
#include "features/hardware/presentation/hardware_card.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::hardware_item_test {

QJsonObject object(const char *json)
{
    // Text that does not parse gives an empty object, not an error, so a typo in a test's JSON
    // shows up as an item with default values.
    return QJsonDocument::fromJson(json).object();
}

TEST(HardwareItemTest, ReadsLooseRows)
{
    const struct
    {
        const char *json;
        // Each case checks the fields its JSON is about and leaves the rest alone.
        std::function<void(const HardwareItem &)> check;
    } cases[] = {
        {R"({"name":" Blum 110 "})",
         [](const HardwareItem &i) {
             // Without an id the trimmed name serves as one.
             EXPECT_EQ(i.id, "Blum 110");
             EXPECT_EQ(i.name, "Blum 110");
             EXPECT_EQ(i.hardwareType, HardwareType::other);
             // A missing active means active, while a missing soft_close stays unknown.
             EXPECT_TRUE(i.active);
             EXPECT_EQ(i.softClose, std::nullopt);
         }},
        {R"({"id":7,"hardware_name":"Clip","hardware_type":" SHELF_SUPPORT "})",
         [](const HardwareItem &i) {
             // A numeric id becomes text, and hardware_name is read where name is absent.
             EXPECT_EQ(i.id, "7");
             EXPECT_EQ(i.name, "Clip");
             // Blanks around the word and its case do not matter, and the next case shows that the
             // underscore may be missing too.
             EXPECT_EQ(i.hardwareType, HardwareType::shelfSupport);
         }},
        {R"({"hardware_type":"ShelfSupport"})",
         [](const HardwareItem &i) { EXPECT_EQ(i.hardwareType, HardwareType::shelfSupport); }},
        {R"({"hardware_type":"drawer"})",
         [](const HardwareItem &i) { EXPECT_EQ(i.hardwareType, HardwareType::other); }},
        {R"({"overlay":"Full ","mounting_system":"GERMAN"})",
         [](const HardwareItem &i) {
             EXPECT_EQ(i.overlay, HingeOverlay::full);
             EXPECT_EQ(i.mountingSystem, MountingSystem::german);
         }},
        {R"({"overlay":"partial","mounting_system":"clip"})",
         [](const HardwareItem &i) {
             // An unknown overlay or mounting system is dropped, whereas an unknown hardware type
             // becomes other.
             EXPECT_EQ(i.overlay, std::nullopt);
             EXPECT_EQ(i.mountingSystem, std::nullopt);
         }},
        {R"({"soft_close":"Yes","active":"0"})",
         [](const HardwareItem &i) {
             // The two flags read texts differently: "Yes" is true for soft_close, but the last
             // flag case shows that "yes" does not make a row active.
             EXPECT_EQ(i.softClose, true);
             EXPECT_FALSE(i.active);
         }},
        {R"({"soft_close":0,"active":"TRUE"})",
         [](const HardwareItem &i) {
             EXPECT_EQ(i.softClose, false);
             EXPECT_TRUE(i.active);
         }},
        {R"({"soft_close":"maybe","active":"yes"})",
         [](const HardwareItem &i) {
             // A text that is neither yes nor no leaves soft_close unknown instead of false, which
             // matters because false has a text of its own, "No soft-close".
             EXPECT_EQ(i.softClose, std::nullopt);
             EXPECT_FALSE(i.active) << "only \"true\" and \"1\" are active texts";
         }},
        {R"({"cup_diameter_mm":"35","cup_depth_mm":11.5,"load_kg":"heavy","length_mm":[1],
             "hole_spacing_mm":"1e400","opening_angle_deg":" 110 "})",
         [](const HardwareItem &i) {
             // Numbers may arrive as text, with blanks around them. A word, a list and "1e400",
             // which is too large for a double, all give no value instead of zero or infinity.
             EXPECT_EQ(i.cupDiameterMm, 35.0);
             EXPECT_EQ(i.cupDepthMm, 11.5);
             EXPECT_EQ(i.loadKg, std::nullopt);
             EXPECT_EQ(i.lengthMm, std::nullopt);
             EXPECT_EQ(i.holeSpacingMm, std::nullopt);
             EXPECT_EQ(i.openingAngleDeg, 110.0);
         }},
        {R"({"brand":"  ","model":null,"colour":" Graphite "})",
         [](const HardwareItem &i) {
             // A blank text counts as absent, just like null.
             EXPECT_EQ(i.brand, std::nullopt);
             EXPECT_EQ(i.model, std::nullopt);
             EXPECT_EQ(i.colour, "Graphite");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        c.check(HardwareItem::fromJson(object(c.json)));
    }
}

TEST(HardwareItemTest, WritesWhatItRead)
{
    // The row is already in the form toJson writes: trimmed, with lower-case words and numbers as
    // numbers. The comparison also requires that absent fields such as length_mm are not written.
    // An active of false has to be written, since a row without it would read back as active.
    const QJsonObject row = object(R"({"id":"H1","name":"Hinge","hardware_type":"hinge",
        "brand":"Blum","overlay":"half","cup_diameter_mm":35,"mounting_system":"mini",
        "soft_close":true,"colour":"Nickel","active":false})");
    const HardwareItem item = HardwareItem::fromJson(row);
    EXPECT_EQ(item.toJson(), row);
    EXPECT_EQ(HardwareItem::fromJson(item.toJson()), item);
}

TEST(HardwareItemTest, TitlesWithBrandAndModel)
{
    // The separators depend on what is there: brand and model are joined by a blank, and the dot
    // appears only when at least one of them stands before the name.
    const struct
    {
        std::optional<QString> brand, model;
        QString title;
    } cases[] = {
        {"Blum", "Clip top", "Blum Clip top · Hinge"},
        {std::nullopt, "Clip top", "Clip top · Hinge"},
        {"Blum", std::nullopt, "Blum · Hinge"},
        {std::nullopt, std::nullopt, "Hinge"},
    };
    for (const auto &c : cases) {
        HardwareItem item;
        item.name = "Hinge";
        item.brand = c.brand;
        item.model = c.model;
        EXPECT_EQ(item.displayTitle(), c.title);
    }
    // The empty model is read as absent, so no stray blank is left between "Blum" and the dot.
    EXPECT_EQ(HardwareItem::fromJson(object(R"({"name":"Hinge","brand":"Blum","model":""})"))
                  .displayTitle(),
              "Blum · Hinge");
}

TEST(HardwareItemTest, DerivedTextsInEveryLanguage)
{
    // Whole and fractional numbers are mixed on purpose: 35.0 must print as "35", while 107.5 and
    // 11.5 show the decimal sign of the language.
    HardwareItem item;
    item.lengthMm = 450;
    item.loadKg = 35.0;
    item.holeSpacingMm = 128;
    item.openingAngleDeg = 107.5;
    item.cupDiameterMm = 35;
    item.cupDepthMm = 11.5;
    item.softClose = false;
    const struct
    {
        const char *language;
        QStringList texts;
    } cases[] = {
        {"en",
         {"450 mm", "up to 35 kg", "Hole spacing 128 mm", "107.5°", "Cup Ø35×11.5 mm",
          "No soft-close"}},
        // Russian and Kazakh write a decimal comma.
        {"ru",
         {"450 мм", "до 35 кг", "Межцентровое 128 мм", "107,5°", "Чашка Ø35×11,5 мм",
          "Без доводчика"}},
        {"kk",
         {"450 мм", "35 кг дейін", "Бекіту аралығы 128 мм", "107,5°", "Тостағанша Ø35×11,5 мм",
          "Жұмсақ жапқышсыз"}},
    };
    for (const auto &c : cases) {
        const auto l10n = lookupAppLocalizations(c.language);
        // Each formatter returns an optional, and dereferencing is valid here because every field
        // it needs was set above. The order matches the texts of the cases.
        const QStringList texts{
            *item.formattedLength(*l10n),      *item.formattedLoad(*l10n),
            *item.formattedHoleSpacing(*l10n), *item.formattedOpeningAngle(*l10n),
            *item.formattedCup(*l10n),         *item.formattedSoftClose(*l10n)};
        EXPECT_EQ(texts, c.texts) << c.language;
    }
    const auto en = lookupAppLocalizations("en");
    item.loadKg = 12.5;
    EXPECT_EQ(item.formattedLoad(*en), "up to 12.5 kg");
    EXPECT_EQ(item.formattedLoad(*lookupAppLocalizations("ru")), "до 12,5 кг");
    // Without the depth the text is the bare diameter, and the word for the cup goes as well.
    item.cupDepthMm.reset();
    EXPECT_EQ(item.formattedCup(*en), "Ø35 mm");
    item.cupDiameterMm.reset();
    item.cupDepthMm = 11.5;
    EXPECT_EQ(item.formattedCup(*en), std::nullopt) << "a depth alone says nothing";
    // A new item has soft_close unset, which gives no text, unlike the false used above.
    EXPECT_EQ(HardwareItem().formattedSoftClose(*en), std::nullopt);
}

TEST(HardwareItemTest, KindAndOverlayLabels)
{
    const auto ru = lookupAppLocalizations("ru");
    const auto kk = lookupAppLocalizations("kk");
    EXPECT_EQ(localizedKindChip(HardwareType::shelfSupport, *ru), "Полкодержатель");
    // This kind has no translation, so "other" appears in Russian too.
    EXPECT_EQ(localizedKindChip(HardwareType::other, *ru), "other");
    EXPECT_EQ(localizedLabel(HingeOverlay::half, *kk), "Жартылай жаппа");
    EXPECT_EQ(installationExplanation(HingeOverlay::inset, *ru), "Фасад утоплен внутрь корпуса");
    EXPECT_EQ(localizedLabel(MountingSystem::italian, *kk), "Италиялық (48 мм)");
}

TEST(HardwareRepositoryTest, FindsTheRowsOfEveryReplyShape)
{
    // The 5 in the middle is not an object. It must be skipped without ending the list, so that B
    // is still found.
    const QJsonArray rows{QJsonObject{{"id", "A"}}, 5, QJsonObject{{"id", "B"}}};
    const struct
    {
        const char *name;
        QJsonObject reply;
        QStringList ids;
    } cases[] = {
        {"message list", {{"message", rows}}, {"A", "B"}},
        {"message map hardware",
         {{"message", QJsonObject{{"hardware", rows}, {"total", 40}}}},
         {"A", "B"}},
        {"message map items", {{"message", QJsonObject{{"items", rows}}}}, {"A", "B"}},
        {"data without message", {{"data", rows}}, {"A", "B"}},
        {"null message", {{"message", QJsonValue::Null}, {"data", rows}}, {"A", "B"}},
        {"rows under another key", {{"message", QJsonObject{{"rows", rows}}}}, {}},
        {"hardware not a list", {{"message", QJsonObject{{"hardware", "x"}, {"items", rows}}}}, {}},
        {"message text", {{"message", "ok"}}, {}},
    };
    for (const auto &c : cases) {
        QStringList ids;
        for (const HardwareItem &item : HardwareRepository::pageOf(c.reply).rows)
            ids << item.id;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(HardwareCardTest, LaysOutByKind)
{
    const auto en = lookupAppLocalizations("en");
    // Collects the labels in card order, so the comparisons below check the order as well as the
    // choice.
    auto labels = [](const EntityRow &row) {
        QStringList texts;
        for (const EntityMeta &meta : row.meta)
            texts << meta.label;
        return texts;
    };
    // The row also holds a model and a length, which a hinge card leaves out of its labels. The
    // subtitle explains the overlay, and the cup reads "Ø35 mm" because no depth is given.
    const HardwareItem hinge = HardwareItem::fromJson(object(
        R"({"name":"Hinge","hardware_type":"hinge","model":"Clip","overlay":"inset",
            "opening_angle_deg":110,"cup_diameter_mm":35,"mounting_system":"austrian",
            "soft_close":1,"colour":"Nickel","length_mm":10})"));
    const EntityRow hingeRow = hardwareCardRow(hinge, *en);
    EXPECT_EQ(hingeRow.subtitle, "Door sits flush inside the cabinet");
    EXPECT_EQ(hingeRow.statusLabel, "Hinge");
    EXPECT_EQ(hingeRow.statusIntent, StatusIntent::info);
    EXPECT_EQ(labels(hingeRow),
              (QStringList{"Inset", "110°", "Ø35 mm", "Austrian (45 mm)", "Soft-close", "Nickel"}));
    // With no overlay to explain, the subtitle falls back to the model; the runner below, which
    // has a brand and no model, shows its brand.
    HardwareItem plainHinge = hinge;
    plainHinge.overlay.reset();
    EXPECT_EQ(hardwareCardRow(plainHinge, *en).subtitle, "Clip");

    // A runner shows length, load and soft close. Its hole spacing of 96 is left out, and a "no"
    // for soft close still earns a label.
    const HardwareItem runner = HardwareItem::fromJson(object(
        R"({"name":"Runner","hardware_type":"runner","brand":"Hettich","length_mm":500,
            "load_kg":30,"soft_close":"no","hole_spacing_mm":96})"));
    const EntityRow runnerRow = hardwareCardRow(runner, *en);
    EXPECT_EQ(runnerRow.subtitle, "Hettich");
    EXPECT_EQ(labels(runnerRow), (QStringList{"500 mm", "up to 30 kg", "No soft-close"}));

    // A handle is described by its hole spacing, so the length of 160 does not appear.
    const HardwareItem handle = HardwareItem::fromJson(
        object(R"({"name":"Bar","hardware_type":"handle","hole_spacing_mm":128,"length_mm":160})"));
    EXPECT_EQ(labels(hardwareCardRow(handle, *en)), (QStringList{"Hole spacing 128 mm"}));
    EXPECT_EQ(hardwareCardRow(handle, *en).statusIntent, StatusIntent::neutral);

    // "bolt" is not a known type, so the item becomes other. Its card leaves out soft close even
    // though the row says true.
    const HardwareItem other = HardwareItem::fromJson(object(
        R"({"name":"Bolt","hardware_type":"bolt","length_mm":40,"load_kg":5,"soft_close":true,
            "colour":"Zinc"})"));
    const EntityRow otherRow = hardwareCardRow(other, *en);
    EXPECT_EQ(otherRow.statusLabel, "other");
    EXPECT_EQ(labels(otherRow), (QStringList{"40 mm", "up to 5 kg", "Zinc"}));
}

} // namespace tavrik::test::hardware_item_test
