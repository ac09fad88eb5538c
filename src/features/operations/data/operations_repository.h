#pragma once

#include "core/api/module_methods.h"
#include "core/state/async_provider.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/operations/domain/delivery.h"
#include "features/operations/domain/work_instruction_row.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// The delivery log of the messaging channels and the work instructions on the server. Replies
// are read from `message` (an empty object when it is absent or null); their readers are
// strict.
class OperationsRepository
{
public:
    static inline const QString methods = QStringLiteral("tavrik_ai.tavrik_ai.channels_api.");
    // The filter key that asks for every status.
    static inline const QString allStatuses = QStringLiteral("All");

    explicit OperationsRepository(FrappeClient client);

    // The deliveries of one status (every status when none) and the count of each.
    QCoro::Task<DeliveryBoard> deliveries(std::optional<QString> status) const;
    // Whether the server accepted it.
    QCoro::Task<bool> retry(QString name) const;
    QCoro::Task<bool> cancel(QString name) const;
    // How many deliveries the server sent again.
    QCoro::Task<qint64> retryAll() const;
    QCoro::Task<QList<WorkInstructionRow>> instructions() const;

    static QList<WorkInstructionRow> instructionsOf(const QJsonObject &reply);

    friend bool operator==(const OperationsRepository &, const OperationsRepository &) = default;

private:
    ModuleMethods m_methods;
};

// Rebuilt with the session's client.
extern Provider<OperationsRepository> operationsRepositoryProvider;
// The board of a filter: "All", or one status. Kept until the family is invalidated or the
// session changes.
extern AsyncProviderFamily<DeliveryBoard, QString> deliveriesProvider;
// The work instructions, read once and kept until invalidated or the session changes.
extern AsyncProvider<QList<WorkInstructionRow>> workInstructionsProvider;

} // namespace tavrik
