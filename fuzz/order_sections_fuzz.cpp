// The order sections' readers: a CRM task row of the design or the installation, an attached
// file row (or a file creation's reply), the crew's comment and a command's reply map.

#include "features/orders/data/method_reply.h"
#include "features/orders/domain/order_design.h"
#include "features/orders/domain/order_installation.h"
#include "features/orders/domain/order_task.h"

#include "fuzz_input.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readRow(const QJsonObject &row)
{
    const QDateTime now = QDateTime::currentDateTime();
    const OrderTask task = OrderTask::fromRow(row);
    const OrderDesignAttachment attachment = OrderDesignAttachment::fromJson(row);
    const OrderDesign design = OrderDesign::from(task, {attachment});
    design.isLateAt(now);
    require(design.status != OrderDesignStatus::delivered || !design.isLateAt(now),
            "an accepted design is never late");
    const QJsonValue content = row.value(QLatin1String("content"));
    const std::optional<QString> notes = crewNotesFrom(content.toString());
    require(!notes || (!notes->isEmpty() && *notes == notes->trimmed()),
            "crew notes are trimmed and never empty");
    const OrderInstallation installation = OrderInstallation::from(task, notes);
    require(installation.status != OrderInstallationStatus::completed ||
                !installation.isLateAt(now),
            "a completed installation is never late");
    methodReplyMap(row);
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
