#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One work instruction given to an employee over a messaging channel, with the answer. The
// reader is strict: a present value of the wrong JSON type fails the whole read.
struct WorkInstructionRow
{
    QString name;
    QString owner;
    QString employeeUser;
    QString instruction;
    QString status; // a wire string, shown as it is
    std::optional<QString> channel;
    std::optional<QString> salesOrder;
    std::optional<QString> dueDate; // shown as sent
    std::optional<QString> response;
    std::optional<qint64> responseSeconds;

    static WorkInstructionRow fromJson(const QJsonObject &json);
};

// How long an answer took: seconds below a minute ("59s"), whole minutes below an hour ("59m"),
// else whole hours ("1h"); the letters are the same in every language.
QString elapsedText(qint64 seconds);

} // namespace tavrik
