#include "core/design/controls/app_logo.h"

#include "core/design/design_fixture.h"

#include "support/heap_in_use.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tavrik::test::app_logo_test {

class AppLogoTest : public ThemedTest
{
};

struct LogoCase
{
    const char *name;
    LogoLayout layout;
    double size;
    // The brand image's own pixels, decoded whole.
    QSize imagePixels;
};

// A logo keeps only the picture it draws: the brand images (1298 × 386 and 452 × 591 pixels) are
// decoded at the drawn size and not kept whole, for as long as the logo stands on screen.
TEST_F(AppLogoTest, KeepsNoPictureLargerThanItIsDrawn)
{
    const LogoCase cases[] = {
        {"lockup", LogoLayout::lockup, 208, QSize(1298, 386)},
        {"mark", LogoLayout::mark, 132, QSize(452, 591)},
    };
    for (const LogoCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(400, 300);
        window.show();
        window.repaint();
        QApplication::processEvents();

        const qint64 before = qint64(heapInUse());
        auto *logo = new AppLogo(c.layout, c.size, QColor(Qt::white), &window);
        logo->resize(logo->sizeHint());
        logo->show();
        logo->repaint();
        const qint64 kept = qint64(heapInUse()) - before;

        const QSizeF drawn = QSizeF(logo->size()) * logo->devicePixelRatioF();
        const double drawnBytes = drawn.width() * drawn.height() * 4;
        const double wholeBytes = double(c.imagePixels.width()) * c.imagePixels.height() * 4;
        ASSERT_GT(wholeBytes, 8 * drawnBytes);
        // The tinted picture, and a little for the widget itself.
        EXPECT_LT(double(kept), drawnBytes + 64 * 1024) << kept << " bytes kept";
        // It is drawn, in its colour.
        const QImage shown = logo->grab().toImage();
        bool coloured = false;
        for (int y = 0; y < shown.height() && !coloured; ++y)
            for (int x = 0; x < shown.width() && !coloured; ++x)
                coloured = shown.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_TRUE(coloured);
    }
}

// Logos of one kind, size and colour share one decoded picture: a second one (the chat's mark on
// a new chat) decodes nothing and keeps no picture of its own; one in another colour is drawn in
// its own colour, not the first one's.
TEST_F(AppLogoTest, LogosOfOneKindSizeAndColourShareOnePicture)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.repaint();
    QApplication::processEvents();
    const auto paintedLogo = [&window](const QColor &colour) {
        auto *logo = new AppLogo(LogoLayout::mark, 120, colour, &window);
        logo->resize(logo->sizeHint());
        logo->show();
        logo->repaint();
        return logo;
    };
    AppLogo *first = paintedLogo(QColor(0x12, 0x34, 0x56));
    const QSizeF drawn = QSizeF(first->size()) * first->devicePixelRatioF();
    const double drawnBytes = drawn.width() * drawn.height() * 4;

    const qint64 before = qint64(heapInUse());
    AppLogo *second = paintedLogo(QColor(0x12, 0x34, 0x56));
    EXPECT_LT(double(qint64(heapInUse()) - before), drawnBytes / 4);
    EXPECT_EQ(second->grab().toImage(), first->grab().toImage());

    const auto hasColour = [](const QImage &image, const QColor &colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    AppLogo *other = paintedLogo(QColor(0xAB, 0xCD, 0xEF));
    const QImage otherShown = other->grab().toImage();
    EXPECT_TRUE(hasColour(otherShown, QColor(0xAB, 0xCD, 0xEF)));
    EXPECT_FALSE(hasColour(otherShown, QColor(0x12, 0x34, 0x56)));
}

} // namespace tavrik::test::app_logo_test
