#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace tavrik::plainText {

// Text from outside the client (the server's records, what the user typed) goes onto widgets
// through these, so that it is shown as it is. Qt reads text that looks like HTML as rich text
// in labels and tool tips, and takes "&" as a keyboard mnemonic on buttons, actions, menus and
// tabs: a label "&Start" on a button would let Alt+S press it. The catalogues' own texts may
// be set directly.

// A label that never reads its text as rich text.
QLabel *label(const QString &text = {}, QWidget *parent = nullptr);

// The text as a tool tip that QToolTip shows as it is: text that might read as rich text
// becomes an escaped paragraph; other text stays as it is. A long run without a space gets
// invisible places to wrap (zero-width spaces), so the tip stays on the screen.
QString toolTip(const QString &text);
void setToolTip(QWidget *widget, const QString &text);

// The text for a button, an action, a menu title or a tab: every "&" doubled, so that none
// makes a mnemonic.
QString buttonText(const QString &text);
void setButtonText(QAbstractButton *button, const QString &text);

// What a button, an action or a tab shows of its text: "&&" as "&", the "&" that marks a
// mnemonic left out. For controls that draw their text themselves.
QString shownText(const QString &buttonText);

} // namespace tavrik::plainText
