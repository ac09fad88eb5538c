#include "core/design/controls/form_field.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include "core/design/design_fixture.h"

#include "support/wait_for.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace tavrik::test::field_style_test {

enum class State { idle, focused, disabled };

// How a field is built inside a window, and the widget its panel is painted on.
using MakeField = QWidget *(*)(QWidget *window);

QWidget *lineEdit(QWidget *window)
{
    return new QLineEdit(QStringLiteral("Text"), window);
}

QWidget *refusedLineEdit(QWidget *window)
{
    auto *edit = new QLineEdit(window);
    edit->setProperty(design::fieldError, true);
    return edit;
}

QWidget *plainTextEdit(QWidget *window)
{
    return new QPlainTextEdit(QStringLiteral("Text"), window);
}

QWidget *textEdit(QWidget *window)
{
    return new QTextEdit(QStringLiteral("Text"), window);
}

QWidget *dropDown(QWidget *window)
{
    auto *box = new QComboBox(window);
    box->addItems({QStringLiteral("Первый"), QStringLiteral("Второй")});
    return box;
}

// A field refused on submission, as a form shows it.
QWidget *refusedFormField(QWidget *window)
{
    auto *field = new FormField(window);
    field->setValidator([](const QString &) { return std::optional(QStringLiteral("Wrong")); });
    field->validate();
    return field->edit();
}

struct BorderCase
{
    const char *name;
    MakeField make;
    State state;
    Brightness brightness;
    bool refused = false;
    // Built under the other theme, then this one installed.
    bool switched = false;
};

class FieldBorder : public ThemedTest, public ::testing::WithParamInterface<BorderCase>
{
};

QColor expectedBorder(const AppTheme &theme, const BorderCase &c)
{
    if (c.refused)
        return theme.colors().error;
    if (c.state == State::disabled)
        return color::over(theme.components().cardFill, theme.colors().onSurface, 0.12);
    if (c.state == State::focused)
        return theme.colors().primary;
    return AppTheme::fieldBorder(theme.isDark()).color;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 &&
           qAbs(a.blue() - b.blue()) <= 1;
}

// Every field, a multi-line one too, shows its border: 1 px grey, 2 px primary while focused,
// faint while disabled, the error colour while refused; inside it the card colour.
TEST_P(FieldBorder, IsDrawnByState)
{
    const BorderCase c = GetParam();
    const Brightness other =
        c.brightness == Brightness::dark ? Brightness::light : Brightness::dark;
    ThemeHost::instance().install(AppTheme::of(c.switched ? other : c.brightness));
    QWidget window;
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 150, 200, 48);
    QWidget *field = c.make(&window);
    QWidget *panel = field->parentWidget() == &window ? field : field->parentWidget();
    panel->setGeometry(0, 0, 200, 100);
    field->setEnabled(c.state != State::disabled);
    window.resize(220, 220);
    window.show();
    QApplication::setActiveWindow(&window);
    (c.state == State::focused ? field : &elsewhere)->setFocus();
    drainEvents();
    ASSERT_EQ(field->hasFocus(), c.state == State::focused);
    if (c.switched)
        ThemeHost::instance().install(AppTheme::of(c.brightness));

    const AppTheme &theme = ThemeHost::current();
    const QImage shot = field->grab().toImage();
    const int width = c.state == State::focused ? 2 : 1;
    const int x = field->width() / 2;
    for (int y = 0; y < width; ++y)
        EXPECT_TRUE(near(shot.pixelColor(x, y), expectedBorder(theme, c)))
            << "border at y " << y << ": " << shot.pixelColor(x, y).name().toStdString();
    EXPECT_EQ(shot.pixelColor(x, width).rgb(), theme.components().cardFill.rgb()) << "fill";
    EXPECT_EQ(shot.pixelColor(width, field->height() / 2).rgb(), theme.components().cardFill.rgb())
        << "fill at the left end";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldBorder,
    ::testing::Values(
        BorderCase{"LineEdit", lineEdit, State::idle, Brightness::light},
        BorderCase{"LineEditFocused", lineEdit, State::focused, Brightness::light},
        BorderCase{"LineEditDisabled", lineEdit, State::disabled, Brightness::dark},
        BorderCase{"LineEditRefused", refusedLineEdit, State::idle, Brightness::light, true},
        BorderCase{"LineEditRefusedFocused", refusedLineEdit, State::focused, Brightness::dark,
                   true},
        BorderCase{"FormFieldRefused", refusedFormField, State::idle, Brightness::light, true},
        BorderCase{"LineEditAfterSwitch", lineEdit, State::idle, Brightness::dark, false, true},
        BorderCase{"PlainTextEdit", plainTextEdit, State::idle, Brightness::light},
        BorderCase{"PlainTextEditFocused", plainTextEdit, State::focused, Brightness::dark},
        BorderCase{"PlainTextEditDisabled", plainTextEdit, State::disabled, Brightness::light},
        BorderCase{"PlainTextEditAfterSwitch", plainTextEdit, State::idle, Brightness::light, false,
                   true},
        BorderCase{"TextEdit", textEdit, State::idle, Brightness::dark},
        BorderCase{"TextEditFocused", textEdit, State::focused, Brightness::light},
        BorderCase{"DropDown", dropDown, State::idle, Brightness::dark},
        BorderCase{"DropDownFocused", dropDown, State::focused, Brightness::light},
        BorderCase{"DropDownDisabled", dropDown, State::disabled, Brightness::dark}),
    [](const auto &info) {
        return std::string(info.param.name) +
               (info.param.brightness == Brightness::dark ? "Dark" : "Light");
    });

