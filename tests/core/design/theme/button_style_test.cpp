/*
 * Checks how the design theme draws and sizes push buttons, segments and tool buttons by rendering
 * real widgets into pictures and reading single pixels. The colour tests share one path: a theme
 * is installed, a widget is built with its variant and surface properties, polished, put into a
 * state, sized to its hint and rendered. Expected colours are painted onto a picture of the same
 * format, so both sides round alike and most comparisons can be exact. Polishing comes after the
 * properties are set and before sizes or pixels are read. Other tests cover focus frames, menu
 * arrows and minimum sizes.
 */
#include "core/design/controls/icon_button.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/theme/button_look.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/surface_colors.h"

#include "core/design/design_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace tavrik::test::button_style_test {

// The widget alone on a transparent picture (premultiplied, as the screen's, so that
// translucent text keeps its colour).
QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the window background out of the picture, so
    // a pixel the widget leaves alone stays at alpha 0 and can be compared with
    // paintedOver({none}).
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// What a pixel shows where these colours are painted one over the other on such a picture.
QRgb paintedOver(std::initializer_list<QColor> layers)
{
    // The layers go through the same 8-bit premultiplied storage as render(). A translucent colour
    // loses precision there, so comparing a shot with the plain QColor could fail by a step or two
    // where this value matches exactly.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Layers are blended in list order, the first at the bottom: {fill, ink} gives the ink on top
    // of the fill.
    for (const QColor &layer : layers)
        painter.fillRect(0, 0, 1, 1, layer);
    painter.end();
    return image.pixel(0, 0);
}

// Compares each channel on its own, alpha included, so an untouched pixel does not pass for opaque
// black. With a tolerance of 3, a red of 120 matches 123 but not 124.
bool near(QRgb a, QRgb b)
{
    constexpr int tolerance = 3;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAbs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Looks for one matching pixel anywhere and stops at the first. Glyph edges are blended with the
// fill, so only a pixel a stroke covers almost whole can match; that is why this uses near() and
// not equality.
bool shows(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y), colour))
                return true;
    return false;
}

