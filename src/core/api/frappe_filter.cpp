/*
 * Carries one list condition into JSON, and rests both equality and hashing on the text form of
 * its value.
 */
#include "core/api/frappe_filter.h"

#include "core/api/url_encoding.h"

#include <QHashFunctions>

namespace tavrik {

FrappeFilter::FrappeFilter(QString field, QString op, QJsonValue value)
    : m_field(std::move(field))
    , m_operator(std::move(op))
    , m_value(std::move(value))
{
}

QJsonArray FrappeFilter::toJson() const
{
    return QJsonArray{m_field, m_operator, m_value};
}

QString FrappeFilter::valueText() const
{
    return queryValueText(m_value);
}

bool operator==(const FrappeFilter &a, const FrappeFilter &b)
{
    return a.field() == b.field() && a.op() == b.op() && a.valueText() == b.valueText();
}

// Hashes just what equality compares: 5 and "5" make equal filters, so their hashes must match
// too.
size_t qHash(const FrappeFilter &filter, size_t seed)
{
    return qHashMulti(seed, filter.field(), filter.op(), filter.valueText());
}

} // namespace tavrik
