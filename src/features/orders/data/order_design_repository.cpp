/*
 * Reads an order's design in two steps, the task first and then the files, and sends the commands
 * that change it. Assigning and delivering go through postOrderCommand() on the FrappeClient.
 * Attaching posts to the File resource directly on the HttpClient, so attachFile() has to do the
 * error translation and the unwrapping of the answer itself.
 */
#include "features/orders/data/order_design_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/http_error.h"
#include "features/orders/data/order_section_requests.h"

namespace tavrik {

namespace {

// Both filters are needed, as documents of different doctypes can share a name. Newest first
// matters because of the limit: with 25 files the 5 oldest are left out.
FrappeQuery fileQuery(const QString &order)
{
    return FrappeQuery(
        {QStringLiteral("name"), QStringLiteral("file_name"), QStringLiteral("file_url"),
         QStringLiteral("file_size"), QStringLiteral("creation")},
        {FrappeFilter(QStringLiteral("attached_to_doctype"), QStringLiteral("="),
                      salesOrderDoctype),
         FrappeFilter(QStringLiteral("attached_to_name"), QStringLiteral("="), order)},
        QStringLiteral("creation desc"), 0, 20);
}

} // namespace

OrderDesignRepository::OrderDesignRepository(FrappeClient client, std::shared_ptr<HttpClient> http)
    : m_client(std::move(client))
    , m_http(std::move(http))
{
}

QCoro::Task<OrderDesign> OrderDesignRepository::fetchDesign(QString order) const
{
    QCoro::Task<OrderTask> taskRequest =
        fetchNewestOrderTask(m_client, order, QStringLiteral("not like"), installationTitlePattern);
    const OrderTask task = co_await std::move(taskRequest);
    // Sent once the task has arrived; if the task request fails, its exception leaves here and no
    // file request goes out.
    QCoro::Task<QList<QJsonObject>> fileRequest =
        m_client.getList(QStringLiteral("File"), fileQuery(order));
    const QList<QJsonObject> files = co_await std::move(fileRequest);
    QList<OrderDesignAttachment> attachments;
    attachments.reserve(files.size());
    for (const QJsonObject &file : files)
        attachments.append(OrderDesignAttachment::fromJson(file));
    co_return OrderDesign::from(task, std::move(attachments));
}

QCoro::Task<QJsonObject> OrderDesignRepository::assignDesign(QString designer, QString dueOn,
                                                             QString order) const
{
    const MethodParams params{{QStringLiteral("sales_order"), order},
                              {QStringLiteral("designer"), designer},
                              {QStringLiteral("due_on"), dueOn}};
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, assignPath, params);
    co_return co_await std::move(request);
}

QCoro::Task<QJsonObject> OrderDesignRepository::deliverDesign(QString order) const
{
    const MethodParams params{{QStringLiteral("sales_order"), order}};
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, deliverPath, params);
    co_return co_await std::move(request);
}

QCoro::Task<OrderDesignAttachment> OrderDesignRepository::attachFile(QString fileName, QString link,
                                                                     QString order) const
{
    // is_private 1 makes Frappe store the File as private. The name is trimmed but sent even when
    // that leaves it empty, unlike the link.
    MethodParams body{{QStringLiteral("file_name"), fileName.trimmed()},
                      {QStringLiteral("attached_to_doctype"), salesOrderDoctype},
                      {QStringLiteral("attached_to_name"), order},
                      {QStringLiteral("is_private"), 1}};
    if (!link.trimmed().isEmpty())
        body = body.with(QStringLiteral("file_url"), link.trimmed());
    HttpRequest post = HttpRequest::postJson(filePath, body);
    // This copy of the shared pointer keeps the HTTP client alive across the await, whatever
    // happens to the repository meanwhile.
    const std::shared_ptr<HttpClient> http = m_http;
    // Carries the translated failure out of the catch block, to be rethrown once the HttpError is
    // done with. Exceptions of other types pass through as they are.
    std::exception_ptr failure;
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = http->send(std::move(post));
        response = co_await std::move(sending);
    } catch (const HttpError &error) {
        failure = FrappeException::fromHttpError(error);
    }
    if (failure)
        std::rethrow_exception(failure);
    const QJsonValue json = response.json();
    // A success answer that cannot be read leaves open whether the file was added.
    if (!json.isObject())
        throw UnreadableWriteAnswerFailure();
    const QJsonValue data = json.toObject().value(QLatin1String("data"));
    // Both shapes are accepted: {"data":{"name":"F1"}} gives {"name":"F1"}, and a reply without
    // data, or with null there, is used whole. If data is some other type, such as a string,
    // toObject() makes it an empty object.
    const QJsonValue created = data.isUndefined() || data.isNull() ? json : data;
    co_return OrderDesignAttachment::fromJson(created.toObject());
}

// The server client works on the session's HTTP client: a file is created over that same one.
Provider<OrderDesignRepository>
    orderDesignRepositoryProvider("orderDesignRepository", [](Ref &ref) {
        const FrappeClient client = ref.watch(frappeClientProvider);
        return OrderDesignRepository(client, client.http());
    });

} // namespace tavrik