class FieldStyleTest : public ThemedTest
{
};

// The text stays where it is when the focused border widens: it sits inside the 1 px border and
// the padding, where the forms place their icons from; a drop-down's text keeps clear of the
// arrow's room at its right end. A line edit keeps the height the forms are laid out for.
TEST_F(FieldStyleTest, TheTextSitsInsideTheBorderAndThePaddingFocusedOrNot)
{
    QWidget window;
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 300, 200, 48);
    QLineEdit line(&window);
    QPlainTextEdit area(&window);
    QComboBox box(&window);
    box.addItem(QStringLiteral("Первый"));
    line.setGeometry(0, 0, 200, 48);
    area.setGeometry(0, 60, 200, 100);
    box.setGeometry(0, 170, 200, 48);
    window.resize(220, 360);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(line.sizeHint().height(), line.fontMetrics().height() + 2 + 26);

    const QMargins inset(17, 13, 17, 13);
    for (QWidget *focus : {static_cast<QWidget *>(&elsewhere), static_cast<QWidget *>(&line),
                           static_cast<QWidget *>(&area), static_cast<QWidget *>(&box)}) {
        focus->setFocus();
        drainEvents();
        SCOPED_TRACE(focus->metaObject()->className());
        // An empty line edit's caret stands where its text starts, focused or not.
        EXPECT_EQ(line.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                  inset.left() + 1);
        EXPECT_EQ(area.viewport()->geometry(), area.rect() - inset);
        QStyleOptionComboBox option;
        option.initFrom(&box);
        EXPECT_EQ(box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, &box),
                  box.rect() - inset - QMargins(0, 0, 40, 0));
    }
}

// A drop-down's list: the card colour inside a 1 px frame, rows at least 40 px high, the chosen
// row in the primary container colour; in both themes, after a switch.
TEST_F(FieldStyleTest, ADropDownsListShowsTheFieldsColoursInItsFrame)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        // The list was opened once under the other theme.
        ThemeHost::instance().install(AppTheme::of(
            brightness == Brightness::dark ? Brightness::light : Brightness::dark));
        QWidget window;
        QComboBox box(&window);
        box.addItems({QStringLiteral("Первый"), QStringLiteral("Второй")});
        box.setGeometry(0, 0, 300, 48);
        window.resize(320, 300);
        window.show();
        box.showPopup();
        drainEvents();
        box.hidePopup();
        ThemeHost::instance().install(AppTheme::of(brightness));
        box.showPopup();
        drainEvents();
        QWidget *list = box.view()->window();
        ASSERT_TRUE(list->isVisible());
        const AppTheme &theme = ThemeHost::current();

        const QImage shot = list->grab().toImage();
        const QRect first = box.view()->visualRect(box.model()->index(0, 0));
        EXPECT_GE(first.height(), 40);
        const int x = list->width() - 4;
        EXPECT_EQ(shot.pixelColor(x, 0).rgb(), theme.colors().outlineVariant.rgb()) << "frame";
        EXPECT_EQ(shot.pixelColor(x, 2).rgb(), theme.components().cardFill.rgb()) << "room above";
        const QPoint chosen =
            box.view()->viewport()->mapTo(list, first.topLeft() + QPoint(x - 4, 2));
        EXPECT_EQ(shot.pixelColor(chosen).rgb(), theme.colors().primaryContainer.rgb());
        const QPoint second = box.view()->viewport()->mapTo(
            list, box.view()->visualRect(box.model()->index(1, 0)).topLeft() + QPoint(x - 4, 2));
        EXPECT_EQ(shot.pixelColor(second).rgb(), theme.components().cardFill.rgb());
        box.hidePopup();
    }
}

// A text area inside its owner's box draws no field of its own: no border, no padding, no fill.
TEST_F(FieldStyleTest, ABareTextAreaDrawsNoFieldOfItsOwn)
{
    QWidget window;
    auto *area = new QPlainTextEdit(&window);
    area->setProperty(design::bareField, true);
    area->setFrameShape(QFrame::NoFrame);
    area->setGeometry(0, 0, 200, 100);
    window.resize(220, 120);
    window.show();
    area->setFocus();
    drainEvents();
    EXPECT_EQ(area->viewport()->geometry(), area->rect());
    const QImage shot = renderTransparent(*area);
    EXPECT_EQ(qAlpha(shot.pixel(100, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(100, 50)), 0);
}

// Hidden characters show as the same small bullet on every platform.
TEST_F(FieldStyleTest, AHiddenTextShowsSmallBullets)
{
    QLineEdit edit(QStringLiteral("key"));
    edit.setEchoMode(QLineEdit::Password);
    EXPECT_EQ(edit.displayText(), QString(3, QChar(0x2022)));
}

} // namespace tavrik::test::field_style_test
