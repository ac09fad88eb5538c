/*
 * Defines the provider through which callers share one count of new-conversation requests.
 */
#include "features/assistant/application/new_chat_requests.h"

namespace tavrik {

NotifierProvider<NewChatRequests> newChatRequestsProvider("newChatRequests");

} // namespace tavrik
