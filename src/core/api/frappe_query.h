#pragma once

#include "core/api/frappe_filter.h"
#include "core/api/method_params.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// One resource list request. Queries compare by their signature, the JSON text of their
// parameters, so equal queries can key a provider family.
class FrappeQuery
{
public:
    FrappeQuery(QStringList fields, QList<FrappeFilter> filters = {},
                std::optional<QString> orderBy = {}, int limitStart = 0, int limitPageLength = 20);

    const QStringList &fields() const { return m_fields; }
    const QList<FrappeFilter> &filters() const { return m_filters; }
    const std::optional<QString> &orderBy() const { return m_orderBy; }
    int limitStart() const { return m_limitStart; }
    int limitPageLength() const { return m_limitPageLength; }

    FrappeQuery withLimitStart(int limitStart) const;

    // fields, filters (only when there are some), order_by (only when set), limit_start,
    // limit_page_length; 0 rows asks for all of them.
    MethodParams toQueryParameters() const;
    QString signature() const;

    friend bool operator==(const FrappeQuery &a, const FrappeQuery &b)
    {
        return a.signature() == b.signature();
    }

private:
    QStringList m_fields;
    QList<FrappeFilter> m_filters;
    std::optional<QString> m_orderBy;
    int m_limitStart;
    int m_limitPageLength;
};

size_t qHash(const FrappeQuery &query, size_t seed = 0);

} // namespace tavrik
