#pragma once

#include "core/state/async_value.h"

#include <exception>

class QWidget;

namespace tavrik {

// What a view that has shown its value does when a later reading of that value fails: it keeps
// showing the value it has, never the error view, and the failure is told once in the message
// bar of the window it is shown in; the failures of the other views of a page that fail with it
// are not told again while that message is on screen.
class KeptValueNotice
{
public:
    // Whether `state` is a failed reading that still holds the value read before (also while
    // it is read again); the failure is told over `shownIn` once it has settled (once for each
    // failure, and only while the view is shown).
    template<typename T> bool keepsValue(QWidget *shownIn, const AsyncValue<T> &state)
    {
        if (!state.hasError() || !state.hasValue())
            return false;
        if (!state.isLoading())
            tell(shownIn, state.error());
        return true;
    }
    // Whether the value a view has drawn still stands as drawn: the same question is asked
    // again (a refresh), or that reading failed and the value read before is held (told as
    // keepsValue tells it). Drawn anew, the view would lose what it holds beyond the value: the
    // focus, the place scrolled to, the state of its controls.
    template<typename T> bool standsAsDrawn(QWidget *shownIn, const AsyncValue<T> &state)
    {
        return state.isRefreshing() || keepsValue(shownIn, state);
    }

private:
    void tell(QWidget *shownIn, std::exception_ptr error);

    std::exception_ptr m_told;
};

} // namespace tavrik
