/*
 * Checks what MemoryRowPainter computes for a row without opening a window. The tests ask it for a
 * height, let it lay the parts out in a box, and compare the rectangles, ids and enabled flags.
 * Rows come from factRow(), and the painter's context brings the translations and a predicate
 * telling whether a fact is busy, which may be left empty.
 */
#include "core/design/design_fixture.h"
#include "features/memory/presentation/memory_row_painter.h"
#include "l10n/lookup_app_localizations.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class MemoryRowPainterTest : public test::ThemedTest
{
};

// The name and the source label are the same in each row made here, so two rows of one width and
// language differ in height only through the text.
MemoryRow factRow(const QString &text, bool confirmed)
{
    MemoryFact fact;
    fact.name = QStringLiteral("m1");
    fact.text = text;
    fact.confirmed = confirmed;
    fact.sourceLabel = QStringLiteral("Telegram conversation of 12 March with the shop manager");
    return {MemoryRow::Kind::fact, MemoryScope::user, fact, {}};
}

// In every language and from a narrow window to a wide one, a fact's buttons lie inside the
// height measured for it, side by side without touching, and a longer text makes it taller.
TEST_F(MemoryRowPainterTest, TheButtonsFitTheMeasuredRowInEveryLanguageAndWidth)
{
    const QString longText =
        QStringLiteral("Orders of kitchen fronts above 12 m² always go through "
                       "the second CNC line and are checked by the shop "
                       "manager before edge banding, then packed and labelled "
                       "for the evening delivery to the customer's site");
    for (const char *language : {"en", "kk", "ru"}) {
        const MemoryRowPainter painter({lookupAppLocalizations(language), {}});
        for (const int width : {300, 636, 1216}) {
            const MemoryRow shortRow = factRow(QStringLiteral("Likes short answers"), false);
            const MemoryRow longRow = factRow(longText, false);
            const int shortHeight = painter.height(shortRow, width);
            const int longHeight = painter.height(longRow, width);
            EXPECT_GT(longHeight, shortHeight) << language << " " << width;
            // The box starts at (16, 40), not at the origin, so parts placed without the box's
            // offset would not go unnoticed.
            const QRect box(16, 40, width, longHeight);
            const QList<RowPart> parts = painter.parts(longRow, box);
            ASSERT_EQ(parts.size(), 2);
            for (const RowPart &part : parts)
                EXPECT_TRUE(box.contains(part.rect)) << language << " " << width;
            EXPECT_FALSE(parts[0].rect.intersects(parts[1].rect)) << language << " " << width;
            EXPECT_EQ(MemoryRowPainter::partAt(longRow, 0), MemoryRowPainter::Part::confirm);
            EXPECT_EQ(MemoryRowPainter::partAt(longRow, 1), MemoryRowPainter::Part::menu);
        }
    }
}

TEST_F(MemoryRowPainterTest, AConfirmedOrBusyFactHasOnlyItsMenuOrNothingToPress)
{
    bool busy = false;
    // The predicate captures busy by reference: setting the flag later changes what this same
    // painter answers.
    const MemoryRowPainter painter(
        {lookupAppLocalizations("en"), [&busy](const QString &) { return busy; }});
    const MemoryRow confirmed = factRow(QStringLiteral("Closes at 18:00"), true);
    const QList<RowPart> parts = painter.parts(confirmed, QRect(0, 0, 600, 200));
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].id, int(MemoryRowPainter::Part::menu));
    // The index counts the parts a row has, not the values of Part: without Confirm, index 0 is
    // the menu.
    EXPECT_EQ(MemoryRowPainter::partAt(confirmed, 0), MemoryRowPainter::Part::menu);
    busy = true;
    // A busy row keeps its parts but disables them.
    for (const RowPart &part : painter.parts(factRow(QStringLiteral("x"), false), {0, 0, 600, 200}))
        EXPECT_FALSE(part.enabled);
    const MemoryRow heading{
        MemoryRow::Kind::heading, MemoryScope::user, {}, QStringLiteral("About me")};
    EXPECT_TRUE(painter.parts(heading, QRect(0, 0, 600, 40)).isEmpty());
}

// The sizes every row shares are kept between rows, but not past a change of the text scale.
TEST_F(MemoryRowPainterTest, ALargerTextScaleWidensTheButtonAndHeightensTheRow)
{
    const MemoryRowPainter painter({lookupAppLocalizations("ru"), {}});
    const MemoryRow row = factRow(QStringLiteral("Likes short answers"), false);
    const QRect box(0, 0, 600, 400);
    const int height = painter.height(row, 600);
    const int confirm = painter.parts(row, box).at(0).rect.width();
    // The painter has already measured at the old scale, so sizes kept from those calls would make
    // both comparisons below fail.
    ThemeHost::instance().install(AppTheme::light(1.5));
    EXPECT_GT(painter.height(row, 600), height);
    EXPECT_GT(painter.parts(row, box).at(0).rect.width(), confirm);
}

} // namespace
} // namespace tavrik
