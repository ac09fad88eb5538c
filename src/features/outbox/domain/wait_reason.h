#pragma once

namespace tavrik {

// Why a command still waits, as the user is told: its try found no connection; its answer was
// lost on the way or could not be read, so the server may have carried it out already (sent
// again under the same key, it is carried out once); or the server did not judge it for another
// reason (a gateway's error, a page that is not the server's), which says nothing of its fate.
enum class WaitReason { NoConnection, AnswerLost, NotJudged };

} // namespace tavrik
