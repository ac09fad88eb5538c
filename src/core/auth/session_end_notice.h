#pragma once

#include "core/state/notifier_provider.h"

namespace tavrik {

// Whether the last session ended because the server refused its credentials (HTTP 401) rather
// than by the user's own sign-out: the sign-in page then says so, and that what waited to be
// sent is kept. It holds until the next sign-in is tried.
class SessionEndNotice : public Notifier<bool>
{
public:
    bool build(Ref &ref) override;
    void tell();
    void clear();
};

extern NotifierProvider<SessionEndNotice> sessionEndNoticeProvider;

} // namespace tavrik
