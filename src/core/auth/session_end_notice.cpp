/*
 * A flag that starts out false; telling or clearing it sets the state only when its value would
 * change.
 */
#include "core/auth/session_end_notice.h"

namespace tavrik {

bool SessionEndNotice::build(Ref &)
{
    return false;
}

void SessionEndNotice::tell()
{
    if (!state())
        setState(true);
}

void SessionEndNotice::clear()
{
    if (state())
        setState(false);
}

NotifierProvider<SessionEndNotice> sessionEndNoticeProvider("sessionEndNotice");

} // namespace tavrik
