#pragma once

#include "features/bazis/domain/bazis_import_result.h"
#include "features/bazis/domain/bazis_inspect_result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavrik {

// The import screen's state: the chosen export (name and whole content, kept for the import),
// the inspection and the import with their outcomes, and the sales order an import links to.
struct BazisScreenState
{
    std::optional<QString> filename;
    std::optional<QByteArray> fileBytes;
    bool isInspecting = false;
    std::optional<BazisInspectResult> inspectResult;
    std::optional<QString> inspectError;
    bool isImporting = false;
    std::optional<BazisImportResult> importResult;
    std::optional<QString> importError;
    std::optional<QString> salesOrder;

    bool holdsFile() const { return filename && fileBytes; }

    friend bool operator==(const BazisScreenState &, const BazisScreenState &) = default;
};

} // namespace tavrik
