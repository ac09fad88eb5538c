#pragma once

#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;

// One block of the order screen that follows one value read from the server: a centred
// progress indicator while it is read, the error view with a retry when the read failed, and
// the block's content once it is there. Each block watches only its own value, so a change of
// one leaves the others (and the state held in their content) alone.
class OrderBlock : public QWidget
{
    Q_OBJECT
public:
    // While the value is read again: the order's production and deliveries show the progress
    // indicator; an order section keeps its content (and its state) until the new value
    // arrives, and a retry keeps the error view until its result is there.
    enum class Reload { showProgress, keepShown };

    // What the block shows now: the progress indicator, the error view or the content.
    QWidget *shown() const { return m_shown; }
    // The object name each view the block shows is given (tests and styles find it by it).
    void setShownName(const QString &name);

protected:
    OrderBlock(Container &container, Reload reload, int progressRoom, QWidget *parent);

    WatchScope &scope() const { return *m_scope; }
    Container &container() const { return m_container; }
    Reload reload() const { return m_reload; }

    void showProgress();
    void showError(const AppLocalizations &l10n, std::exception_ptr error,
                   std::function<void()> retry);
    // Shows `content`; the same widget again stays as it is.
    void showContent(QWidget *content);
    bool showsContent() const { return m_shown && m_shown == m_content; }
    bool showsError() const { return m_shown && m_shown == m_error; }
    QWidget *content() const { return m_content; }

    virtual void render() = 0;

private:
    bool holdsRedraw();
    void display(QWidget *view);

    Container &m_container;
    Reload m_reload;
    int m_progressRoom;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_shown;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_error;
    QString m_shownName;
};

// A block over an async provider. `present` is given the value and the content shown so far
// (null at first, or after a progress indicator or an error view) and returns the content to
// show: a stateless block builds it anew, a section's card updates itself and returns itself.
template<typename T> class ProviderBlock : public OrderBlock
{
public:
    using Present = std::function<QWidget *(const T &value, QWidget *shown)>;

    ProviderBlock(Container &container, AsyncProvider<T> provider, Present present, Reload reload,
                  int progressRoom = 24, QWidget *parent = nullptr)
        : OrderBlock(container, reload, progressRoom, parent)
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
        if (reload() == Reload::showProgress && state.isLoading()) {
            showProgress();
        } else if (state.hasError()) {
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
};

} // namespace tavrik
