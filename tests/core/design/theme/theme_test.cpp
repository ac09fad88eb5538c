/*
 * Pins the theme's values and the look they give to real widgets. The first tests compare status
 * colours, text styles and derived palettes with literal tables or with contrast limits, without a
 * window. The font tests load the bundled fonts and look at glyphs and heap use. The
 * InstalledTheme tests put a theme into the shared ThemeHost, grab widgets as images and read
 * single pixels, so they depend on fonts being loaded and the theme installed before a widget is
 * made.
 */
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include "support/heap_in_use.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QResource>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// The expected colour is written as 0xRRGGBB, with no alpha byte.
struct IntentCase
{
    StatusIntent intent;
    Brightness brightness;
    QRgb expected;
};

class StatusColorTest : public ::testing::TestWithParam<IntentCase>
{
};

TEST_P(StatusColorTest, EveryIntentHasItsColourInEachBrightness)
{
    // The literal goes through QColor because rgb() reports an opaque alpha of 0xFF while the bare
    // number has 0 there; compared directly, equal colours would differ. The second check makes
    // sure that a stock theme hands out the same colours as the table it is built with.
    const IntentCase c = GetParam();
    EXPECT_EQ(StatusColors::of(c.brightness).forIntent(c.intent).rgb(), QColor(c.expected).rgb());
    EXPECT_EQ(AppTheme::of(c.brightness).statusColors().forIntent(c.intent).rgb(),
              QColor(c.expected).rgb());
}

// Five intents in two brightnesses give ten rows. A new intent is not covered until it has a row
// for each brightness.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusColorTest,
    ::testing::Values(IntentCase{StatusIntent::success, Brightness::light, 0x1B6B10},
                      IntentCase{StatusIntent::warning, Brightness::light, 0x8A5A00},
                      IntentCase{StatusIntent::danger, Brightness::light, 0xB3261E},
                      IntentCase{StatusIntent::info, Brightness::light, 0x1F5F8B},
                      IntentCase{StatusIntent::neutral, Brightness::light, 0x5C5F5A},
                      IntentCase{StatusIntent::success, Brightness::dark, 0x7FD36B},
                      IntentCase{StatusIntent::warning, Brightness::dark, 0xFFC14D},
                      IntentCase{StatusIntent::danger, Brightness::dark, 0xFF897D},
                      IntentCase{StatusIntent::info, Brightness::dark, 0x7FC4F5},
                      IntentCase{StatusIntent::neutral, Brightness::dark, 0xA8ADA4}));

// These three intents repeat palette roles, so a change to error, secondary or tertiary has to
// reach the status colours as well, and the literal table above with them.
TEST(StatusColors, DangerInfoAndNeutralFollowThePalette)
{
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const AppTheme theme = AppTheme::of(b);
        EXPECT_EQ(theme.statusColors().danger, theme.colors().error);
        EXPECT_EQ(theme.statusColors().info, theme.colors().secondary);
        EXPECT_EQ(theme.statusColors().neutral, theme.colors().tertiary);
    }
}

TEST(StatusColors, LerpMixesLinearlyAndKeepsItselfWithoutOther)
{
    const StatusColors light = StatusColors::of(Brightness::light);
    const StatusColors dark = StatusColors::of(Brightness::dark);
    const StatusColors half = light.lerp(dark, 0.5);
    // Each channel is mixed on its own: red 27 and 127 give 77 (4D), green 107 and 211 give 159
    // (9F), blue 16 and 107 give 61.5, which rounds up to 62 (3E).
    EXPECT_EQ(half.success, QColor(0x4D, 0x9F, 0x3E)); // #1B6B10 and #7FD36B
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    EXPECT_EQ(light.lerp(std::nullopt, 0.7), light);
}

TEST(StatusColors, ThemeWithoutExtensionFallsBackToItsBrightness)
{
    // A dark theme is used on purpose: a fallback that ignored the brightness and gave the light
    // colours would fail here.
    const AppTheme bare = AppTheme::dark().withStatusColors(std::nullopt);
    EXPECT_FALSE(bare.statusColorsExtension().has_value());
    EXPECT_EQ(bare.statusColors(), StatusColors::of(Brightness::dark));
}

