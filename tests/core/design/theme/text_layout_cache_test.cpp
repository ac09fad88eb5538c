#include "core/design/theme/text_layout_cache.h"

#include "core/design/theme/painted_text.h"
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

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

// A layout that counts how often it runs: how a test sees whether a text came from the cache.
int layOutCalls = 0;
QStringList countedLayOut(const QString &text, const QFont &, double, int)
{
    ++layOutCalls;
    return {text};
}

// A line drawn from the cache lands pixel for pixel where drawText puts it, when it is first
// shaped and when it is drawn again from the cache.
TEST_F(TextLayoutCacheTest, ALineFromTheCacheIsTheLineDrawTextDraws)
{
    const QStringList texts{QStringLiteral("Measure the kitchen at Abay avenue 12"),
                            QStringLiteral("Замер кухни, пр. Абая 12 — 3 шт."),
                            QStringLiteral("  spaced   out  "), QStringLiteral("Tab\tstop"),
                            QStringLiteral("שלום 12 kitchen")};
    TextLayoutCache &cache = TextLayoutCache::shared();
    cache.clear();
    int kept = 0;
    for (const QString &text : texts) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QImage expected = drawn(text, direction, false);
            for (int round = 0; round < 2; ++round)
                EXPECT_EQ(drawn(text, direction, true), expected)
                    << text.toStdString() << ", direction " << direction << ", round " << round;
            EXPECT_EQ(cache.size(), ++kept) << text.toStdString();
        }
    }
}

// A device that is not a picture (the text-fit check's recording, a printer) receives the text
// itself, also for a line already shaped for the screen.
TEST_F(TextLayoutCacheTest, ADeviceOtherThanAPictureReceivesTheText)
{
    const QString text = QStringLiteral("Замер кухни, пр. Абая 12");
    drawn(text, Qt::LeftToRight, true);
    QWidget like;
    test::detail::PieceRecordingDevice device(like);
    {
        QPainter painter(&device);
        painter.setFont(font());
        painter.setPen(Qt::black);
        drawTextLine(painter, QPointF(10, 30), text);
    }
    QStringList received;
    for (const test::detail::PaintedPiece &piece : device.pieces())
        received << piece.text;
    EXPECT_EQ(received.join(QString()), text);
}

// What a text's layout depends on (the text, the width, the font) changes: the cache gives what
// a layout from nothing gives.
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
        TextLayoutCache::shared().clear();
        clampedLines(longText, font(), 300, 2);
        elidedLine(longText, font(), 300);
        textAdvance(longText, font());
        const QStringList lines = clampedLines(change.text, change.font, change.width, 2);
        const QString elided = elidedLine(change.text, change.font, change.width);
        const double advance = textAdvance(change.text, change.font);
        TextLayoutCache::shared().clear();
        EXPECT_EQ(lines, clampedLines(change.text, change.font, change.width, 2)) << change.name;
        EXPECT_EQ(elided, elidedLine(change.text, change.font, change.width)) << change.name;
        EXPECT_EQ(advance, textAdvance(change.text, change.font)) << change.name;
    }
}

// However many texts pass through it, the cache keeps at most two generations; a text asked for
// again and again stays laid out, one left unasked for two generations is laid out again.
TEST_F(TextLayoutCacheTest, KeepsWhatIsAskedForAndForgetsTheRest)
{
    TextLayoutCache cache;
    const auto ask = [&cache](const QString &text) {
        return cache.lines(&countedLayOut, text, font(), 200, 2);
    };
    layOutCalls = 0;
    ask(QStringLiteral("dana@tavrik.kz"));
    ask(QStringLiteral("aigerim@tavrik.kz"));
    for (int i = 0; i < 3 * TextLayoutCache::generationSize; ++i) {
        ask(QStringLiteral("Task %1").arg(i));
        ask(QStringLiteral("dana@tavrik.kz"));
        EXPECT_LE(cache.size(), 2 * TextLayoutCache::generationSize);
    }
    EXPECT_EQ(layOutCalls, 2 + 3 * TextLayoutCache::generationSize);
    ask(QStringLiteral("aigerim@tavrik.kz"));
    EXPECT_EQ(layOutCalls, 3 + 3 * TextLayoutCache::generationSize);
}

} // namespace
} // namespace tavrik
