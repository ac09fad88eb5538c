// The rows of the CRM lists as the server sends them: a status DocType ("CRM Lead Status",
// "CRM Deal Status") read into the catalogue that resolves a record's stored status, and deals,
// customers, quotations and open tasks read by their record readers. A row a reader leaves
// out (UnreadableRow) or refuses by its rules is checked to be one it may refuse.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/crm/stage_chip.h"
#include "core/crm/status_catalog_repository.h"
#include "core/json/format_failure.h"
#include "core/json/row_list.h"
#include "features/customers/domain/customer.h"
#include "features/deals/domain/deal.h"
#include "features/quotes/domain/quote.h"
#include "features/tasks/domain/task_groups.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

// A name that is a text, a number or a flag: what the readers take in its text form.
bool hasTextName(const QJsonObject &row)
{
    return isTextScalar(row.value(QLatin1String("name")));
}

// `now` is read once per input: a clock read is a time-zone lookup, and two per row made a
// large input slow enough on a loaded machine to pass the fuzzer's time limit.
void readRecords(const QJsonObject &row, const StatusCatalog &catalog, const QDateTime &now)
{
    try {
        const Deal deal = Deal::fromJson(row);
        require(!deal.organization.isEmpty(), "a deal always has a title");
        stageChip(catalog, deal.status);
    } catch (const FormatFailure &) {
        require(!hasTextName(row), "only a deal without a name that can be text is refused");
    }
    const Customer customer = Customer::fromJson(row);
    require(!customer.organizationName.isEmpty() || customer.name.isEmpty(),
            "a customer is always called something");
    try {
        const Quote quote = Quote::fromJson(row);
        require(!(quote.isExpiredAt(now) && quote.expiresSoon(now)),
                "an expired quote no longer expires soon");
        quote.title();
    } catch (const JsonTypeError &) {
        // A status that is not text: the promised failure.
    } catch (const UnreadableRow &) {
        require(!hasTextName(row), "only a quotation without a name is left out");
    }
    try {
        const WorkTask task = WorkTask::fromJson(row);
        require(!task.title.isEmpty(), "a task always has a title");
        const TaskGroups groups = TaskGroups::from({task}, now);
        require(groups.overdue.size() + groups.today.size() + groups.upcoming.size() == 1,
                "a task falls into exactly one group");
        isCompletionBlocked(task, QStringLiteral("dana@tavrik.kz"));
    } catch (const FormatFailure &) {
        // A name that is no whole number: the promised failure.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<QJsonObject> rows;
    try {
        rows = FrappeClient::listRows(HttpResponse{200, {}, bytesOf(data, size)}.json());
    } catch (const ServerFailure &) {
        return 0;
    }
    const StatusCatalog catalog = StatusCatalogRepository::fromRows(rows);
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonObject &row : rows)
        readRecords(row, catalog, now);
    require(catalog.statuses().size() == rows.size(), "every row is a stage");
    for (const CrmStatus &status : catalog.statuses()) {
        // A record showing this stage finds it, colour and all.
        const CrmStatus resolved = catalog.resolve(status.name);
        require(resolved.name == status.name, "a stage resolves by its own name");
        statusIntentOf(resolved.type);
        crmStatusTypeWire(resolved.type);
    }
    return 0;
}