TEST(StatusIntent, TextFormAndOrder)
{
    EXPECT_EQ(toString(StatusIntent::success), QStringLiteral("StatusIntent.success"));
    EXPECT_EQ(toString(StatusIntent::neutral), QStringLiteral("StatusIntent.neutral"));
    // The number fixes the place of info in the enum, so inserting or moving a value ahead of it
    // shows up here.
    EXPECT_EQ(static_cast<int>(StatusIntent::info), 3);
}

// Size, letter spacing and line height are in pixels at text scale 1; the line height is the
// resulting height, not a factor of the size.
struct TypeCase
{
    TextRole role;
    double size;
    int weight;
    double letterSpacing;
    double lineHeight;
};

class TypographyTest : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(TypographyTest, StyleMatchesTheScale)
{
    const TypeCase c = GetParam();
    // Both brightnesses must give the same metrics; the text colour is the one thing expected to
    // differ.
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const TextTheme theme = AppTypography::textTheme(b);
        const TextStyle &s = theme[c.role];
        EXPECT_EQ(s.family, QStringLiteral("Inter"));
        EXPECT_DOUBLE_EQ(s.size, c.size);
        EXPECT_EQ(s.weight, c.weight);
        EXPECT_DOUBLE_EQ(s.letterSpacing, c.letterSpacing);
        // The line height is compared with a tolerance, so a value computed from a ratio may carry
        // a floating-point error.
        EXPECT_NEAR(s.lineHeight(), c.lineHeight, 1e-9);
        EXPECT_EQ(s.color, b == Brightness::light ? QColor(0x1A1C19) : QColor(0xE6E6E6));
    }
}

INSTANTIATE_TEST_SUITE_P(Scale, TypographyTest,
                         ::testing::Values(TypeCase{TextRole::displaySmall, 36, 600, 0, 44},
                                           TypeCase{TextRole::headlineMedium, 28, 600, -0.2, 36},
                                           TypeCase{TextRole::titleLarge, 22, 600, 0, 28},
                                           TypeCase{TextRole::titleMedium, 16, 600, 0, 24},
                                           TypeCase{TextRole::titleSmall, 14, 600, 0, 20},
                                           TypeCase{TextRole::bodyLarge, 16, 400, 0, 24},
                                           TypeCase{TextRole::bodyMedium, 14, 400, 0, 20},
                                           TypeCase{TextRole::bodySmall, 12, 400, 0, 16},
                                           TypeCase{TextRole::labelLarge, 14, 600, 0, 20},
                                           TypeCase{TextRole::labelMedium, 12, 500, 0, 16},
                                           TypeCase{TextRole::labelSmall, 11, 500, 0.2, 16}));

TEST(Typography, OverlineTabularAndTextScale)
{
    const TextTheme t = AppTypography::textTheme(Brightness::light);
    EXPECT_TRUE(t[TextRole::displaySmall].tabularFigures);
    EXPECT_FALSE(t[TextRole::bodyMedium].tabularFigures);
    // The overline form widens the letter spacing of labelSmall from its 0.2 to 0.8.
    EXPECT_DOUBLE_EQ(AppTypography::overline(t[TextRole::labelSmall]).letterSpacing, 0.8);
    EXPECT_TRUE(AppTypography::tabular(t[TextRole::bodyMedium]).tabularFigures);
    // The scale multiplies both measures of bodyLarge: its line height of 24 becomes 36, and its
    // size of 16 becomes 24 px.
    EXPECT_DOUBLE_EQ(t[TextRole::bodyLarge].lineHeight(1.5), 36.0);
    EXPECT_EQ(t[TextRole::bodyLarge].font(1.5).pixelSize(), 24);
    // The theme limits the scale it is given to between 1.0 and 1.6: 2.0 comes down to the upper
    // end and 0.8 goes up to the lower one.
    EXPECT_EQ(AppTheme::light(2.0).textScale(), 1.6);
    EXPECT_EQ(AppTheme::light(0.8).textScale(), 1.0);
}

