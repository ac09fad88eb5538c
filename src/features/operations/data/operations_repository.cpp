#include "features/operations/data/operations_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

namespace tavrik {

OperationsRepository::OperationsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<QJsonObject>
OperationsRepository::call(QString method, std::optional<MethodParams> params, bool post) const
{
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    auto request = client.callMethod(methods + method, std::move(params), post);
    const QJsonObject reply = co_await std::move(request);
    co_return reply;
}

QJsonObject OperationsRepository::messageOf(const QJsonObject &reply)
{
    return strictObject(reply, QStringLiteral("message")).value_or(QJsonObject());
}

QCoro::Task<DeliveryBoard> OperationsRepository::deliveries(std::optional<QString> status) const
{
    std::optional<MethodParams> params;
    if (status)
        params = MethodParams{{QStringLiteral("status"), *status}};
    auto request = call(QStringLiteral("list_deliveries"), std::move(params), false);
    const QJsonObject reply = co_await std::move(request);
    co_return DeliveryBoard::fromJson(messageOf(reply));
}

QCoro::Task<bool> OperationsRepository::retry(QString name) const
{
    MethodParams params{{QStringLiteral("name"), name}};
    auto request = call(QStringLiteral("retry_delivery"), std::move(params), true);
    const QJsonObject reply = co_await std::move(request);
    co_return messageOf(reply).value(QLatin1String("ok")) == QJsonValue(true);
}

QCoro::Task<bool> OperationsRepository::cancel(QString name) const
{
    MethodParams params{{QStringLiteral("name"), name}};
    auto request = call(QStringLiteral("cancel_delivery"), std::move(params), true);
    const QJsonObject reply = co_await std::move(request);
    co_return messageOf(reply).value(QLatin1String("ok")) == QJsonValue(true);
}

QCoro::Task<qint64> OperationsRepository::retryAll() const
{
    auto request = call(QStringLiteral("retry_all_deliveries"), std::nullopt, true);
    const QJsonObject reply = co_await std::move(request);
    co_return strictTruncatedInteger(messageOf(reply), QStringLiteral("sent")).value_or(0);
}

QList<WorkInstructionRow> OperationsRepository::instructionsOf(const QJsonObject &reply)
{
    const QJsonArray rows =
        strictArray(messageOf(reply), QStringLiteral("instructions")).value_or(QJsonArray());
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
    auto request = call(QStringLiteral("list_work_instructions"), MethodParams{}, false);
    const QJsonObject reply = co_await std::move(request);
    co_return instructionsOf(reply);
}

Provider<OperationsRepository> operationsRepositoryProvider("operationsRepository", [](Ref &ref) {
    return OperationsRepository(ref.watch(frappeClientProvider));
});

namespace {

QCoro::Task<DeliveryBoard> loadBoard(Ref ref, QString filter)
{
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

AsyncProviderFamily<DeliveryBoard, QString> deliveriesProvider("deliveries", &loadBoard,
                                                               Lifetime::KeepAlive);
AsyncProvider<QList<WorkInstructionRow>> workInstructionsProvider("workInstructions",
                                                                  &loadInstructions);

} // namespace tavrik
