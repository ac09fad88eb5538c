#include "features/assistant/application/assistant_activity.h"

namespace tavrik {

NotifierProvider<AssistantActivity> assistantActivityProvider("assistantActivity");

} // namespace tavrik
