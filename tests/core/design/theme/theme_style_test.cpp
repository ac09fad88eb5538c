#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"

#include "support/wait_for.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::theme_style_test {

// Counts the paint events a widget receives.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct SurfaceCase
{
    const char *surface;
    Brightness brightness;
    QColor (*colour)(const AppTheme &);
};

class ThemeStyleTest : public ThemedTest
{
};

// A small change inside a surface (a caret's blink, a row's hover, a frame of an entrance) is
// painted from that surface down: the window and what stands around the surface are not painted
// again. The surface still shows its colour, edge to edge, in both themes.
TEST_F(ThemeStyleTest, AChangeInsideASurfaceIsPaintedFromThatSurfaceDown)
{
    const SurfaceCase cases[] = {
        {"page", Brightness::light, [](const AppTheme &t) { return t.colors().surface; }},
        {"page", Brightness::dark, [](const AppTheme &t) { return t.colors().surface; }},
        {"card", Brightness::light, [](const AppTheme &t) { return t.components().cardFill; }},
        {"navigation", Brightness::dark,
         [](const AppTheme &t) { return t.components().navigationBackground; }},
    };
    for (const SurfaceCase &c : cases) {
        SCOPED_TRACE(std::string(c.surface) + (c.brightness == Brightness::dark ? " dark" : ""));
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto *beside = new QWidget;
        auto *surface = new QWidget;
        surface->setProperty(design::surface, QString::fromLatin1(c.surface));
        auto *column = new QHBoxLayout(surface);
        auto *text = new QLabel(QStringLiteral("Text"));
        column->addWidget(text);
        row->addWidget(beside);
        row->addWidget(surface);
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();

        PaintCount windowPaints(&window), besidePaints(&beside[0]), surfacePaints(surface),
            textPaints(text);
        text->update(QRect(2, 2, 2, 12));
        // The window would be painted in the same pass as the text, if at all.
        ASSERT_TRUE(waitUntil([&textPaints] { return textPaints.paints > 0; }));
        EXPECT_EQ(textPaints.paints, 1);
        EXPECT_EQ(windowPaints.paints, 0);
        EXPECT_EQ(besidePaints.paints, 0);

        const QPoint corner = surface->geometry().bottomRight() - QPoint(1, 1);
        EXPECT_EQ(window.grab().toImage().pixelColor(corner).rgb(),
                  c.colour(ThemeHost::current()).rgb());
        // Another theme fills it in its own colour.
        ThemeHost::instance().install(
            AppTheme::of(c.brightness == Brightness::dark ? Brightness::light : Brightness::dark));
        EXPECT_EQ(window.grab().toImage().pixelColor(corner).rgb(),
                  c.colour(ThemeHost::current()).rgb());
    }
}

} // namespace tavrik::test::theme_style_test
