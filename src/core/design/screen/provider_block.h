#pragma once

#include "core/design/screen/watched_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"

#include <memory>
#include <utility>

namespace tavrik {

// A block over an async provider. `present` is given the value and the content shown so far
// (null at first, or after a progress indicator or an error view) and returns the content to
// show: a stateless block builds it anew, a section's card updates itself and returns itself.
template<typename T> class ProviderBlock : public WatchedBlock
{
public:
    using Present = std::function<QWidget *(const T &value, QWidget *shown)>;

    ProviderBlock(Container &container, AsyncProvider<T> provider, Present present, Reload reload,
                  int progressRoom = 24, QWidget *parent = nullptr)
        : WatchedBlock(container, reload, progressRoom, parent)
        , m_provider(std::move(provider))
        , m_present(std::move(present))
    {
        scope().render();
    }

protected:
    void render() override
    {
        const std::shared_ptr<const AppLocalizations> l10n =
            scope().watch(appLocalizationsProvider);
        const AsyncValue<T> state = scope().watch(m_provider);
        // The same value read again, or failing to be, leaves the content as it is drawn: the
        // focus, the place and what the controls hold stay. In another language it is drawn anew.
        const bool sameLanguage = std::exchange(m_drawnIn, l10n) == l10n;
        if (sameLanguage && keepsContent(state))
            return;
        // Read again, the value held still answers: the content stays, also when that reading
        // fails. Only a value that answers another question is shown as loading.
        const bool anotherQuestion = state.isLoading() && !state.isRefreshing();
        if (reload() == Reload::showProgress && anotherQuestion) {
            showProgress();
        } else if (state.hasError() && !keepsValue(state)) {
            // A retry in progress keeps the error view until its result is there.
            if (!(state.isLoading() && showsError()))
                showError(*l10n, state.error(), retryOf());
        } else if (const T *value = state.valueOrNull()) {
            showContent(m_present(*value, content()));
        } else {
            showProgress();
        }
    }

private:
    std::function<void()> retryOf() const
    {
        Container *owner = &container();
        AsyncProvider<T> provider = m_provider;
        return [owner, provider] { owner->invalidate(provider); };
    }

    AsyncProvider<T> m_provider;
    Present m_present;
    std::shared_ptr<const AppLocalizations> m_drawnIn; // the language it was last drawn in
};

} // namespace tavrik
