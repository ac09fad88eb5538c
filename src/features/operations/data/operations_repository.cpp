/*
 * Calls the server's delivery and work instruction methods through one ModuleMethods and turns
 * each reply's message into a typed value. The providers at the end build on it: both loaders
 * watch the repository provider, which watches the client, so a new client rebuilds the repository
 * and loads the data again. The calls that change deliveries only report their outcome; a board
 * already loaded stays as it was until its provider is invalidated.
 */
#include "features/operations/data/operations_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

namespace tavrik {

OperationsRepository::OperationsRepository(FrappeClient client)
    : m_methods(std::move(client), methods)
{
}

QCoro::Task<DeliveryBoard> OperationsRepository::deliveries(std::optional<QString> status) const
{
    // Without a status no parameters are passed at all, rather than an empty one: the filter "All"
    // ends here as nullopt, while "Failed" becomes {status: "Failed"}.
    std::optional<MethodParams> params;
    if (status)
        params = MethodParams{{QStringLiteral("status"), *status}};
    auto request = m_methods.call(QStringLiteral("list_deliveries"), std::move(params), false);
    const QJsonObject reply = co_await std::move(request);
    co_return DeliveryBoard::fromJson(ModuleMethods::messageOf(reply));
}

QCoro::Task<bool> OperationsRepository::retry(QString name) const
{
    MethodParams params{{QStringLiteral("name"), name}};
    auto request = m_methods.call(QStringLiteral("retry_delivery"), std::move(params), true);
    const QJsonObject reply = co_await std::move(request);
    // Only a JSON true counts as accepted. A missing `ok`, the number 1 or the text "true" gives
    // false and throws nothing.
    co_return ModuleMethods::messageOf(reply).value(QLatin1String("ok")) == QJsonValue(true);
}

QCoro::Task<bool> OperationsRepository::cancel(QString name) const
{
    MethodParams params{{QStringLiteral("name"), name}};
    auto request = m_methods.call(QStringLiteral("cancel_delivery"), std::move(params), true);
    const QJsonObject reply = co_await std::move(request);
    co_return ModuleMethods::messageOf(reply).value(QLatin1String("ok")) == QJsonValue(true);
}

QCoro::Task<qint64> OperationsRepository::retryAll() const
{
    auto request = m_methods.call(QStringLiteral("retry_all_deliveries"), std::nullopt, true);
    const QJsonObject reply = co_await std::move(request);
    // A reply without `sent` reads as 0 deliveries sent, not as a failure.
    co_return strictTruncatedInteger(ModuleMethods::messageOf(reply), QStringLiteral("sent"))
        .value_or(0);
}

QList<WorkInstructionRow> OperationsRepository::instructionsOf(const QJsonObject &reply)
{
    // An absent list gives no rows, but one row that is not an object fails the whole read instead
    // of being skipped.
    const QJsonArray rows =
        strictArray(ModuleMethods::messageOf(reply), QStringLiteral("instructions"))
            .value_or(QJsonArray());
    QList<WorkInstructionRow> list;
    list.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            throw JsonTypeError("A work instruction is not an object.");
        list.append(WorkInstructionRow::fromJson(row.toObject()));
    }
    return list;
}

QCoro::Task<QList<WorkInstructionRow>> OperationsRepository::instructions() const
{
    auto request = m_methods.call(QStringLiteral("list_work_instructions"), MethodParams{}, false);
    const QJsonObject reply = co_await std::move(request);
    co_return instructionsOf(reply);
}

Provider<OperationsRepository> operationsRepositoryProvider("operationsRepository", [](Ref &ref) {
    return OperationsRepository(ref.watch(frappeClientProvider));
});

namespace {

QCoro::Task<DeliveryBoard> loadBoard(Ref ref, QString filter)
{
    // The copy lives in this coroutine's frame until the request is done, so the `this` of the
    // member coroutine stays valid while it is suspended.
    const OperationsRepository repository = ref.watch(operationsRepositoryProvider);
    std::optional<QString> status;
    if (filter != OperationsRepository::allStatuses)
        status = filter;
    auto request = repository.deliveries(status);
    co_return co_await std::move(request);
}

QCoro::Task<QList<WorkInstructionRow>> loadInstructions(Ref ref)
{
    const OperationsRepository repository = ref.watch(operationsRepositoryProvider);
    auto request = repository.instructions();
    co_return co_await std::move(request);
}

} // namespace

// One delivery can be on two boards at once, under "All" and under its own status, so after a
// retry or a cancel more than one key can be out of date.
AsyncProviderFamily<DeliveryBoard, QString> deliveriesProvider("deliveries", &loadBoard,
                                                               Lifetime::KeepAlive);
AsyncProvider<QList<WorkInstructionRow>> workInstructionsProvider("workInstructions",
                                                                  &loadInstructions);

} // namespace tavrik
