#include "core/design/theme/text_layout_cache.h"

#include "core/design/theme/painted_text.h"
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class TextLayoutCacheTest : public test::ThemedTest
{
protected:
    static QFont font() { return ThemeHost::current().font(TextRole::titleMedium); }

    // The line drawn at a point off the pixel grid, by drawText or by drawTextLine.
    static QImage drawn(const QString &text, Qt::LayoutDirection direction, bool throughLine)
    {
        QImage image(420, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        painter.setFont(font());
        painter.setPen(Qt::black);
        const QPointF baseline(10.3, 30.6);
        if (throughLine)
            drawTextLine(painter, baseline, text);
        else
            painter.drawText(baseline, text);
        return image;
    }
};

const QString longText = QStringLiteral(
    "Cut the panels of order SO-2024-15 and hand them over to edge banding before the end");

// A line drawn from a row's cache lands pixel for pixel where drawText puts it, when it is first
// shaped and when it is drawn again from the cache.
TEST_F(TextLayoutCacheTest, ALineFromTheCacheIsTheLineDrawTextDraws)
{
    const QStringList texts{QStringLiteral("Measure the kitchen at Abay avenue 12"),
                            QStringLiteral("Замер кухни, пр. Абая 12 — 3 шт."),
                            QStringLiteral("  spaced   out  "), QStringLiteral("Tab\tstop"),
                            QStringLiteral("שלום 12 kitchen")};
    for (const QString &text : texts) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QImage expected = drawn(text, direction, false);
            TextLayoutCache cache;
            for (int round = 0; round < 2; ++round) {
                const TextLayoutCache::Pass pass(cache);
                EXPECT_EQ(drawn(text, direction, true), expected)
                    << text.toStdString() << ", direction " << direction << ", round " << round;
            }
            EXPECT_EQ(cache.size(), 1);
        }
    }
}

// What a row's text depends on (the text, the width, the font) changes between two paints:
// the second gives what a layout from nothing gives.
TEST_F(TextLayoutCacheTest, AChangeOfTextWidthOrFontLaysOutAgain)
{
    QFont larger = font();
    larger.setPixelSize(font().pixelSize() * 2);
    struct Change
    {
        const char *name;
        QString text;
        int width;
        QFont font;
    };
    const std::vector<Change> changes{{"text", longText.left(40), 300, font()},
                                      {"width", longText, 180, font()},
                                      {"font", longText, 300, larger}};
    for (const Change &change : changes) {
        TextLayoutCache cache;
        {
            const TextLayoutCache::Pass pass(cache);
            clampedLines(longText, font(), 300, 2);
            elidedLine(longText, font(), 300);
            textAdvance(longText, font());
        }
        const TextLayoutCache::Pass pass(cache);
        const QStringList lines = clampedLines(change.text, change.font, change.width, 2);
        const QString elided = elidedLine(change.text, change.font, change.width);
        const double advance = textAdvance(change.text, change.font);
        {
            TextLayoutCache fresh;
            const TextLayoutCache::Pass freshPass(fresh);
            EXPECT_EQ(lines, clampedLines(change.text, change.font, change.width, 2))
                << change.name;
            EXPECT_EQ(elided, elidedLine(change.text, change.font, change.width)) << change.name;
            EXPECT_EQ(advance, textAdvance(change.text, change.font)) << change.name;
        }
    }
}

// A row keeps only what its last pass asked for: a row whose text changes on every paint never
// piles up layouts, and a text asked for twice in one pass is laid out once.
TEST_F(TextLayoutCacheTest, KeepsOnlyWhatTheLastPassAskedFor)
{
    TextLayoutCache cache;
    for (int i = 0; i < 30; ++i) {
        const TextLayoutCache::Pass pass(cache);
        clampedLines(QStringLiteral("Task %1").arg(i), font(), 200, 2);
        elidedLine(QStringLiteral("dana@tavrik.kz"), font(), 80);
        elidedLine(QStringLiteral("dana@tavrik.kz"), font(), 80);
    }
    EXPECT_EQ(cache.size(), 2);
}

} // namespace
} // namespace tavrik
