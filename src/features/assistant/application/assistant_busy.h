#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

namespace tavrik {

// Whether a turn of the assistant is running: the chat screen turns its composer and the
// confirmation buttons off meanwhile.
class AssistantBusy : public Notifier<bool>
{
public:
    bool build(Ref &) override { return false; }
    void start() { setState(true); }
    void finish() { setState(false); }
};

extern NotifierProvider<AssistantBusy> assistantBusyProvider;

} // namespace tavrik