// Relative luminance as WCAG defines it: the sRGB curve is undone for each channel, then the
// channels are weighted by how bright they look. Black gives 0 and white 1. Alpha is ignored, so a
// translucent colour must be blended onto its background first.
double luminance(const QColor &c)
{
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The order of the two colours does not matter, as the lighter is always divided by the darker.
// Equal colours give 1, black and white 1.05 / 0.05 = 21; the added 0.05 also keeps black from
// dividing by zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

TEST(ColorScheme, KeepsThePaletteAndDerivesReadableRoles)
{
    for (Brightness b : {Brightness::light, Brightness::dark}) {
        const SeedPalette seed =
            b == Brightness::light ? SeedPalette::light() : SeedPalette::dark();
        // Primary, surface and onSurface must come out of the derivation exactly as the seed has
        // them. The text roles are held to a contrast of 4.5, the WCAG minimum for normal text, so
        // their exact colours may change as long as they stay readable.
        const ColorScheme s = ColorScheme::derive(seed, b);
        EXPECT_EQ(s.primary, seed.primary);
        EXPECT_EQ(s.surface, seed.surface);
        EXPECT_EQ(s.onSurface, seed.onSurface);
        EXPECT_GE(contrast(s.primary, s.onPrimary), 4.5);
        EXPECT_GE(contrast(s.error, s.onError), 4.5);
        EXPECT_GE(contrast(s.secondary, s.onSecondary), 4.5);
        EXPECT_GE(contrast(s.surface, s.onSurfaceVariant), 4.5);
        EXPECT_GE(contrast(s.inverseSurface, s.onInverseSurface), 4.5);
        EXPECT_GE(contrast(s.errorContainer, s.onErrorContainer), 4.5);
        // Surface levels step away from the page background, lighter in light, darker in dark.
        const double lowest = color::toLch(s.surfaceContainerLowest).lightness;
        const double highest = color::toLch(s.surfaceContainerHighest).lightness;
        // One comparison serves both themes: in light the lowest level must be the lighter one, in
        // dark it must not be.
        EXPECT_EQ(lowest > highest, b == Brightness::light);
        EXPECT_EQ(s.shadow, QColor(Qt::black));
        EXPECT_EQ(s.surfaceTint, s.primary);
    }
}

TEST(Fonts, BundledFontsLoadAndHoldTheIconsWeUse)
{
    AppFonts::load();
    AppFonts::load(); // once per process, also when asked twice
    const QFontMetrics outlined(AppFonts::iconFont(false, 20));
    const QFontMetrics filled(AppFonts::iconFont(true, 20));
    // These code points lie in Unicode's private use area, where only the icon font gives them a
    // shape. Both the outlined and the filled font must have each one, since they are separate
    // files.
    for (char32_t icon : {0xF0BE, 0xEFD6, 0xF8B6, 0xE88E, 0xE1A1, 0xE5D2, 0xE5CC, 0xE668, 0xE5CD}) {
        EXPECT_TRUE(outlined.inFontUcs4(icon)) << std::hex << static_cast<unsigned>(icon);
        EXPECT_TRUE(filled.inFontUcs4(icon)) << std::hex << static_cast<unsigned>(icon);
    }
    // QFontInfo describes the font Qt really found, not the one asked for, so a silent substitute
    // for Inter is noticed.
    EXPECT_TRUE(QFontInfo(AppTheme::light().font(TextRole::bodyMedium)).exactMatch() ||
                QFontInfo(AppTheme::light().font(TextRole::bodyMedium)).family() ==
                    QStringLiteral("Inter"));
}

// A server's text with an emoji («Готово ✅» from the assistant) is drawn whole in every text
// role: the letters from Inter, the emoji from the computer's emoji font, never the empty box of
// a missing glyph (glyph 0).
TEST(Fonts, TextWithAnEmojiIsDrawnWithGlyphsInEveryRole)
{
    AppFonts::load();
    const QString text = QStringLiteral("Готово ✅ Ok 👍");
    for (int role = 0; role < textRoleCount; ++role) {
        QTextLayout layout(text, AppTheme::light().font(static_cast<TextRole>(role)));
        // Glyph runs exist only after a line has been laid out. The single line gets no width, so
        // the whole text stays on it unwrapped.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        // A run holds glyphs of one font, so letters and emoji arrive in separate runs, and a
        // failure can name the font that lacked the glyph.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                EXPECT_NE(glyph, 0u)
                    << "role " << role << " in " << run.rawFont().familyName().toStdString();
                ++glyphs;
            }
        }
        // The text has 13 characters. Without this lower bound a layout that produced no glyphs
        // would pass, as the loop above would check nothing.
        EXPECT_GE(glyphs, 12) << "role " << role;
    }
}

