#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/approvals/domain/pending_action.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>

namespace tavrik {

// Lists the "Pending Action" documents and sends the user's decisions through the documents'
// own methods.
class PendingActionRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString doctype = QStringLiteral("Pending Action");

    explicit PendingActionRepository(FrappeClient client);

    // Twenty actions from the offset, oldest first, of that status (every status with none).
    QCoro::Task<ListPage<PendingAction>> fetchPage(int offset,
                                                   std::optional<PendingActionStatus> status) const;
    QCoro::Task<> approve(QString name) const;
    // The reason is trimmed and sent (as `args` {reason}) only when something is left.
    QCoro::Task<> reject(QString name, std::optional<QString> reason) const;

    // One row of the list. A row without a `name`, or with a present `status` that is not
    // text, raises UnreadableRow (its page goes on without it); nothing else fails: a
    // malformed preview gives no preview or fewer fields.
    static PendingAction fromJson(const QJsonObject &row);
    // The preview of a `preview` or `display_data` value: an object (with a title under title,
    // summary, description or message and its lines under fields, changes, items or rows),
    // a list of label-value objects, or either as a JSON text, or under an outer object's
    // `preview`. None when nothing readable is there.
    static std::optional<ActionPreview> parsePreview(const QJsonValue &value);

private:
    FrappeClient m_client;
};

extern Provider<std::shared_ptr<PendingActionRepository>> pendingActionRepositoryProvider;

} // namespace tavrik
