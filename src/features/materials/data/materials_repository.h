#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/materials/domain/material_item.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

namespace tavrik {

// A created material's reply without the material in it. No server failure: the server
// answered, but not with what the sheet can confirm.
class UnexpectedMaterialReply : public std::runtime_error
{
public:
    UnexpectedMaterialReply();
};

// The measures of a new material in millimetres; each is sent only when given.
struct MaterialMeasures
{
    std::optional<double> thickness;
    std::optional<double> sheetWidth;
    std::optional<double> sheetHeight;
    std::optional<double> edgeWidth;
    std::optional<double> fitsThickness;
};

// The boards and edge bandings of the catalogue on the server.
class MaterialsRepository
{
public:
    static constexpr int pageSize = 20;
    static inline const QString listMethod =
        QStringLiteral("tavrik_manufacturing.api.catalogue.materials");
    static inline const QString createMethod =
        QStringLiteral("tavrik_manufacturing.api.materials.create");

    explicit MaterialsRepository(FrappeClient client);

    // One page of 20 from `offset`, narrowed by each filter value that is given (texts only
    // when something is left once trimmed). A reply of any unexpected shape is an empty page.
    // The server's count of every match, when it sends one beside the rows, ends the list where
    // it says.
    QCoro::Task<ListPage<MaterialItem>> fetchMaterials(int offset, std::optional<QString> query,
                                                       std::optional<int> thickness,
                                                       std::optional<QString> colorFamily,
                                                       std::optional<QString> kind) const;

    // Creates a material: the name trimmed, the kind's wire string, the manufacturer and the
    // decor code as given (also when empty), then the measures that are given. A reply whose
    // `message` is no map fails with UnexpectedMaterialReply.
    QCoro::Task<MaterialItem> create(QString name, QString kind, QString manufacturer,
                                     QString decorCode, MaterialMeasures measures) const;

    // The rows of a list reply: the list itself, or the list under `materials`, `items` or
    // `data` of a map; those that are no map are left out; and the `total` beside them in a map.
    static ListPage<MaterialItem> pageOf(const QJsonObject &reply);
    // The created material of a create reply; throws UnexpectedMaterialReply.
    static MaterialItem createdOf(const QJsonObject &reply);

    friend bool operator==(const MaterialsRepository &, const MaterialsRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<MaterialsRepository> materialsRepositoryProvider;

} // namespace tavrik
