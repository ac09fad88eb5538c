#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// What the import made of one product: its item and bill of materials, created or updated.
struct BazisImportedProduct
{
    QString product;
    QString item;
    QString bom;
    QString bomStatus = QStringLiteral("created"); // "created" or "updated"
    QStringList materials;
    QStringList materialsWithoutQuantity; // left out of the bill: no quantity could be worked out
    QStringList operations;
    QStringList operationsAwaitingWorkstation; // catalogued, not routed: no workstation
    std::optional<QString> salesOrder;

    // Only "updated" in any letter case; every other status, the empty one too, is created.
    bool isUpdated() const;

    static BazisImportedProduct fromJson(const QJsonObject &object);

    friend bool operator==(const BazisImportedProduct &, const BazisImportedProduct &) = default;
};

} // namespace tavrik
