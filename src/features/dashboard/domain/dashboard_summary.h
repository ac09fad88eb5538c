#pragma once

#include "features/dashboard/domain/attention_item.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavrik {

// The key figures the dashboard reads from the summary.
namespace MetricKey {
inline const QString overdueTasks = QStringLiteral("overdue_tasks");
inline const QString pendingActions = QStringLiteral("pending_actions");
inline const QString openDeals = QStringLiteral("open_deals");
inline const QString workOrdersInProgress = QStringLiteral("work_orders_in_progress");
inline const QString myOpenTasks = QStringLiteral("my_open_tasks");
inline const QString openLeads = QStringLiteral("open_leads");
} // namespace MetricKey

// The home dashboard's key figures by key and the items that need the user. Every key the
// server sent is kept, also those whose value was no whole number (stored as absent).
class DashboardSummary
{
public:
    using Metrics = QMap<QString, std::optional<qint64>>;

    DashboardSummary() = default;
    DashboardSummary(Metrics metrics, QList<AttentionItem> attention)
        : m_metrics(std::move(metrics))
        , m_attention(std::move(attention))
    {
    }

    // The figure under the key; none when the key is missing or its value was unreadable.
    std::optional<qint64> operator[](const QString &key) const
    {
        return m_metrics.value(key, std::nullopt);
    }

    const Metrics &metrics() const { return m_metrics; }
    const QList<AttentionItem> &attention() const { return m_attention; }

private:
    Metrics m_metrics;
    QList<AttentionItem> m_attention;
};

} // namespace tavrik
