#pragma once

#include "features/assistant/domain/assistant_repository.h"

namespace tavrik {

// Answers on the device when the server offers no assistant: it recognises what a question is
// about by keyword stems (English, Russian, Kazakh) and answers with the matching dashboard card,
// never with words. Holds no state.
class LocalAssistant : public AssistantRepository
{
public:
    // Exactly one done event, with the card of the first kind whose stem occurs in the question
    // (attention, tasks, deals, production tried in this order), or with no card. The history is
    // not used.
    AssistantEventStream send(QList<ChatMessage> history, QString text) override;

    static std::optional<ContextCardKind> cardFor(const QString &question);
};

} // namespace tavrik
