#pragma once

#include "core/api/method_params.h"

#include <QString>

namespace tavrik {

// One command waiting to reach the server. Its parameters are a value copy of what the caller
// handed over (Qt's JSON values copy on write), so nothing the caller does later changes them.
struct PendingMutation
{
    QString key;  // the idempotency key, sent with every attempt
    QString path; // the server method, the part after "/api/method/"
    MethodParams params;

    // Parameters are a map: the order they were given in does not matter (a stored command
    // comes back with its parameters in another order).
    friend bool operator==(const PendingMutation &a, const PendingMutation &b)
    {
        return a.key == b.key && a.path == b.path && a.params.toObject() == b.params.toObject();
    }
};

} // namespace tavrik
