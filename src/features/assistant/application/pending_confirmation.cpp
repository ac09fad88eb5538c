#include "features/assistant/application/pending_confirmation.h"

namespace tavrik {

NotifierProvider<PendingConfirmation> pendingConfirmationProvider("pendingConfirmation");

} // namespace tavrik
