/*
 * Turns location text into path and query, and back. The path stays as written in both directions,
 * while query parts are decoded on the way in and encoded on the way out.
 */
#include "core/navigation/location.h"

#include <QUrl>

namespace tavrik {

namespace {

// Plus signs are replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
// "a b+c".
QString decoded(const QString &text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(spaced.toUtf8());
}

QString encoded(const QString &text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

} // namespace

Location Location::parse(const QString &text, QVariant extra)
{
    Location location;
    location.extra = std::move(extra);
    QString rest = text;
    // The fragment goes first, so a "?" inside it starts no query: "/a#x?y=1" is just "/a".
    if (const int hash = rest.indexOf(QLatin1Char('#')); hash >= 0)
        rest.truncate(hash);
    const int question = rest.indexOf(QLatin1Char('?'));
    location.path = question >= 0 ? rest.left(question) : rest;
    if (location.path.isEmpty())
        location.path = QStringLiteral("/");
    if (question >= 0) {
        const auto pairs =
            QStringView(rest).mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const auto pair : pairs) {
            // Splits at the first "=" only: "q=a=b" gives the value "a=b", and a bare "q" gives an
            // empty value.
            const int equals = pair.indexOf(QLatin1Char('='));
            const QString key = decoded((equals >= 0 ? pair.left(equals) : pair).toString());
            const QString value =
                equals >= 0 ? decoded(pair.mid(equals + 1).toString()) : QString();
            location.query.append({key, value});
        }
    }
    return location;
}

std::optional<QString> Location::queryValue(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

QString Location::toString() const
{
    QString text = path;
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + encoded(query[i].first) +
                QLatin1Char('=') + encoded(query[i].second);
    }
    return text;
}

} // namespace tavrik
