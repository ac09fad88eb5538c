#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/admin_stats/domain/admin_stats.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class PeriodSelector;
class WatchScope;

// The digital administrator's capture statistics ("/admin-stats", reached only by its
// address): the period, then the verdict, the key figures and the summary of that period. A
// change of period shows the placeholder until its figures arrive; F5, Retry and Try again
// keep what is shown meanwhile, and figures shown stay when that reading fails (told in the
// message bar).
class AdminStatsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdminStatsScreen(Container &container, QWidget *parent = nullptr);

    PeriodSelector *periodSelector() const { return m_period; }
    // The part under the period of the moment (placeholder, error view or figures).
    QWidget *stateArea() const { return m_area; }
    void refresh();

private:
    struct View
    {
        enum class State { loading, failed, figures } state = State::loading;
        std::exception_ptr failure;
        std::optional<AdminStats> stats;
        friend bool operator==(const View &, const View &) = default;
    };

    void render();
    void buildScreen(int days);
    QWidget *areaFor(const View &view);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    PeriodSelector *m_period = nullptr;
    QWidget *m_areaSlot = nullptr;
    QPointer<QWidget> m_area;
    std::optional<View> m_shown;
    // The period the shown figures or failure belong to: a read for another period shows the
    // placeholder, a re-read of the same one keeps them.
    std::optional<int> m_shownDays;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
