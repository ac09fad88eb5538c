/*
 * Asks the server for items and units, sends new items and prices, and turns the replies into Item
 * and UnitOption values. The units are read through fetchMaps, while list makes its own call with
 * a row limit; create and setPrice check their required texts first and then share post. Each
 * request runs on a copy of the client, so a call under way no longer needs the repository.
 */
#include "features/items/data/items_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/api/method_payload.h"

namespace tavrik {

const QString ItemsRepository::itemsUnexpectedMessage =
    QStringLiteral("Failed to load items: unexpected response from server.");
const QString ItemsRepository::unitsUnexpectedMessage =
    QStringLiteral("Failed to load units: unexpected response from server.");
const QString ItemsRepository::createUnexpectedMessage =
    QStringLiteral("Failed to create item: unexpected response from server.");
const QString ItemsRepository::setPriceUnexpectedMessage =
    QStringLiteral("Failed to update price: unexpected response from server.");
const QString ItemsRepository::nameRequiredMessage = QStringLiteral("Item name is required.");
const QString ItemsRepository::unitRequiredMessage = QStringLiteral("Unit of measure is required.");
const QString ItemsRepository::codeRequiredMessage = QStringLiteral("Item code is required.");

ItemsRepository::ItemsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

// The parameters are taken by value so that they live in the coroutine's frame across co_await;
// references could outlive the caller's temporaries.
QCoro::Task<QList<QJsonObject>> ItemsRepository::fetchMaps(QString path, MethodParams params,
                                                           QString unexpectedMessage) const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(path, params);
    const QJsonObject reply = co_await std::move(call);
    co_return payloadObjects(messageOrData(reply), unexpectedMessage);
}

QCoro::Task<QList<Item>> ItemsRepository::list(std::optional<QString> query) const
{
    MethodParams params;
    if (const QString text = query.value_or(QString()).trimmed(); !text.isEmpty())
        params = params.with(QStringLiteral("query"), text);
    params = params.with(QStringLiteral("limit"), listLimit);
    const FrappeClient client = m_client;
    // The same listLimit goes into the request and into asked, so both state one bound; change the
    // constant rather than one of its uses.
    const RowsAsked asked{messageOrDataPlaces(), listLimit, RowsAsked::Rows::objects};
    auto call = client.callMethodForRows(itemsPath, params, asked, "items");
    const QJsonObject reply = co_await std::move(call);
    co_return objectsAs<Item>(payloadObjects(messageOrData(reply), itemsUnexpectedMessage));
}

QCoro::Task<QList<UnitOption>> ItemsRepository::fetchUnits() const
{
    auto fetching = fetchMaps(unitsPath, {}, unitsUnexpectedMessage);
    const QList<QJsonObject> maps = co_await std::move(fetching);
    co_return objectsAs<UnitOption>(maps);
}

QCoro::Task<Item> ItemsRepository::post(QString path, MethodParams body,
                                        QString unexpectedMessage) const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(path, body, true);
    const QJsonObject reply = co_await std::move(call);
    // Item::fromJson accepts whatever object it gets and fills gaps with empty text, so an
    // unusable reply has to be refused before it, with the message each caller passes in.
    co_return Item::fromJson(filledPayloadObject(messageOrData(reply), unexpectedMessage));
}

// A failed check throws inside the coroutine, so the caller meets ValidationFailure when it awaits
// the task, not at the call. With both texts blank it is the name's message that arrives.
QCoro::Task<Item> ItemsRepository::create(Item item) const
{
    const QString name = item.name.trimmed();
    const QString unit = item.unit.trimmed();
    if (name.isEmpty())
        throw ValidationFailure(nameRequiredMessage);
    if (unit.isEmpty())
        throw ValidationFailure(unitRequiredMessage);
    MethodParams body{{QStringLiteral("name"), name}, {QStringLiteral("unit"), unit}};
    if (const QString code = item.code.trimmed(); !code.isEmpty())
        body = body.with(QStringLiteral("code"), code);
    if (const QString description = item.description.trimmed(); !description.isEmpty())
        body = body.with(QStringLiteral("description"), description);
    // Tests whether a price is set, not its amount: 0 is sent, while an unset price leaves the key
    // out, as a blank code or description does.
    if (item.price)
        body = body.with(QStringLiteral("price"), *item.price);
    auto sending = post(createPath, body, createUnexpectedMessage);
    co_return co_await std::move(sending);
}

// Only the code is checked here; the price goes on as given, so its range is for the caller to
// settle.
QCoro::Task<Item> ItemsRepository::setPrice(QString code, double price) const
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(codeRequiredMessage);
    // A JSON number; the writer puts a whole real without its fraction (1500), which the
    // server reads as the same amount.
    auto sending =
        post(setPricePath, {{QStringLiteral("code"), trimmed}, {QStringLiteral("price"), price}},
             setPriceUnexpectedMessage);
    co_return co_await std::move(sending);
}

// Whoever still holds the shared pointer keeps the earlier repository alive after the provider has
// built a new one.
Provider<std::shared_ptr<const ItemsRepository>>
    itemsRepositoryProvider("itemsRepository", [](Ref &ref) {
        return std::make_shared<const ItemsRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
