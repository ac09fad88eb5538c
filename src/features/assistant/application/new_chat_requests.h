#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

namespace tavrik {

// How many times a new conversation was asked for ("New chat"), counted so that asking again
// while no conversation is open still reaches the chat screen, which then gives the composer
// the keyboard.
class NewChatRequests : public Notifier<int>
{
public:
    int build(Ref &) override { return 0; }
    void count() { setState(state() + 1); }
};

extern NotifierProvider<NewChatRequests> newChatRequestsProvider;

} // namespace tavrik
