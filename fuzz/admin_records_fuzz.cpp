// The records of the catalogue and company administration as the server sends them: items and
// units of measure, the company's requisites, the outside integrations' settings and the capture
// statistics. Their readers never refuse a row; a record read and written again must read back
// the same, and an integration's settings read the same alone as inside the status.
#include "features/admin_stats/domain/admin_stats.h"
#include "features/company_details/domain/company_details.h"
#include "features/integration_settings/domain/integration_config.h"
#include "features/items/domain/item.h"
#include "features/items/domain/unit_option.h"

#include "fuzz_input.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readRow(const QJsonObject &row)
{
    const Item item = Item::fromJson(row);
    require(Item::fromJson(item.toJson()) == item, "an item written again reads back the same");
    const UnitOption unit = UnitOption::fromJson(row);
    require(UnitOption::fromJson(unit.toJson()) == unit,
            "a unit written again reads back the same");
    const CompanyDetails details = CompanyDetails::fromJson(row);
    require(CompanyDetails::fromJson(details.toJson()) == details,
            "requisites written again read back the same");
    const IntegrationStatus status = IntegrationStatus::fromJson(
        {{QStringLiteral("trustme"), row}, {QStringLiteral("kaspi"), row}});
    require(status.trustme == TrustMeConfig::fromJson(row) &&
                status.kaspi == KaspiConfig::fromJson(row),
            "an integration reads the same alone and inside the status");
    IntegrationStatus::fromJson(row);
    AdminStats::fromJson(row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytesOf(data, size));
    if (document.isObject())
        readRow(document.object());
    for (const QJsonValue &element : document.array())
        if (element.isObject())
            readRow(element.toObject());
    return 0;
}
