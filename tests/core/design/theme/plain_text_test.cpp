#include "core/design/theme/plain_text.h"

#include "core/design/controls/action_chip.h"
#include "core/design/controls/filter_chip.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/switch_button.h"
#include "core/design/design_fixture.h"
#include "support/shown_text.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolTip>

#include <functional>
#include <memory>

namespace tavrik {
namespace {

// What a widget shows of a text put on it the design system's way, and the keyboard mnemonic
// the text gives it (none is wanted).
struct Shown
{
    QString text;
    QKeySequence mnemonic;
};

// What a control that draws its own label shows of it, and the mnemonic its button text makes.
Shown drawnLabel(const QAbstractButton &button)
{
    return {plainText::shownText(button.text()), QKeySequence::mnemonic(button.text())};
}

struct WidgetKind
{
    const char *name;
    std::function<Shown(const QString &)> show;
};

const WidgetKind widgetKinds[] = {
    {"Label",
     [](const QString &text) {
         std::unique_ptr<QLabel> label(plainText::label(text));
         const bool plain = label->textFormat() == Qt::PlainText;
         return Shown{plain ? label->text() : test::shownAsAutoText(label->text()), {}};
     }},
    {"ToolTip",
     [](const QString &text) {
         QWidget widget;
         plainText::setToolTip(&widget, text);
         return Shown{test::shownAsAutoText(widget.toolTip()), {}};
     }},
    {"IconButtonToolTip",
     [](const QString &text) {
         IconButton button(0xE5D4, text);
         return Shown{test::shownAsAutoText(button.toolTip()), {}};
     }},
    {"IconButtonAccessibleName",
     [](const QString &text) {
         IconButton button(0xE5D4, text);
         button.setBadgeCount(0); // names the button again, with its count
         return Shown{button.accessibleName(), {}};
     }},
    {"PushButton",
     [](const QString &text) {
         QPushButton button;
         plainText::setButtonText(&button, text);
         return Shown{test::accessibleName(&button), QKeySequence::mnemonic(button.text())};
     }},
    {"MenuAction",
     [](const QString &text) {
         QMenu menu;
         const QAction *action = menu.addAction(plainText::buttonText(text));
         return Shown{test::accessibleName(&menu, 0), QKeySequence::mnemonic(action->text())};
     }},
    {"Tab",
     [](const QString &text) {
         QTabBar tabs;
         tabs.addTab(plainText::buttonText(text));
         return Shown{test::accessibleName(&tabs, 0), QKeySequence::mnemonic(tabs.tabText(0))};
     }},
    {"FilterChip", [](const QString &text) { return drawnLabel(FilterChip(text)); }},
    {"ActionChip", [](const QString &text) { return drawnLabel(ActionChip(0xE889, text)); }},
    {"FilterTile", [](const QString &text) { return drawnLabel(FilterTile(text, false)); }},
    {"SwitchButton", [](const QString &text) { return drawnLabel(SwitchButton(text)); }},
};

class PlainTextTest : public test::ThemedTest, public testing::WithParamInterface<WidgetKind>
{
};

TEST_P(PlainTextTest, ShowsOutsideTextLiterallyWithoutAMnemonic)
{
    for (const QString &text :
         {QStringLiteral("<b>x</b>&y"), QStringLiteral("<i>a</i>  b\n&c && <d> &amp;"),
          QStringLiteral("Design & drawings")}) {
        const Shown shown = GetParam().show(text);
        EXPECT_EQ(shown.text, text);
        EXPECT_TRUE(shown.mnemonic.isEmpty()) << shown.mnemonic.toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlainTextTest, testing::ValuesIn(widgetKinds),
                         [](const auto &info) { return std::string(info.param.name); });

class PlainToolTipTest : public test::ThemedTest
{
};

// A record's text typed without spaces (a code, a name in one run, with a character beyond the
// basic plane and a letter with a separate accent in it), ten thousand characters long: its tool
// tip wraps within the screen and still shows every character, none split.
TEST_F(PlainToolTipTest, ARunWithoutSpacesWrapsWithinTheScreen)
{
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("Шкафраспашнойдвухдверный2\U00010400\u0435\u0301");
    for (const QString &shown : {text, QStringLiteral("<b>") + text}) {
        QWidget widget;
        widget.resize(200, 100);
        widget.show();
        QToolTip::showText(widget.mapToGlobal(QPoint(10, 10)), plainText::toolTip(shown), &widget);
        QWidget *tip = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                tip = window;
        ASSERT_NE(tip, nullptr);
        EXPECT_LE(tip->width(), widget.screen()->geometry().width());
        const QString tipText = test::shownAsAutoText(QToolTip::text());
        EXPECT_EQ(QString(tipText).remove(QChar(0x200B)), shown);
        // The places to wrap fall between characters: never inside a pair of surrogates, nor
        // between a letter and its accent.
        for (qsizetype i = 1; i + 1 < tipText.size(); ++i)
            if (tipText.at(i) == QChar(0x200B))
                EXPECT_FALSE(tipText.at(i - 1).isHighSurrogate() || tipText.at(i + 1).isMark())
                    << i;
        QToolTip::hideText();
    }
}

} // namespace
} // namespace tavrik
