/*
 * Reads the delivery list's message into a board and decides from a delivery's status what can be
 * done with it. DeliveryBoard::fromJson reads the rows through NotificationDelivery::fromJson and
 * then the counts; a bad row or count throws, so no half-read board is returned.
 */
#include "features/operations/domain/delivery.h"

#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

#include <QJsonArray>

namespace tavrik {

NotificationDelivery NotificationDelivery::fromJson(const QJsonObject &json)
{
    NotificationDelivery delivery;
    delivery.name = strictText(json, QStringLiteral("name"));
    delivery.event = strictText(json, QStringLiteral("event"));
    delivery.recipientUser = strictText(json, QStringLiteral("recipient_user"));
    // A delivery without a status counts as "Pending", which canCancel accepts and canRetry
    // refuses.
    delivery.status =
        strictTextOrNone(json, QStringLiteral("status")).value_or(QStringLiteral("Pending"));
    delivery.channel = strictTextOrNone(json, QStringLiteral("channel"));
    delivery.attemptCount =
        strictTruncatedInteger(json, QStringLiteral("attempt_count")).value_or(0);
    delivery.eventKey = strictTextOrNone(json, QStringLiteral("event_key"));
    delivery.body = strictTextOrNone(json, QStringLiteral("body"));
    delivery.error = strictTextOrNone(json, QStringLiteral("error"));
    delivery.nextAttemptAt = strictTextOrNone(json, QStringLiteral("next_attempt_at"));
    // These values are not kept. They are read only so that a wrong type in them fails the read as
    // it does for the stored fields.
    for (const char *key : {"sent_at", "failed_at", "reference_name"})
        strictTextOrNone(json, QLatin1String(key));
    return delivery;
}

// The two tests differ on a status they don't know: canRetry lists what it allows and refuses it,
// canCancel lists what it refuses and allows it. The comparison is exact, so "failed" is not
// "Failed".
bool NotificationDelivery::canRetry() const
{
    return status == QLatin1String("Retrying") || status == QLatin1String("Failed") ||
           status == QLatin1String("Dead Letter");
}

bool NotificationDelivery::canCancel() const
{
    return status != QLatin1String("Sent") && status != QLatin1String("Cancelled");
}

DeliveryBoard DeliveryBoard::fromJson(const QJsonObject &message)
{
    DeliveryBoard board;
    const QJsonArray rows =
        strictArray(message, QStringLiteral("deliveries")).value_or(QJsonArray());
    board.deliveries.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            throw JsonTypeError("A delivery is not an object.");
        board.deliveries.append(NotificationDelivery::fromJson(row.toObject()));
    }
    const QJsonObject summary =
        strictObject(message, QStringLiteral("summary")).value_or(QJsonObject());
    // The keys are taken as they come, without a check against the known statuses. The map sorts
    // them, so the order of the reply is lost.
    for (auto it = summary.begin(); it != summary.end(); ++it) {
        const std::optional<qint64> count = strictTruncatedInteger(summary, it.key());
        if (!count)
            throw JsonTypeError("A status count is not a number.");
        board.summary.insert(it.key(), *count);
    }
    return board;
}

const QStringList &deliveryFilterStatuses()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QStringList statuses{QStringLiteral("Pending"), QStringLiteral("Sent"),
                                      QStringLiteral("Retrying"), QStringLiteral("Failed"),
                                      QStringLiteral("Dead Letter")};
    return statuses;
}

} // namespace tavrik
