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
// null, [] for an empty list, a list as [a, b] and an object as {key: value, …}.
QString callValueText(const QJsonValue &value);

// The lines of one argument: a list that is not empty gives "key:" and one indented line per
// element (an object's non-null values whose text is not empty, joined by " · "); anything else
// gives "key: value".
QList<CallLine> describeArgument(const QString &key, const QJsonValue &value);

// Every argument of the call, in order.
QList<CallLine> describeCall(const PendingToolCall &call);

} // namespace tavrik
