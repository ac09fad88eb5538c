#pragma once

#include "features/assistant/domain/assistant_event.h"

#include <QList>
#include <QString>

namespace tavrik {

// One line under a proposed call's tool name.
struct CallLine
{
    QString text;
    bool indented = false; // an element of a list argument
    friend bool operator==(const CallLine &, const CallLine &) = default;
};

// A value as the confirmation card prints it: text unchanged, numbers in decimal, true/false,
// null, [] for an empty list, a list as [a, b] and an object as {key: value, …} in its order.
QString callValueText(const OrderedJsonValue &value);

// The lines of one argument: a list that is not empty gives "key:" and one indented line per
// element (an object's non-null values whose text is not empty, joined by " · ", in its order);
// anything else gives "key: value".
QList<CallLine> describeArgument(const QString &key, const OrderedJsonValue &value);

// Every argument of the call, in order.
QList<CallLine> describeCall(const PendingToolCall &call);

} // namespace tavrik
