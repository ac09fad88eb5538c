/*
 * Shows the pending actions as a paged list and sends the decisions made on its rows. The watch
 * scope runs render(), which builds the widgets for the current localizations and hands the
 * controller's state to the list. A pressed part leads to decide(), for a rejection by way of
 * rejectWithReason(), and decide() resolves the action inside a WriteRun kept for its name. That
 * run's busy signal reaches showBusy(), which drives one shared dots animation and repaints the
 * row, while the row painter reads the busy state and the phase back from here through callbacks.
 */
#include "features/approvals/presentation/approvals_screen.h"

#include "core/design/controls/area_presses.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/time/clock_provider.h"
#include "features/approvals/application/approvals_controller.h"
#include "features/approvals/presentation/approval_row_painter.h"
#include "features/approvals/presentation/reject_reason_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

ApprovalsScreen::ApprovalsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("approvalsScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dots.setStartValue(0.0);
    m_dots.setEndValue(1.0);
    m_dots.setDuration(int(tokens::busyCycle.count()));
    // Loops until stopped: showBusy() ends the cycle when no run is busy.
    m_dots.setLoopCount(-1);
    connect(&m_dots, &QVariantAnimation::valueChanged, this, [this] { repaintBusyRows(); });
    // The first render comes last because build() adds the screen to the layout made above.
    m_scope->render();
}

void ApprovalsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Compared by pointer, so another localizations object rebuilds the whole screen, as does the
    // first render, when m_builtFor is still null. It is assigned before build(), which reads it
    // for the closures it makes.
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(*l10n);
    }
    const auto state = m_scope->watch(approvalsControllerProvider);
    // A decided action leaves the list and the next comes up under the pointer: not while the
    // press that decided it may still be part of a double click.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    m_list->setState(state);
}

void ApprovalsScreen::build(const AppLocalizations &l10n)
{
    // Null at the first build, where delete does nothing. Later the old widget leaves the layout
    // as it is destroyed, and m_list is replaced below.
    delete m_screen;
    QPointer<ApprovalsScreen> self(this);
    // Guarded, since the list keeps these closures: once the controller is gone, a refresh or a
    // load of more ends without doing anything.
    QPointer<ApprovalsController> controller(&m_container.notifier(approvalsControllerProvider));
    auto refresh = [controller]() -> QCoro::Task<> {
        if (controller)
            co_await controller->refresh();
    };
    auto loadMore = [controller]() -> QCoro::Task<> {
        if (controller)
            co_await controller->loadMore();
    };
    // Holds the shared pointer rather than the l10n reference, so the texts live as long as the
    // closure that reads them.
    auto empty = [l10nShared = m_builtFor, refresh] {
        ListEmptyView::Content content;
        content.icon = glyph::checkCircleOutline;
        content.title = l10nShared->approvalsEmptyTitle();
        content.message = l10nShared->approvalsEmptyMessage();
        content.refresh = refresh;
        content.tone = StateTone::success;
        return new ListEmptyView(*l10nShared, std::move(content));
    };
    ApprovalRowPainter::Context context;
    context.l10n = m_builtFor;
    context.formats = lookupDisplayFormats(l10n.localeName());
    // Read at every measure and paint: an action counts as expired from the moment it is.
    Container *container = &m_container;
    // Captures the container by plain pointer, so the container must outlive the list's painter.
    context.clock = [container] { return container->read(clockProvider)(); };
    context.isBusy = [self](const QString &name) { return self && self->isBusy(name); };
    // The phase is read from the shared animation at paint time. It is -1 while the animation
    // stands still, as under reduced motion, so a busy row then shows its dots at rest.
    context.busyPhase = [self] {
        if (!self || self->m_dots.state() != QAbstractAnimation::Running)
            return -1.0;
        return self->m_dots.currentValue().toDouble();
    };
    m_list = new PagedListView<PendingAction>(
        m_container, std::make_unique<ApprovalRowPainter>(std::move(context)), refresh, loadMore,
        empty);
    m_list->setObjectName(QStringLiteral("approvalsList"));
    // Any part other than approvePart takes the reject path, so a third part in the painter would
    // need its own branch here. The action is captured by value because the list's items may
    // change while the decision is on its way.
    m_list->setOnPartPressed([self](const PendingAction &action, int part) {
        if (!self)
            return;
        if (part == ApprovalRowPainter::approvePart)
            runUnawaited([self, action]() -> QCoro::Task<> {
                if (self)
                    co_await self->decide(action, true);
            });
        else
            runUnawaited([self, action]() -> QCoro::Task<> {
                if (self)
                    co_await self->rejectWithReason(action);
            });
    });

    AppScreen::Content content;
    content.title = l10n.approvalsTitle();
    content.body = m_list;
    m_screen = new AppScreen(std::move(content));
    layout()->addWidget(m_screen);
}

