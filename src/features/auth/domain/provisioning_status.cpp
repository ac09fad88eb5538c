/*
 * Reads the claimed flag strictly: a number such as 0 is not a bool and so counts as claimed.
 */
#include "features/auth/domain/provisioning_status.h"

#include <QJsonValue>

namespace tavrik {

ProvisioningStatus ProvisioningStatus::fromJson(const QJsonObject &object)
{
    const QJsonValue claimed = object.value(QLatin1String("claimed"));
    return {claimed.isBool() ? claimed.toBool() : true};
}

} // namespace tavrik
