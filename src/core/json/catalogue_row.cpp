/*
 * Reads a row's identifier from two keys, evaluating the fallback even when unused.
 */
#include "core/json/catalogue_row.h"

#include "core/json/loose_json.h"

namespace tavrik {

QString catalogueRowId(const QJsonObject &row)
{
    return trimmedTextForm(row.value("id"))
        .value_or(trimmedTextForm(row.value("name")).value_or(QString()));
}

} // namespace tavrik