const char *nameOf(ButtonState state)
{
    switch (state) {
    case ButtonState::normal:
        return "normal";
    case ButtonState::hover:
        return "hover";
    case ButtonState::pressed:
        return "pressed";
    case ButtonState::disabled:
        return "disabled";
    case ButtonState::checked:
        return "checked";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when an enumerator is added and left out here.
    return "?";
}

// Sets by hand the flags a style option is filled from, so no real pointer or click is needed. The
// normal state changes nothing, and no state is ever undone, so each call needs a fresh button.
void putIn(QAbstractButton &button, ButtonState state)
{
    if (state == ButtonState::hover)
        button.setAttribute(Qt::WA_UnderMouse);
    // A real press happens under the pointer, so pressed carries the hover flag too, and the style
    // has to let pressed win over hover. setDown() changes the look without emitting pressed() or
    // clicked().
    if (state == ButtonState::pressed) {
        button.setAttribute(Qt::WA_UnderMouse);
        button.setDown(true);
    }
    if (state == ButtonState::disabled)
        button.setEnabled(false);
    if (state == ButtonState::checked) {
        button.setAttribute(
            Qt::WA_UnderMouse); // a chosen segment shows as chosen under the pointer
        // setChecked() is ignored on a button that is not checkable, so this has to come first.
        button.setCheckable(true);
        button.setChecked(true);
    }
}

// Painting this over another colour changes nothing, so a look without a fill or a border can
// still be passed through paintedOver() like any other.
const QColor none = Qt::transparent;

QColor faded(const QColor &c, double opacity)
{
    return color::withOpacity(c, opacity);
}

// The colours as separate layers. Border and ink lie over the fill, which may itself be
// translucent, so the tests blend them with paintedOver() before comparing.
struct Look
{
    QColor fill, ink, border;
};

struct LookCase
{
    const char *variant;
    ButtonState state;
    // A function of the scheme and not a fixed colour, so one row serves the light, dark and brand
    // places alike.
    std::function<Look(const ColorScheme &)> look;
};

// Every variant in every state, as the theme's buttons have always looked.
// clang-format off
const LookCase lookCases[] = {
    {"filled", ButtonState::normal, [](const ColorScheme &c) -> Look { return {c.primary, c.onPrimary, none}; }},
    {"filled", ButtonState::hover, [](const ColorScheme &c) -> Look { return {color::over(c.primary, c.onPrimary, 0.08), c.onPrimary, none}; }},
    {"filled", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {color::over(c.primary, c.onPrimary, 0.10), c.onPrimary, none}; }},
    {"filled", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {faded(c.onSurface, 0.12), faded(c.onSurface, 0.38), none}; }},
    {"tonal", ButtonState::normal, [](const ColorScheme &c) -> Look { return {c.secondaryContainer, c.onSecondaryContainer, none}; }},
    {"tonal", ButtonState::hover, [](const ColorScheme &c) -> Look { return {color::over(c.secondaryContainer, c.onSecondaryContainer, 0.08), c.onSecondaryContainer, none}; }},
    {"tonal", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {color::over(c.secondaryContainer, c.onSecondaryContainer, 0.10), c.onSecondaryContainer, none}; }},
    {"tonal", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {faded(c.onSurface, 0.12), faded(c.onSurface, 0.38), none}; }},
    {"danger", ButtonState::normal, [](const ColorScheme &c) -> Look { return {c.error, c.onError, none}; }},
    {"danger", ButtonState::hover, [](const ColorScheme &c) -> Look { return {color::over(c.error, c.onError, 0.08), c.onError, none}; }},
    {"danger", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {color::over(c.error, c.onError, 0.10), c.onError, none}; }},
    {"danger", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {faded(c.onSurface, 0.12), faded(c.onSurface, 0.38), none}; }},
    {"outlined", ButtonState::normal, [](const ColorScheme &c) -> Look { return {none, c.primary, c.outline}; }},
    {"outlined", ButtonState::hover, [](const ColorScheme &c) -> Look { return {faded(c.primary, 0.08), c.primary, c.outline}; }},
    {"outlined", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {faded(c.primary, 0.10), c.primary, c.outline}; }},
    {"outlined", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {none, faded(c.onSurface, 0.38), faded(c.onSurface, 0.12)}; }},
    {"dangerOutlined", ButtonState::normal, [](const ColorScheme &c) -> Look { return {none, c.error, c.outline}; }},
    {"dangerOutlined", ButtonState::hover, [](const ColorScheme &c) -> Look { return {faded(c.error, 0.08), c.error, c.outline}; }},
    {"dangerOutlined", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {none, faded(c.onSurface, 0.38), faded(c.onSurface, 0.12)}; }},
    {"text", ButtonState::normal, [](const ColorScheme &c) -> Look { return {none, c.primary, none}; }},
    {"text", ButtonState::hover, [](const ColorScheme &c) -> Look { return {faded(c.primary, 0.08), c.primary, none}; }},
    {"text", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {faded(c.primary, 0.10), c.primary, none}; }},
    {"text", ButtonState::disabled, [](const ColorScheme &c) -> Look { return {none, faded(c.onSurface, 0.38), none}; }},
    {"inverse", ButtonState::normal, [](const ColorScheme &c) -> Look { return {none, c.inversePrimary, none}; }},
    {"inverse", ButtonState::hover, [](const ColorScheme &c) -> Look { return {faded(c.inversePrimary, 0.10), c.inversePrimary, none}; }},
    {"inverse", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {faded(c.inversePrimary, 0.10), c.inversePrimary, none}; }},
    {"segment", ButtonState::normal, [](const ColorScheme &c) -> Look { return {none, c.onSurface, c.outline}; }},
    {"segment", ButtonState::hover, [](const ColorScheme &c) -> Look { return {faded(c.onSurface, 0.08), c.onSurface, c.outline}; }},
    {"segment", ButtonState::pressed, [](const ColorScheme &c) -> Look { return {faded(c.onSurface, 0.08), c.onSurface, c.outline}; }},
    {"segment", ButtonState::checked, [](const ColorScheme &c) -> Look { return {c.secondaryContainer, c.onSecondaryContainer, c.outline}; }},
};
// clang-format on