// A bundled font is registered from the bytes the program maps: no copy of its megabyte on the
// heap (given its path, Qt reads the file into memory, and again for each face it draws with).
TEST(Fonts, ABundledFontIsRegisteredWithoutACopyOfItsBytes)
{
    AppFonts::load();
    const QString resource = QStringLiteral(":/fonts/MaterialSymbolsRounded-Filled.ttf");
    const qint64 fontBytes = QResource(resource).size();
    // A missing resource has size 0, which would make the limit below meaningless, so the test
    // stops here.
    ASSERT_GT(fontBytes, 500'000);
    // A registration drops the font caches: done once before, so that what they held is not
    // freed inside the measured step.
    AppFonts::registerBundled(resource);

    // The sizes are signed: if the heap shrinks during the step, the difference is negative
    // instead of wrapping to a huge number.
    const qint64 before = qint64(test::heapInUse());
    const QString family = AppFonts::registerBundled(resource);
    const qint64 kept = qint64(test::heapInUse()) - before;

    // The family name proves that the registration worked; a failed one would also keep little
    // memory. The limit is a quarter of the file: for 1,000,000 bytes up to 249,999 may remain,
    // while a copy would take them all.
    EXPECT_EQ(family, AppFonts::filledIconFamily());
    EXPECT_LT(kept, fontBytes / 4) << kept << " bytes kept for a font of " << fontBytes;
}

class InstalledTheme : public ::testing::TestWithParam<Brightness>
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        ThemeHost::instance().install(AppTheme::of(GetParam()));
    }
    // The host is shared by the whole process, so the light theme is put back for whatever test
    // runs next.
    void TearDown() override { ThemeHost::instance().install(AppTheme::light()); }
};

TEST_P(InstalledTheme, TextFieldBorderIsOneGreyPixelUnfocusedAndTwoPrimaryFocused)
{
    const AppTheme &theme = ThemeHost::current();
    QWidget window;
    QLineEdit field(&window);
    QLineEdit other(&window);
    field.setGeometry(0, 0, 200, 48);
    other.setGeometry(0, 60, 200, 48);
    window.resize(200, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus goes to the second field first, or the window might give it to the first one on
    // activation and the unfocused picture would be wrong. The window has to be active too, since
    // hasFocus() is false in an inactive one.
    other.setFocus();
    QApplication::processEvents();

    QImage unfocused = field.grab().toImage();
    EXPECT_EQ(unfocused.pixelColor(100, 0).rgb(),
              AppTheme::fieldBorder(theme.isDark()).color.rgb());
    // Column 100 is the middle of the top edge, away from the corners. Border at row 0 and fill at
    // row 1 prove a width of one pixel; when focused, the fill starts at row 2.
    EXPECT_EQ(unfocused.pixelColor(100, 1).rgb(), theme.components().cardFill.rgb());

    field.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field.hasFocus());
    QImage focused = field.grab().toImage();
    EXPECT_EQ(focused.pixelColor(100, 0).rgb(), theme.colors().primary.rgb());
    EXPECT_EQ(focused.pixelColor(100, 1).rgb(), theme.colors().primary.rgb());
    EXPECT_EQ(focused.pixelColor(100, 2).rgb(), theme.components().cardFill.rgb());
}

TEST_P(InstalledTheme, ButtonsAreFortyEightHigh)
{
    for (const char *variant : {"filled", "tonal", "outlined", "text", "danger"}) {
        QPushButton button(QStringLiteral("Save"));
        button.setProperty("variant", QString::fromLatin1(variant));
        // The button is never shown, so the style has to be applied by hand before the size hint
        // can reflect its variant.
        button.ensurePolished();
        EXPECT_EQ(button.sizeHint().height(), 48) << variant;
    }
}

