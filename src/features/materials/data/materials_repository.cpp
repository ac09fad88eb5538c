/*
 * Asks the server for pages of materials and creates new ones. Both calls collect their
 * parameters, copy the client into the coroutine's frame, await the reply and hand it to a static
 * reader. After the wait nothing touches the repository object, which may be gone by then.
 */
#include "features/materials/data/materials_repository.h"

#include "core/api/catalogue_reply.h"
#include "core/api/http_client_providers.h"

namespace tavrik {

namespace {

const QString listKey = QStringLiteral("materials");

// The result of `with` has to be assigned back, or the new parameter would be lost. An absent
// measure leaves its key out; a measure of 0 is sent.
void putMeasure(MethodParams &params, const QString &key, const std::optional<double> &value)
{
    if (value)
        params = params.with(key, *value);
}

} // namespace

UnexpectedMaterialReply::UnexpectedMaterialReply()
    : std::runtime_error("The server's reply holds no material")
{
}

MaterialsRepository::MaterialsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<MaterialItem>> MaterialsRepository::fetchMaterials(
    int offset, std::optional<QString> query, std::optional<int> thickness,
    std::optional<QString> colorFamily, std::optional<QString> kind) const
{
    // The offset counts rows, not pages: with 20 a page, the third page is asked for with offset
    // 40.
    MethodParams params{{QStringLiteral("limit"), pageSize}, {QStringLiteral("offset"), offset}};
    putTrimmed(params, QStringLiteral("query"), query);
    if (thickness)
        params = params.with(QStringLiteral("thickness"), *thickness);
    putTrimmed(params, QStringLiteral("color_family"), colorFamily);
    putTrimmed(params, QStringLiteral("kind"), kind);
    // The client is kept in this frame: the repository may be a temporary of the caller's.
    const FrappeClient client = m_client;
    // The row key and page size given here match those of the request and of pageOf; change them
    // together.
    auto request = client.callMethodForRows(listMethod, std::move(params),
                                            catalogueRowsAsked(listKey, pageSize), "materials");
    const QJsonObject reply = co_await std::move(request);
    co_return pageOf(reply);
}

QCoro::Task<MaterialItem> MaterialsRepository::create(QString name, QString kind,
                                                      QString manufacturer, QString decorCode,
                                                      MaterialMeasures measures) const
{
    MethodParams params{{QStringLiteral("name"), name.trimmed()},
                        {QStringLiteral("kind"), kind},
                        {QStringLiteral("manufacturer"), manufacturer},
                        {QStringLiteral("decor_code"), decorCode}};
    putMeasure(params, QStringLiteral("thickness_mm"), measures.thickness);
    putMeasure(params, QStringLiteral("sheet_width_mm"), measures.sheetWidth);
    putMeasure(params, QStringLiteral("sheet_height_mm"), measures.sheetHeight);
    putMeasure(params, QStringLiteral("edge_width_mm"), measures.edgeWidth);
    putMeasure(params, QStringLiteral("fits_thickness_mm"), measures.fitsThickness);
    // Copied before the first wait, for the same reason as in fetchMaterials.
    const FrappeClient client = m_client;
    auto request = client.callMethod(createMethod, std::move(params), true);
    const QJsonObject reply = co_await std::move(request);
    co_return createdOf(reply);
}

ListPage<MaterialItem> MaterialsRepository::pageOf(const QJsonObject &reply)
{
    return cataloguePage<MaterialItem>(reply, listKey, "materials");
}

MaterialItem MaterialsRepository::createdOf(const QJsonObject &reply)
{
    // An absent `message` reads as undefined, which is no object either, so it throws as well.
    // Within create() the exception reaches whoever awaits the task.
    const QJsonValue message = reply.value(QLatin1String("message"));
    if (!message.isObject())
        throw UnexpectedMaterialReply();
    return MaterialItem::fromJson(message.toObject());
}

Provider<MaterialsRepository> materialsRepositoryProvider("materialsRepository", [](Ref &ref) {
    return MaterialsRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
