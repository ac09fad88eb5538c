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

} // namespace tavrik::test::app_logo_test
