/*
 * Turns a list request into query parameters and takes their JSON text as the request's identity,
 * which hashing here and equality in the header both rely on.
 */
#include "core/api/frappe_query.h"

#include <QHashFunctions>
#include <QJsonArray>

namespace tavrik {

FrappeQuery::FrappeQuery(QStringList fields, QList<FrappeFilter> filters,
                         std::optional<QString> orderBy, int limitStart, int limitPageLength)
    : m_fields(std::move(fields))
    , m_filters(std::move(filters))
    , m_orderBy(std::move(orderBy))
    , m_limitStart(limitStart)
    , m_limitPageLength(limitPageLength)
{
}

// Only the copy moves: from a query at 0 with 20 rows, withLimitStart(20) gives the next page.
FrappeQuery FrappeQuery::withLimitStart(int limitStart) const
{
    FrappeQuery copy = *this;
    copy.m_limitStart = limitStart;
    return copy;
}

MethodParams FrappeQuery::toQueryParameters() const
{
    MethodParams params{{QStringLiteral("fields"),
                         QString::fromUtf8(jsonText(QJsonArray::fromStringList(m_fields)))}};
    if (!m_filters.isEmpty()) {
        QJsonArray filters;
        // Order counts: the same filters listed differently give another text, hence an unequal
        // query.
        for (const auto &filter : m_filters)
            filters.append(filter.toJson());
        params = params.with(QStringLiteral("filters"), QString::fromUtf8(jsonText(filters)));
    }
    if (m_orderBy)
        params = params.with(QStringLiteral("order_by"), *m_orderBy);
    return params.with(QStringLiteral("limit_start"), m_limitStart)
        .with(QStringLiteral("limit_page_length"), m_limitPageLength);
}

QString FrappeQuery::signature() const
{
    // Built anew on each call, so a parameter added above also tells queries apart.
    return QString::fromUtf8(toQueryParameters().toJsonText());
}

size_t qHash(const FrappeQuery &query, size_t seed)
{
    return qHash(query.signature(), seed);
}

} // namespace tavrik
