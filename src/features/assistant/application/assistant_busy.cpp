#include "features/assistant/application/assistant_busy.h"

namespace tavrik {

NotifierProvider<AssistantBusy> assistantBusyProvider("assistantBusy");

} // namespace tavrik
