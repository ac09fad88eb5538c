// The pending actions list as the server sends it: each row read into an action, its preview
// taken from whatever shape `preview` or `display_data` holds. A row without a name that can be
// text, or with a present `status` of another kind than text, is left out of its list
// (UnreadableRow); nothing else may escape.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/http_response.h"
#include "core/json/row_list.h"
#include "features/approvals/data/pending_action_repository.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<QJsonObject> rows;
    try {
        rows = FrappeClient::listRows(HttpResponse{200, {}, bytesOf(data, size)}.json());
    } catch (const ServerFailure &) {
        return 0;
    }
    for (const QJsonObject &row : rows) {
        PendingAction action;
        try {
            action = PendingActionRepository::fromJson(row);
        } catch (const UnreadableRow &) {
            const QJsonValue status = row.value(QLatin1String("status"));
            require(!isTextScalar(row.value(QLatin1String("name"))) ||
                        !(status.isString() || status.isNull() || status.isUndefined()),
                    "only a row without a name or with a status that is no text is left out");
            continue;
        }
        if (action.preview) {
            require(action.preview->isNotEmpty(), "an empty preview is no preview");
            for (const ActionPreviewField &field : action.preview->fields)
                require(!field.label.trimmed().isEmpty() && !field.value.trimmed().isEmpty(),
                        "a preview line has a label and a value");
        }
        if (action.entityType)
            require(!action.entityType->trimmed().isEmpty(), "no blank entity type");
        action.entityLine();
        action.isExpiredAt(QDateTime::currentDateTime());
    }
    return 0;
}
