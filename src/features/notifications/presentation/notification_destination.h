#pragma once

#include "features/notifications/domain/app_notification.h"

#include <QString>

#include <optional>

namespace tavrik {

// Where a tapped notification leads: the detail page of the CRM deal, lead or organisation it
// is about; none for any other document type or without a document name.
std::optional<QString> notificationDestination(const AppNotification &notification);

} // namespace tavrik