// A drop-down is a field: its right end shows an arrow on the field's own colour (no dark
// button bar), and its list opens with the first item at its top.
TEST_P(InstalledTheme, ADropDownKeepsTheFieldsColourAndListsFromTheTop)
{
    const AppTheme &theme = ThemeHost::current();
    QWidget window;
    QComboBox combo(&window);
    combo.addItems({QStringLiteral("Первый"), QStringLiteral("Второй"), QStringLiteral("Третий")});
    combo.setGeometry(0, 0, 300, 48);
    window.resize(320, 300);
    window.show();
    QApplication::processEvents();

    const QImage shot = combo.grab().toImage();
    const QRgb fill = theme.components().cardFill.rgb();
    // For a width of 300 this samples x 293 to 297 at y 8, 24 and 39: a strip inside the right
    // border, where a separate button area would show.
    for (int x = combo.width() - 7; x <= combo.width() - 3; ++x)
        for (int y : {8, combo.height() / 2, combo.height() - 9})
            EXPECT_EQ(shot.pixel(x, y), fill) << x << "," << y;
    bool arrow = false;
    // The arrow is looked for at mid height, x 260 to 291. The difference in grey is taken without
    // its sign, so a dark arrow on a light field and a light one on a dark field both count.
    for (int x = combo.width() - 40; x < combo.width() - 8; ++x)
        arrow = arrow || qAbs(qGray(shot.pixel(x, combo.height() / 2)) - qGray(fill)) > 60;
    EXPECT_TRUE(arrow) << "the arrow is drawn";

    combo.showPopup();
    QApplication::processEvents();
    QWidget *popup = combo.view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect first = combo.view()->visualRect(combo.model()->index(0, 0));
    // The item's rectangle is relative to the viewport and is mapped to the popup's window, so a
    // frame or padding above the list counts towards the 6 px allowed.
    EXPECT_LE(combo.view()->viewport()->mapTo(popup, first.topLeft()).y(), 6);
    // Both positions are global because the popup is a window of its own. It may overlap the
    // field's bottom edge by one pixel, so that their borders can meet.
    EXPECT_GE(popup->mapToGlobal(QPoint(0, 0)).y(),
              combo.mapToGlobal(QPoint(0, combo.height())).y() - 1)
        << "the list opens below the field";
    combo.hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Both, InstalledTheme,
                         ::testing::Values(Brightness::light, Brightness::dark));

TEST(ColorScheme, TheFocusRingAndRadioButtonsStandOutFromEverySurfaceTheyAreDrawnOn)
{
    for (const AppTheme &theme : {AppTheme::light(), AppTheme::dark()}) {
        SCOPED_TRACE(theme.isDark() ? "dark" : "light");
        const ColorScheme &c = theme.colors();
        const ComponentColors &k = theme.components();
        // A surface that starts to carry focusable controls belongs in this list. The limit is 3.0
        // rather than 4.5, as WCAG asks less of control outlines than of text.
        const std::vector<std::pair<const char *, QColor>> surfaces{
            {"page", c.surface},
            {"card", k.cardFill},
            {"navigation", k.navigationBackground},
            {"dialog", c.dialogBackground},
        };
        for (const auto &[name, surface] : surfaces) {
            // The ring is the primary colour; a radio's ring the muted text, filled in primary.
            EXPECT_GE(contrast(c.primary, surface), 3.0) << "focus ring, checked radio on " << name;
            EXPECT_GE(contrast(c.onSurfaceVariant, surface), 3.0) << "radio on " << name;
        }
        // The busy dots on a disabled button's fill.
        const QColor disabledFill = color::over(c.surface, c.onSurface, 0.12);
        // The fill is first blended to an opaque colour, 12 % of the text colour over the page,
        // because the contrast function does not take alpha into account.
        EXPECT_GE(contrast(c.onSurfaceVariant, disabledFill), 3.0) << "busy dots";
    }
}

} // namespace
} // namespace tavrik
