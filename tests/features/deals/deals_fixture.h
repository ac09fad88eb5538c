/*
 * Holds the paths and JSON replies that the deal tests script on the fake site, on top of the
 * leads fixture.
 */
#pragma once

#include "features/leads/leads_fixture.h"

namespace tavrik::test {

inline const QString dealsPath = QStringLiteral("/api/resource/CRM Deal");
inline const QString dealStatusPath = QStringLiteral("/api/resource/CRM Deal Status");

inline QJsonObject dealRow(const QString &name, const QString &status, const QString &organization)
{
    return {{"name", name},
            {"organization", organization},
            {"status", status},
            {"next_step", "Send the drawings"},
            {"mobile_no", "+7 701 555 1234"},
            {"modified", "2024-03-05 14:30:15"}};
}

// Numbers run from "from" to from + count - 1, padded to four digits: dealRows(2, 20) gives
// CRM-DEAL-0020 and CRM-DEAL-0021, with Org 20 and Org 21.
inline QJsonArray dealRows(int count, int from = 0)
{
    QJsonArray rows;
    for (int i = from; i < from + count; ++i)
        rows.append(dealRow(QStringLiteral("CRM-DEAL-%1").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("Qualification"), QStringLiteral("Org %1").arg(i)));
    return rows;
}

// Listed by position; the filter sheet test expects its tiles in this order.
inline QJsonArray dealStatuses()
{
    auto status = [](const char *name, const char *type, int position) {
        return QJsonObject{{"name", name}, {"type", type}, {"position", position}};
    };
    return {status("Qualification", "Open", 1), status("Negotiation", "Ongoing", 2),
            status("Won", "Won", 3), status("Lost", "Lost", 4)};
}

} // namespace tavrik::test