struct Where
{
    // The theme installed while the buttons are built; it differs from the colours expected of
    // them in the brand place.
    Brightness brightness;
    bool onBrand;
    Brightness colours; // the scheme the buttons there take their colours from
};

class ButtonStyleTest : public ThemedTest
{
};

// Each variant in each state shows its fill edge to edge, its border on its first row and its
// label in its ink; on the brand surface, which is dark in both themes, in the dark colours.
TEST_F(ButtonStyleTest, EachVariantAndStateShowsItsFillBorderAndInk)
{
    // The third place is the telling one: the light theme is installed, yet the buttons must take
    // the dark scheme. The 30 rows over 3 places, less the 3 inverse rows skipped on brand, make
    // 87 checked looks.
    const Where places[] = {{Brightness::light, false, Brightness::light},
                            {Brightness::dark, false, Brightness::dark},
                            {Brightness::light, true, Brightness::dark}};
    for (const Where &where : places) {
        ThemeHost::instance().install(AppTheme::of(where.brightness));
        for (const LookCase &c : lookCases) {
            if (where.onBrand && QLatin1String(c.variant) == QLatin1String("inverse"))
                continue; // an inverse button stands on the inverse surface only
            SCOPED_TRACE(std::string(c.variant) + " " + nameOf(c.state) +
                         (where.brightness == Brightness::dark ? " dark" : " light") +
                         (where.onBrand ? " on brand" : ""));
            // A new surface for each row: it owns the button through its layout, so both go at the
            // end of the pass and no hover, down or disabled flag reaches the next row.
            QWidget surface;
            if (where.onBrand)
                surface.setProperty(design::surface, QStringLiteral("brand"));
            auto *button = new QPushButton(QStringLiteral("Сохранить"));
            button->setProperty(design::buttonVariant, QString::fromLatin1(c.variant));
            // Set on every variant so that one path builds all rows; a middle segment has
            // neighbours on both sides.
            button->setProperty(design::segmentPosition, QStringLiteral("middle"));
            (new QVBoxLayout(&surface))->addWidget(button);
            // Nothing is shown here, so no show event polishes these widgets. It is done by hand
            // once the properties are in place, and before the size hint is taken.
            surface.ensurePolished();
            button->ensurePolished();
            putIn(*button, c.state);
            // The surface is never shown, so the button is given its size directly and does not
            // wait for the layout.
            button->resize(button->sizeHint());
            const Look look = c.look(colorsOf(where.colours));

            const QImage shot = render(*button);
            const int middle = shot.height() / 2;
            // Four pixels in is past a 1 px border and short of the label, whose room is at least
            // 12 px; half the height keeps clear of the corners. Only the fill can show here.
            EXPECT_EQ(shot.pixel(4, middle), paintedOver({look.fill}));
            // The middle of the first row is away from the corners. A variant without a border
            // must show its plain fill here, which proves that the fill reaches the edge.
            EXPECT_EQ(shot.pixel(shot.width() / 2, 0), paintedOver({look.fill, look.border}));
            EXPECT_TRUE(shows(shot, paintedOver({look.fill, look.ink}))) << "the label's ink";
        }
    }
}

struct SizeCase
{
    const char *variant;
    int padding; // each side, border included
};

