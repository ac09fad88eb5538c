#pragma once

#include <QAccessible>
#include <QString>
#include <QTextDocument>

namespace tavrik::test {

// What Qt shows of a text whose format it guesses, as a tool tip or a QLabel in Qt::AutoText
// do: rich text when Qt::mightBeRichText.
inline QString shownAsAutoText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The name Qt gives a widget or one of its items (a menu's action, a tab) for assistive
// technology: of a button, an action or a tab, its text as shown, without the mnemonic's "&".
inline QString accessibleName(QObject *object, int child = -1)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (face && child >= 0)
        face = face->child(child);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace tavrik::test
