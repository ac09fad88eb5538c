#include "core/api/strip_html.h"

#include <QRegularExpression>

namespace tavrik {

QString removeTags(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tag);
}

QString stripHtml(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString plain = removeTags(text);
    // One after another, in this order: "&amp;lt;" deliberately ends as "<".
    plain.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"));
    return plain.replace(whiteSpace, QStringLiteral(" ")).trimmed();
}

} // namespace tavrik