// A button is as wide as its label and its room on both sides, however short the label (no
// minimum width), 48 px high, and no layout squeezes it; its label is in the label font.
TEST_F(ButtonStyleTest, AButtonIsItsLabelAndItsRoomWideAndFortyEightHigh)
{
    // Outlined has 25 where filled has 24, because its 1 px border counts as room. A label 50 px
    // wide makes a filled button 98 px wide, an outlined one 100 and a text one 74.
    const SizeCase cases[] = {{"filled", 24},   {"tonal", 24}, {"danger", 24},
                              {"outlined", 25}, {"text", 12},  {"inverse", 12}};
    const QFont label = ThemeHost::current().font(TextRole::labelLarge);
    for (const SizeCase &c : cases) {
        for (const QString &text : {QStringLiteral("OK"), QStringLiteral("Сохранить изменения")}) {
            SCOPED_TRACE(std::string(c.variant) + " " + text.toStdString());
            QWidget parent;
            auto *button = new QPushButton(text);
            button->setProperty(design::buttonVariant, QString::fromLatin1(c.variant));
            (new QVBoxLayout(&parent))->addWidget(button);
            // The font and the padding are only settled once the button is polished, so this comes
            // before either is read.
            parent.ensurePolished();
            button->ensurePolished();
            EXPECT_EQ(button->font().pixelSize(), label.pixelSize());
            EXPECT_EQ(button->font().weight(), label.weight());
            // Measured with the theme's font and not the button's, so a button left in another
            // font fails on its width as well. TextShowMnemonic treats an ampersand as a shortcut
            // mark, as a button's label does.
            const int textWidth = QFontMetrics(label).size(Qt::TextShowMnemonic, text).width();
            EXPECT_EQ(button->sizeHint(), QSize(textWidth + 2 * c.padding, 48));
            // Layouts do not go below the minimum hint, so equal hints mean that a tight layout
            // cannot squeeze the label.
            EXPECT_EQ(button->minimumSizeHint(), button->sizeHint());
        }
    }
}

// The focus ring shows a button's focus: a push button draws no frame of its own for it, and
// the style draws none for any other kind of button.
TEST_F(ButtonStyleTest, AFocusedButtonDrawsNoFocusFrame)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Сохранить"), &window);
    button->resize(button->sizeHint());
    window.resize(300, 100);
    window.show();
    // A widget has the focus only in the active window, so unlike the tests above this one shows
    // its window and handles the events.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    const QImage unfocused = render(*button);
    // As when the focus came by the keyboard, the only focus a frame would be drawn for.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Stops here if the focus did not arrive: two pictures of an unfocused button would be equal
    // and prove nothing.
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(render(*button), unfocused);

    QRadioButton radio(QStringLiteral("Сохранить"));
    QCheckBox check(QStringLiteral("Сохранить"));
    QToolButton tool;
    // These are never shown or focused. The style is asked directly for the focus frame, with the
    // widget passed along so that it can tell which kind of button it is for.
    for (QAbstractButton *other : std::initializer_list<QAbstractButton *>{&radio, &check, &tool}) {
        SCOPED_TRACE(other->metaObject()->className());
        QStyleOptionFocusRect frame;
        frame.initFrom(other);
        frame.rect = QRect(0, 0, 40, 40);
        // initFrom() copies the state of an unfocused widget, so the focus flags are added
        // afterwards; before it they would be overwritten.
        frame.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QImage shot(40, 40, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        QPainter painter(&shot);
        other->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, other);
        painter.end();
        QImage blank(shot.size(), shot.format());
        blank.fill(Qt::transparent);
        EXPECT_EQ(shot, blank);
    }
}

