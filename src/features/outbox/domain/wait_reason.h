#pragma once

namespace tavrik {

// Why a command still waits, as the user is told. Its try found no connection; its answer was
// lost on the way or could not be read, so the server may have carried it out already (sent
// again under the same key, it is carried out once); the server asked for a wait (429); the
// server failed (a 5xx of its own); the server was not reached (a gateway's 502, 503 or 504, a
// reply that is not the server's); the session ended (401, a 403 saying it expired), so the
// command goes once the user signs in again; or it was not sent for another reason (the user
// changed while it was saved), which says nothing of its fate.
enum class WaitReason {
    NoConnection,
    AnswerLost,
    NotJudged,
    ServerAskedToWait,
    ServerFailed,
    ServerNotReached,
    SessionEnded,
};

} // namespace tavrik
