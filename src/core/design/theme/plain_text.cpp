#include "core/design/theme/plain_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument> // Qt::mightBeRichText

namespace tavrik::plainText {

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
        return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() +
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
