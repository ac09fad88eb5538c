/*
 * Turns the server's loosely shaped JSON into a plain value of seven figures and answers what is
 * asked of it. fromJson gives each figure a list of alternative key names, firstPresent picks the
 * value, and count or amount turns it into a number, with 0 when that fails. The other functions
 * only read the finished figures, so they depend on nothing but the value itself.
 */
#include "features/today/domain/today_summary.h"

#include "core/json/loose_json.h"

#include <QHashFunctions>
#include <QJsonObject>

#include <initializer_list>

namespace tavrik {

namespace {

// The first of the keys whose value is neither absent nor null.
QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        // The search stops at the first value of whatever kind, even one that is no number: "abc"
        // under the first key and 3 under the second give a count of 0, not 3.
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return QJsonValue::Undefined;
}

qint64 count(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    return looseTruncatedInteger(firstPresent(object, keys)).value_or(0);
}

double amount(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    return looseNumber(firstPresent(object, keys)).value_or(0);
}

} // namespace

TodaySummary TodaySummary::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return {};
    const QJsonObject object = value.toObject();
    TodaySummary summary;
    // Key order is precedence: with overdue_orders 2 and overdue 5 the figure is 2.
    summary.overdue = count(object, {"overdue_orders", "overdue", "late_orders"});
    summary.dueToday = count(object, {"due_today_orders", "due_today", "today_orders"});
    summary.dueThisWeek = count(object, {"due_this_week_orders", "due_this_week", "week_orders"});
    summary.unpaid = amount(object, {"unpaid_amount", "unpaid", "not_invoiced"});
    summary.materialDeficit = count(object, {"material_deficit_count", "material_deficit_positions",
                                             "deficit_count", "deficit_positions"});
    summary.installations =
        count(object, {"installations_today", "installations", "montage_today"});
    summary.pendingApprovals = count(object, {"pending_approvals", "approvals", "pending_actions"});
    return summary;
}

bool TodaySummary::isAllClear() const
{
    // An unpaid amount below zero, such as -50, counts as nothing unpaid.
    return overdue == 0 && dueToday == 0 && dueThisWeek == 0 && materialDeficit == 0 &&
           installations == 0 && pendingApprovals == 0 && !(unpaid > 0);
}

QString TodaySummary::toString() const
{
    return QStringLiteral("TodaySummary(overdue: %1, dueToday: %2, dueThisWeek: %3, unpaid: %4, "
                          "materialDeficit: %5, installations: %6, pendingApprovals: %7)")
        .arg(overdue)
        .arg(dueToday)
        .arg(dueThisWeek)
        .arg(unpaid)
        .arg(materialDeficit)
        .arg(installations)
        .arg(pendingApprovals);
}

size_t qHash(const TodaySummary &summary, size_t seed)
{
    // May cover only fields that operator== compares, or equal summaries could hash apart.
    return qHashMulti(seed, summary.overdue, summary.dueToday, summary.dueThisWeek, summary.unpaid,
                      summary.materialDeficit, summary.installations, summary.pendingApprovals);
}

} // namespace tavrik
