#pragma once

#include <QString>

namespace tavrik {

// Which stored queue is in use: one per server and user.
struct MutationOutboxScope
{
    QString serverUrl;
    QString user;

    // "mutation-outbox.", the URI-component encoding of the server address, ".", and that of
    // the user name.
    QString storageKey() const;

    friend bool operator==(const MutationOutboxScope &, const MutationOutboxScope &) = default;
};

} // namespace tavrik
