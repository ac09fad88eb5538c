#pragma once

#include "core/state/state.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class DetailScaffold;

// The page of one record that its providers read: a detail scaffold showing four skeleton
// rows while the record is read first, the error view with a retry, else the page's content.
// It watches through its own scope and draws again whenever what it watched changes; F5, the
// refresh action and the retry run its refresh.
class RecordPage : public QWidget
{
    Q_OBJECT
public:
    DetailScaffold *scaffold() const { return m_scaffold; }

protected:
    RecordPage(Container &container, QWidget *parent);

    // Draws the page the first time; the last step of a page's constructor.
    void start();

    // Watches what the page shows and hands its state to the scaffold; the texts are read.
    virtual void render() = 0;
    virtual QCoro::Task<> refresh() = 0;

    Container &container() const { return m_container; }
    WatchScope &scope() const { return *m_scope; }
    const std::shared_ptr<const AppLocalizations> &l10n() const { return m_l10n; }

    // Reads the provider again; a failure shows through its state, not here.
    template<typename P> static QCoro::Task<> rereadQuietly(Container &container, P provider)
    {
        container.invalidate(provider);
        try {
            auto reading = container.future(provider);
            co_await std::move(reading);
        } catch (...) {
            // The page shows the failure through the provider's state.
        }
    }

private:
    Container &m_container;
    WatchScope *m_scope;
    DetailScaffold *m_scaffold;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