QCoro::Task<> ApprovalsScreen::rejectWithReason(PendingAction action)
{
    // Asked before the dialog opens, so no reason is requested for an action already being
    // decided. A decision that starts while the dialog is open is still caught by the run in
    // decide().
    if (isBusy(action.name))
        co_return;
    QPointer<ApprovalsScreen> self(this);
    // A copy of the pointer keeps the texts alive across the wait, as render() may replace
    // m_builtFor while the dialog is open.
    const std::shared_ptr<const AppLocalizations> l10n = m_builtFor;
    auto asked = askRejectReason(window(), action, *l10n);
    const std::optional<QString> reason = co_await std::move(asked);
    // No value means the dialog was cancelled and nothing is sent. An empty text is still a
    // rejection: "" goes on as no reason, "Duplicate" goes on as it is.
    if (!self || !reason)
        co_return;
    auto decision = self->decide(action, false, reason->isEmpty() ? std::nullopt : reason);
    co_await std::move(decision);
}

bool ApprovalsScreen::isBusy(const QString &name) const
{
    // value() gives null for a name without a run and inserts nothing, so asking for each painted
    // row does not grow the hash.
    const WriteRun *run = m_runs.value(name);
    return run && run->isBusy();
}

WriteRun *ApprovalsScreen::runFor(const QString &name)
{
    // operator[] inserts a null entry for a new name, and the reference lets the new run be stored
    // in place. Entries are not removed: a run is reused for later decisions on the same name and
    // belongs to the screen as its child.
    WriteRun *&run = m_runs[name];
    if (!run) {
        run = new WriteRun(this);
        connect(run, &WriteRun::busyChanged, this, [this, name] { showBusy(name); });
    }
    return run;
}

QCoro::Task<> ApprovalsScreen::decide(PendingAction action, bool approve,
                                      std::optional<QString> reason)
{
    // The texts and the window are taken now: the screen may be gone when the answer comes.
    QPointer<QWidget> host(window());
    const QString done =
        approve ? m_builtFor->approvalsApproved() : m_builtFor->approvalsRejected();
    QPointer<ApprovalsController> controller(&m_container.notifier(approvalsControllerProvider));
    // One decision per action at a time: its run ignores a press while one is on its way.
    auto running = runFor(action.name)->run([=]() -> QCoro::Task<> {
        // The exception is kept rather than reported in the handler, so the check of the window
        // below covers both outcomes.
        std::exception_ptr failure;
        try {
            auto resolving = controller->resolve(action, approve, reason);
            co_await std::move(resolving);
        } catch (...) {
            failure = std::current_exception();
        }
        // The host is the window, not this screen, so the outcome is still shown after the screen
        // was left. Without the window the result of the decision goes unreported.
        if (!host)
            co_return;
        if (failure)
            AppFeedback::showFailure(host, failure);
        else
            AppFeedback::showDone(host, done);
    });
    co_await std::move(running);
}

void ApprovalsScreen::showBusy(const QString &name)
{
    // The animation is shared by all rows, so every run is asked: with A and B both on their way,
    // the end of A must leave the dots moving for B.
    const bool anyBusy = std::any_of(m_runs.cbegin(), m_runs.cend(),
                                     [](const WriteRun *run) { return run->isBusy(); });
    const bool animate = anyBusy && !MotionSettings::instance().reducedMotion();
    if (animate && m_dots.state() != QAbstractAnimation::Running)
        m_dots.start();
    else if (!animate)
        m_dots.stop();
    // The busy action's row is drawn again; where it was removed, there is nothing to draw.
    const QList<PendingAction> &items = m_list->items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            m_list->rowsView()->repaintRow(int(i));
    }
}

// Runs at each step of the dots' cycle, so only rows with a busy action are repainted and the
// other cards are left alone.
void ApprovalsScreen::repaintBusyRows()
{
    const QList<PendingAction> &items = m_list->items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (isBusy(items[i].name))
            m_list->rowsView()->repaintRow(int(i));
    }
}

} // namespace tavrik