// A button that shows something of its own before its label (a spinner) asks for that room in
// place of the usual one: it widens by the difference and its label moves right by as much.
TEST_F(ButtonStyleTest, ARoomBeforeTheLabelWidensTheButtonAndMovesTheLabel)
{
    // Finds the x of the first column that differs from the fill, which is sampled near the left
    // edge at half height. The top and bottom rows are left out so that the button's edges do not
    // count as ink: at 48 px high, rows 9 to 39 are searched. Returns -1 when nothing differs; if
    // both buttons did so, the comparison below would still fail, since it expects a shift.
    auto leftmostInk = [](QPushButton &button) {
        button.resize(button.sizeHint());
        const QImage shot = render(button);
        const QRgb fill = shot.pixel(2, shot.height() / 2);
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixel(x, y) != fill && y > 8 && y < shot.height() - 8)
                    return x;
        return -1;
    };
    QPushButton plain(QStringLiteral("Проверить"));
    QPushButton roomy(QStringLiteral("Проверить"));
    constexpr int room = 60;
    roomy.setProperty(design::buttonLeadingRoom, room);
    // The variant is set before the first sizeHint(), which polishes a push button.
    for (QPushButton *button : {&plain, &roomy})
        button->setProperty(design::buttonVariant, QStringLiteral("tonal"));
    // The asked room replaces the 24 px a tonal button has on its left and is not added to it: 60
    // - 24 = 36 px wider, with the label 36 px further right.
    const int wider = room - 24;
    EXPECT_EQ(roomy.sizeHint().width(), plain.sizeHint().width() + wider);
    EXPECT_EQ(leftmostInk(roomy), leftmostInk(plain) + wider);
}

// A segmented choice is one outlined pill 40 px high: round at its ends, square between its
// segments, one line between two segments, the chosen one filled.
TEST_F(ButtonStyleTest, ASegmentedChoiceIsOnePillWithOneLineBetweenSegments)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        ThemeHost::instance().install(AppTheme::of(brightness));
        const ColorScheme &c = ThemeHost::current().colors();
        // The chosen segment is the middle one, so the lines on both its sides can be checked
        // against unchosen neighbours.
        SegmentedChoice choice({{QStringLiteral("a"), QStringLiteral("Материалы"), std::nullopt},
                                {QStringLiteral("b"), QStringLiteral("Изделия"), std::nullopt},
                                {QStringLiteral("c"), QStringLiteral("Всё"), std::nullopt}},
                               QStringLiteral("b"));
        choice.resize(choice.sizeHint());
        QApplication::processEvents();
        EXPECT_EQ(choice.height(), 40);
        const QImage shot = render(choice);
        const int middle = shot.height() / 2;
        const QRgb line = paintedOver({c.outline});
        EXPECT_EQ(shot.pixel(0, 0), paintedOver({none})) << "a round left end";
        EXPECT_EQ(shot.pixel(shot.width() - 1, 0), paintedOver({none})) << "a round right end";
        // Read after rendering, so that it matches the segments as drawn. With left 100 and width
        // 80, the checks below expect a line at x 99, fill at 100, a line at 179 and an empty
        // segment from 180.
        const QRect chosen = choice.button(QStringLiteral("b"))->geometry();
        EXPECT_EQ(shot.pixel(chosen.left() / 2, 0), line) << "along the top";
        // Each line is the last column of the segment to its left. If the chosen segment drew a
        // left border as well, the next check would find a line where it expects the fill.
        EXPECT_EQ(shot.pixel(chosen.left() - 1, middle), line) << "the line before the chosen one";
        EXPECT_EQ(shot.pixel(chosen.left(), middle), paintedOver({c.secondaryContainer}))
            << "one line, not two";
        // The outline runs through the first column of the top row, so the chosen segment has no
        // rounded corner there.
        EXPECT_EQ(shot.pixel(chosen.left(), 0), line);
        // QRect::right() is left + width - 1, the last column inside the segment, so this is the
        // chosen segment's own closing line.
        EXPECT_EQ(shot.pixel(chosen.right(), middle), line);
        EXPECT_EQ(shot.pixel(chosen.right() + 1, middle), paintedOver({none}));
    }
}

