#pragma once

#include "features/outbox/domain/wait_reason.h"
#include "features/outbox/presentation/outbox_command_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// Everything one widget of the command queue's list is drawn from (a waiting or refused
// command's card, the notice of a queue set aside, a section title, the gap between sections):
// a widget is drawn anew only when this changes.
struct OutboxListLook
{
    QList<OutboxCommandInfo> commands; // a card's command; the notice's commands read back
    QString text;                      // a section title's
    std::optional<QString> reason;     // what the server said of a refused command
    WaitReason waitReason = WaitReason::NotJudged;
    bool saved = true;
    bool removeAll = false; // a section title's button

    friend bool operator==(const OutboxListLook &, const OutboxListLook &) = default;
};

} // namespace tavrik
