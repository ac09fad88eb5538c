/*
 * Holds list rows that are painted without widgets against EntityCard, the widget for the same
 * content, and checks their height, spoken text, painted area and tool tip. The height
 * entityRowHeight gives for a width becomes the height of the rectangle handed to paintEntityRow
 * and entityRowToolTip, so the three have to agree on one layout. Themes are installed in the
 * shared ThemeHost, so whatever is measured or painted afterwards follows the theme installed
 * last.
 */
#include "core/design/lists/entity_row_painter.h"

#include "core/design/cards/entity_card.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/wait_for.h"

#include <QImage>
#include <QLayout>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class EntityRowPainterTest : public test::ThemedTest
{
};

const QString longTitle = QStringLiteral(
    "Aigerim Nurlanovna Seitkaliyeva, kitchen and wardrobe for the new flat on Abay avenue "
    "with sliding doors");

// The phrase has 32 characters: 312 rounds give 9984, one more ends the loop at 10016, and
// trimming the last space leaves 10015.
QString longStatus()
{
    QString status;
    while (status.size() < 10000)
        status += QStringLiteral("Awaiting the second measurement ");
    return status.trimmed();
}

struct RowCase
{
    const char *name;
    EntityRow row;
};

// Tests pick cases by index: 1 is the row with chip, subtitle and metadata, 4 the label without an
// intent. Add new cases at the end, or move those indexes along.
std::vector<RowCase> rowCases()
{
    const QList<EntityMeta> meta{{0xF0D4, QStringLiteral("+7 701 555 1234")},
                                 {0xE8AF, QStringLiteral("Instagram")}};
    return {
        {"title alone", {QStringLiteral("Dana"), {}, {}, {}, StatusPlacement::header, {}}},
        {"header chip and meta",
         {QStringLiteral("Dana"), QStringLiteral("Tavrik LLP"), QStringLiteral("Qualified"),
          StatusIntent::info, StatusPlacement::header, meta}},
        {"long title beside a chip",
         {longTitle,
          longTitle,
          QStringLiteral("Converted"),
          StatusIntent::success,
          StatusPlacement::header,
          {}}},
        {"chip among the metadata",
         {longTitle,
          {},
          QStringLiteral("On Hold"),
          StatusIntent::warning,
          StatusPlacement::metadata,
          meta}},
        {"label without intent shows no chip",
         {QStringLiteral("Dana"),
          {},
          QStringLiteral("Qualified"),
          {},
          StatusPlacement::header,
          {}}},
        {"status as long as a record",
         {QStringLiteral("Dana"),
          {},
          longStatus(),
          StatusIntent::info,
          StatusPlacement::header,
          {}}},
        {"many metadata items wrap",
         {QStringLiteral("Dana"),
          QStringLiteral("Line one\nline two\nline three"),
          {},
          {},
          StatusPlacement::header,
          {{0xF0D4, QStringLiteral("+7 701 555 1234")},
           {0xE8AF, QStringLiteral("Recommendation of a previous customer")},
           {0xE8AF, QStringLiteral("Almaty")},
           {0xE8AF, longTitle}}}},
    };
}

// Copies field by field: a field added to EntityRow has to be added here too, or the card a row is
// compared with lacks that content.
EntityCard::Content cardContent(const EntityRow &row)
{
    EntityCard::Content content;
    content.title = row.title;
    content.subtitle = row.subtitle;
    content.statusLabel = row.statusLabel;
    content.statusIntent = row.statusIntent;
    content.statusPlacement = row.statusPlacement;
    content.meta = row.meta;
    return content;
}

// A painted row takes exactly the height the card of the same content takes, at every width
// and text scale, so a list of painted rows looks like a column of cards.
TEST_F(EntityRowPainterTest, RowsAreAsHighAsTheCardOfTheSameContent)
{
    for (const double scale : {1.0, 1.6}) {
        ThemeHost::instance().install(AppTheme::light(scale));
        for (const RowCase &c : rowCases()) {
            for (const int width : {260, 420, 900}) {
                // Built anew for each width and after the theme is installed, so it holds no size
                // from an earlier scale or width.
                EntityCard card(cardContent(c.row));
                // Asking the layout directly gives the height for a width without showing or
                // resizing the card.
                const int expected = card.layout()->totalHeightForWidth(width);
                EXPECT_EQ(entityRowHeight(c.row, width), expected)
                    << c.name << " at " << width << " px, scale " << scale;
            }
        }
    }
    // The loop leaves scale 1.6 installed, and the comparison below is meant for the default light
    // theme.
    ThemeHost::instance().install(AppTheme::light());
    const EntityRow wrapping{QStringLiteral("Aigerim Nurlanovna Seitkaliyeva"),
                             {},
                             {},
                             {},
                             StatusPlacement::header,
                             rowCases()[1].row.meta};
    // Row and card would also agree if both ignored the width. Here the same content has to grow
    // when 900 px shrink to 200.
    EXPECT_GT(entityRowHeight(wrapping, 200), entityRowHeight(wrapping, 900));
}

TEST_F(EntityRowPainterTest, ReadsTitleStatusSubtitleAndMetadata)
{
    const std::vector<RowCase> cases = rowCases();
    EXPECT_EQ(entityRowText(cases[1].row),
              QStringLiteral("Dana, Status: Qualified, Tavrik LLP, +7 701 555 1234, Instagram"));
    // Without an intent the label is left out of the spoken text as well, so only the title
    // remains.
    EXPECT_EQ(entityRowText(cases[4].row), QStringLiteral("Dana"));
}

TEST_F(EntityRowPainterTest, PaintsInsideItsRowOnly)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemeHost::instance().install(AppTheme::of(brightness));
        for (const RowCase &c : rowCases()) {
            const int height = entityRowHeight(c.row, 300);
            // The row lies 30 px from the left and right edges and 100 px from the top and bottom.
            // With 24 px left for the shadow, the last 76 lines of the image have to stay fully
            // transparent.
            QImage image(360, height + 200, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintEntityRow(painter, QRect(30, 100, 300, height), c.row, {});
            // The pixels are read next, so the painter has to let go of the image first.
            painter.end();
            // Below the card's shadow nothing is drawn: no text spills out of the row.
            for (int y = 100 + height + 24; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << c.name << " at " << x << "," << y;
        }
    }
}

// A status as long as a record keeps to its share of the row: the title beside it is painted
// whole, and the row's tool tip holds the whole status; a row shown whole has no tool tip.
TEST_F(EntityRowPainterTest, ALongStatusKeepsToItsShareAndIsWholeInTheToolTip)
{
    const EntityRow row{QStringLiteral("Dana"),  {}, longStatus(), StatusIntent::info,
                        StatusPlacement::header, {}};
    for (const int width : {300, 700}) {
        const QRect rect(0, 0, width, entityRowHeight(row, width));
        QWidget like;
        like.resize(rect.size());
        test::detail::PieceRecordingDevice device(like);
        {
            // The inner scope ends the painter before the recorded pieces are read, and before the
            // device it paints on is destroyed.
            QPainter painter(&device);
            paintEntityRow(painter, rect, row, {});
        }
        QStringList painted;
        for (const test::detail::PaintedPiece &piece : device.pieces())
            painted << piece.text;
        // The list is searched for a whole string, so a title cut short with an ellipsis would not
        // match.
        EXPECT_TRUE(painted.contains(QStringLiteral("Dana"))) << width;
        EXPECT_EQ(entityRowToolTip(row, rect), row.statusLabel) << width;
        EXPECT_EQ(entityRowToolTip(rowCases()[1].row, rect), QString()) << width;
    }
}

} // namespace
} // namespace tavrik