struct ToolCase
{
    ButtonState state;
    Brightness brightness;
    bool onBrand;
    double overlay; // opacity of the colours' onSurface over the button; 0 for none
    // The scheme the overlay's onSurface is taken from; dark on the brand surface even under the
    // light theme.
    Brightness colours;
};

// A tool button shows no panel, only a round overlay while hovered or pressed, in the colours
// that read on its surface.
TEST_F(ButtonStyleTest, AToolButtonShowsARoundOverlayOnlyWhileHoveredOrPressed)
{
    const ToolCase cases[] = {
        {ButtonState::normal, Brightness::light, false, 0, Brightness::light},
        {ButtonState::hover, Brightness::light, false, 0.08, Brightness::light},
        {ButtonState::pressed, Brightness::light, false, 0.10, Brightness::light},
        {ButtonState::normal, Brightness::dark, false, 0, Brightness::dark},
        {ButtonState::hover, Brightness::dark, false, 0.08, Brightness::dark},
        {ButtonState::pressed, Brightness::dark, false, 0.10, Brightness::dark},
        {ButtonState::hover, Brightness::light, true, 0.08, Brightness::dark},
    };
    for (const ToolCase &c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.state)) +
                     (c.brightness == Brightness::dark ? " dark" : " light") +
                     (c.onBrand ? " on brand" : ""));
        ThemeHost::instance().install(AppTheme::of(c.brightness));
        QWidget surface;
        if (c.onBrand)
            surface.setProperty(design::surface, QStringLiteral("brand"));
        auto *button = new IconButton(glyph::moreVert, QStringLiteral("Ещё"), 20);
        (new QVBoxLayout(&surface))->addWidget(button);
        surface.ensurePolished();
        button->ensurePolished();
        putIn(*button, c.state);
        button->resize(button->sizeHint());
        const QImage shot = render(*button);
        // With no overlay the expected pixel is fully transparent, which also proves that the
        // button paints no panel.
        const QColor overlay =
            c.overlay > 0 ? faded(colorsOf(c.colours).onSurface, c.overlay) : none;
        // On a button 40 px square the centre is 20 px from each side: x 5 at half height is 15 px
        // from it, inside the circle, while (1, 1) is about 27 px away, outside.
        EXPECT_EQ(shot.pixel(5, shot.height() / 2), paintedOver({overlay})) << "inside the circle";
        EXPECT_EQ(shot.pixel(1, 1), paintedOver({none})) << "outside the circle";
    }
}

// A menu that opens at once on a click shows no arrow: the button's glyph says that it opens.
TEST_F(ButtonStyleTest, AToolButtonWithAMenuThatOpensAtOnceShowsNoArrow)
{
    IconButton plain(glyph::moreVert, QStringLiteral("Ещё"), 20);
    IconButton withMenu(glyph::moreVert, QStringLiteral("Ещё"), 20);
    // setMenu() does not take ownership, so the menu lives here beside the buttons.
    QMenu menu;
    menu.addAction(QStringLiteral("Переименовать"));
    withMenu.setMenu(&menu);
    withMenu.setPopupMode(QToolButton::InstantPopup);
    for (IconButton *button : {&plain, &withMenu})
        button->resize(button->sizeHint());
    // The two buttons differ only in the menu, so equal pictures mean that it adds neither an
    // arrow nor any width.
    EXPECT_EQ(render(withMenu), render(plain));
}

// A tool button is never smaller than 40 x 40, however little it shows.
TEST_F(ButtonStyleTest, AToolButtonIsAtLeastFortyByForty)
{
    // A plain QToolButton and not an IconButton, so the minimum cannot come from the icon button's
    // own code. One letter needs far less than 40 px by itself.
    QToolButton button;
    button.setText(QStringLiteral("A"));
    const QSize hint = button.sizeHint();
    EXPECT_GE(hint.width(), 40);
    EXPECT_GE(hint.height(), 40);
}

} // namespace tavrik::test::button_style_test
