#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// A material whose shortage stops production from starting.
struct BlockingMaterial
{
    QString itemCode;
    double physicalShortageQty = 0;
    std::optional<QString> uom;

    friend bool operator==(const BlockingMaterial &, const BlockingMaterial &) = default;
};

// The server's answer to starting production for a sales order.
struct StartProductionResult
{
    // "started", "blocked", "already_started", "nothing_to_start", another text of the
    // server's, or "unknown" when it sent none.
    QString status;
    bool toppedUp = false; // with "started": material was topped up rather than production started
    QList<BlockingMaterial> blockingMaterials;
    std::optional<QString> message;

    // Read from the command's result; anything but an object reads as an empty one.
    static StartProductionResult fromJson(const QJsonValue &result);

    bool started() const { return status == QLatin1String("started"); }
    bool blocked() const { return status == QLatin1String("blocked"); }

    friend bool operator==(const StartProductionResult &, const StartProductionResult &) = default;
};

} // namespace tavrik
