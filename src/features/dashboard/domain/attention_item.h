#pragma once

#include "features/dashboard/domain/attention_kind.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// One thing on the home dashboard that needs the user.
struct AttentionItem
{
    AttentionKind kind;
    QString name;  // the server's identifier, kept and not shown; "null" when it sent none
    QString title; // as it came, not trimmed
    std::optional<QString> subtitle;
    std::optional<QDateTime> due;

    friend bool operator==(const AttentionItem &, const AttentionItem &) = default;
};

} // namespace tavrik
