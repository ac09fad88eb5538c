#pragma once

#include "core/state/container.h"

class QWidget;

namespace tavrik {

struct ChatThread;

// What a conversation's menu does, wherever the conversation is listed. Renaming asks for the
// name (the current title selected) and stores what the dialog gives, an empty text removing the
// name; deleting asks first and deletes only on a yes. Nothing happens when `over` goes meanwhile.
void renameConversation(QWidget *over, Container &container, const ChatThread &thread);
void deleteConversation(QWidget *over, Container &container, const ChatThread &thread);

} // namespace tavrik
