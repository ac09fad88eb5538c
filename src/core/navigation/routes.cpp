/*
 * Builds the locations of detail pages, turns path segments back into identifiers and picks the
 * start location for a role code. The page builders put a fixed prefix before what segment()
 * returns, and decodeSegment() undoes that encoding. The two must stay a pair: whatever one
 * escapes, the other has to bring back unchanged.
 */
#include "core/navigation/routes.h"

#include <QRegularExpression>
#include <QUrl>

#include <array>
#include <utility>

namespace tavrik {

// Works in a single pass, so the escapes it adds are not encoded again: "A/B%" becomes "A%2FB%25".
QString Routes::segment(const QString &identifier)
{
    QString encoded;
    encoded.reserve(identifier.size());
    for (const QChar c : identifier) {
        switch (c.unicode()) {
        // Without this case a name that literally contains "%2F" would come back from
        // decodeSegment() with a slash in it.
        case '%':
            encoded += QLatin1String("%25");
            break;
        case '/':
            encoded += QLatin1String("%2F");
            break;
        case '?':
            encoded += QLatin1String("%3F");
            break;
        case '#':
            encoded += QLatin1String("%23");
            break;
        default:
            encoded += c;
        }
    }
    return encoded;
}

QString Routes::decodeSegment(const QString &segment)
{
    if (!segment.contains(QLatin1Char('%')))
        return segment;
    // A "%" without two hexadecimal digits after it was not encoded by anyone: typed by hand
    // (a location on the command line), it is taken as written.
    static const QRegularExpression strayPercent(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    // One stray "%" leaves the whole segment undecoded: "A%2FB%" is returned as it stands, not as
    // "A/B%".
    if (segment.contains(strayPercent))
        return segment;
    // Going through UTF-8 keeps the Cyrillic letters that segment() left unescaped.
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

QString Routes::lead(const QString &id)
{
    return QStringLiteral("/sales/lead/") + segment(id);
}

QString Routes::deal(const QString &id)
{
    return QStringLiteral("/sales/deal/") + segment(id);
}

QString Routes::customer(const QString &id)
{
    return QStringLiteral("/sales/customer/") + segment(id);
}

QString Routes::order(const QString &name)
{
    return QStringLiteral("/orders/") + segment(name);
}

QString Routes::workOrder(const QString &name)
{
    return QStringLiteral("/production/") + segment(name);
}

QString Routes::stockItem(const QString &itemCode)
{
    return QStringLiteral("/warehouse/") + segment(itemCode);
}

QString Routes::heroTag(const QString &id)
{
    return QStringLiteral("title:") + id;
}

QString Routes::routeForRole(const QString &roleCode)
{
    static const std::array<std::pair<QString, QString>, 9> startRoutes{{
        {QStringLiteral("CUTTING_OPERATOR"), QStringLiteral("/workstations/Раскрой")},
        {QStringLiteral("EDGEBANDING_OPERATOR"), QStringLiteral("/workstations/Кромкооблицовка")},
        {QStringLiteral("CNC_OPERATOR"), QStringLiteral("/workstations/ЧПУ")},
        {QStringLiteral("ASSEMBLER"), QStringLiteral("/workstations/Сборка")},
        {QStringLiteral("MEASURER"), QStringLiteral("/tasks")},
        {QStringLiteral("DESIGNER_TECHNOLOGIST"), QStringLiteral("/bazis-import")},
        {QStringLiteral("PRODUCTION_MANAGER"), QStringLiteral("/orders")},
        {QStringLiteral("DRIVER"), QStringLiteral("/settings/deliveries")},
        {QStringLiteral("ACCOUNTANT"), QStringLiteral("/today")},
    }};
    // Only the argument is folded, so the codes in the table must stay upper case to match:
    // "driver" finds "/settings/deliveries".
    const QString code = roleCode.toUpper();
    for (const auto &[role, route] : startRoutes) {
        if (role == code)
            return route;
    }
    return QStringLiteral("/dashboard");
}

} // namespace tavrik
