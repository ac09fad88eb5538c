#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/hardware/domain/hardware_item.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// The read-only hardware catalogue on the server.
class HardwareRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString method =
        QStringLiteral("tavrik_manufacturing.api.materials.hardware");

    explicit HardwareRepository(FrappeClient client);

    // One page of 20 from `start`, narrowed by the kind's and the overlay's wire strings and
    // the search when each is given and not blank. A reply of any unexpected shape is an empty
    // page; server and transport failures come as they are. The server's count of every match,
    // when it sends one beside the rows, ends the list where it says.
    QCoro::Task<ListPage<HardwareItem>> fetchHardware(std::optional<QString> hardwareType,
                                                      int start, std::optional<QString> overlay,
                                                      std::optional<QString> query) const;

    // The rows of a reply: the list itself, or the list under `hardware`, `items` or `data`
    // of a map; those that are no map are left out; and the `total` beside them in a map.
    static ListPage<HardwareItem> pageOf(const QJsonObject &reply);

    friend bool operator==(const HardwareRepository &, const HardwareRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<HardwareRepository> hardwareRepositoryProvider;

} // namespace tavrik
