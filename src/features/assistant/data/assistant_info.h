#pragma once

#include "core/state/async_provider.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// What the signed-in server tells about its assistant before the channel is opened.
struct AssistantInfo
{
    static inline const QString defaultEvent = QStringLiteral("tavrik_ai_chat");

    QString site;                 // empty when the server announced none
    QString event = defaultEvent; // the Socket.IO event that carries reply events

    // Loose: a missing or non-text site is empty, a missing or non-text event the default.
    static AssistantInfo fromJson(const QJsonObject &json);

    friend bool operator==(const AssistantInfo &, const AssistantInfo &) = default;
};

// The server's assistant information: none while the session is loading, when nobody is signed
// in, or when the server's reply carries no message or a null one (a server without an
// assistant). Fetched again whenever the session or the server client changes; a failed call
// is the provider's failure (and retried like any).
extern AsyncProvider<std::optional<AssistantInfo>> assistantInfoProvider;

} // namespace tavrik
