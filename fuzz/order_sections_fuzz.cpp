// The order sections' readers: a CRM task row of the design or the installation, an attached
// file row (or a file creation's reply), the crew's comment, an invoice line and an invoice,
// the warranty reply and a command's reply map.

#include "core/api/json_type_error.h"
#include "features/orders/data/method_reply.h"
#include "features/orders/domain/order_design.h"
#include "features/orders/domain/order_installation.h"
#include "features/orders/domain/order_invoice.h"
#include "features/orders/domain/order_task.h"
#include "features/orders/domain/order_warranty.h"

#include "fuzz_input.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

template<typename Read> void strictly(Read read)
{
    try {
        read();
    } catch (const JsonTypeError &) {
        // A strict reader refuses a present value of the wrong type: the promised failure.
    }
}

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
    strictly([&] {
        const OrderInvoice invoice = OrderInvoice::fromDoc(row);
        require(invoice.hasInvoice() == (invoice.name && !invoice.name->isEmpty()),
                "an invoice is there exactly when it has a name");
    });
    strictly([&] {
        const QStringList names = invoicesOfLines({row, row});
        require(names.size() <= 1, "an invoice is asked for once");
    });
    strictly([&] {
        const OrderWarranty warranty = OrderWarranty::fromReply(row);
        for (const OrderWarrantyItem &item : warranty.items)
            require(item.state() == OrderWarrantyItem::State::none || item.days >= 1,
                    "an item under warranty has at least a day");
    });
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
