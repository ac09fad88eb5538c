#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/items/domain/item.h"
#include "features/items/domain/unit_option.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tavrik {

// The item catalogue on the server: the items (at most the first 50 the server returns, by an
// optional search), the units of measure, adding an item and setting an item's price. Every
// reply is read from its `message`, or from `data` when `message` is absent or null.
class ItemsRepository
{
public:
    static inline const QString itemsPath =
        QStringLiteral("tavrik_manufacturing.api.catalogue.items");
    static inline const QString unitsPath =
        QStringLiteral("tavrik_manufacturing.api.catalogue.units");
    static inline const QString createPath =
        QStringLiteral("tavrik_manufacturing.api.catalogue.create");
    static inline const QString setPricePath =
        QStringLiteral("tavrik_manufacturing.api.catalogue.set_price");
    static constexpr int listLimit = 50;

    // Fixed texts, the same in every interface language.
    static const QString itemsUnexpectedMessage;
    static const QString unitsUnexpectedMessage;
    static const QString createUnexpectedMessage;
    static const QString setPriceUnexpectedMessage;
    static const QString nameRequiredMessage;
    static const QString unitRequiredMessage;
    static const QString codeRequiredMessage;

    explicit ItemsRepository(FrappeClient client);

    // The search is trimmed and sent only when something is left.
    QCoro::Task<QList<Item>> list(std::optional<QString> query = std::nullopt) const;
    QCoro::Task<QList<UnitOption>> fetchUnits() const;
    // Checks the name, then the unit, before anything is sent; the item as the server echoes it.
    QCoro::Task<Item> create(Item item) const;
    QCoro::Task<Item> setPrice(QString code, double price) const;

private:
    QCoro::Task<QList<QJsonObject>> fetchMaps(QString path, MethodParams params,
                                              QString unexpectedMessage) const;
    QCoro::Task<Item> post(QString path, MethodParams body, QString unexpectedMessage) const;

    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const ItemsRepository>> itemsRepositoryProvider;

} // namespace tavrik
