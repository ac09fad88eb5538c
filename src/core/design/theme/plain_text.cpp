#include "core/design/theme/plain_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument> // Qt::mightBeRichText

namespace tavrik::plainText {

namespace {

// Qt's tool tip wraps a text wider than the screen at its spaces only: a run without one (a
// code, a link, a name typed without spaces) would make a tip as wide as the text, thousands of
// pixels. Such a run gets an invisible place to wrap (a zero-width space) every so many
// characters, never inside a character or before a mark that belongs to the one before it.
constexpr int longestRun = 40;
constexpr char16_t wrapHere = 0x200B;

QString wrappable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        shown += c;
        if (c.isSpace() || c == QChar(wrapHere)) {
            run = 0;
            continue;
        }
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (++run >= longestRun && !next.isNull() && !next.isSpace() && !next.isLowSurrogate() &&
            !next.isMark()) {
            shown += QChar(wrapHere);
            run = 0;
        }
    }
    return shown;
}

} // namespace

QLabel *label(const QString &text, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setTextFormat(Qt::PlainText);
    shown->setText(text);
    return shown;
}

QString toolTip(const QString &text)
{
    // QToolTip decides by Qt::mightBeRichText; only then does the text need escaping. The
    // paragraph keeps the text's spaces and line breaks and still wraps.
    if (!Qt::mightBeRichText(text))
        return wrappable(text);
    return QStringLiteral("<p style='white-space:pre-wrap'>") + wrappable(text).toHtmlEscaped() +
           QStringLiteral("</p>");
}

void setToolTip(QWidget *widget, const QString &text)
{
    widget->setToolTip(toolTip(text));
}

QString buttonText(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setButtonText(QAbstractButton *button, const QString &text)
{
    button->setText(buttonText(text));
}

QString shownText(const QString &buttonText)
{
    QString shown;
    shown.reserve(buttonText.size());
    for (qsizetype i = 0; i < buttonText.size(); ++i) {
        if (buttonText[i] == QLatin1Char('&') && i + 1 < buttonText.size())
            ++i; // "&&" is one "&"; "&x" is an underlined x
        shown += buttonText[i];
    }
    return shown;
}

} // namespace tavrik::plainText
