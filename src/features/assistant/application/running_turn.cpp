/*
 * Defines the provider that holds one running turn's conversation copy.
 */
#include "features/assistant/application/running_turn.h"

namespace tavrik {

NotifierProvider<RunningTurn> runningTurnProvider("runningTurn");

} // namespace tavrik
