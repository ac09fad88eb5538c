/*
 * Loads the last check report and, while it says running, polls for newer ones on a timer until
 * another status, a failure or the time limit ends it. build() and run() both lead into
 * startPolling(), and stopPolling() is the common way out. Coroutines can resume after the
 * controller is gone, disposed or busy with a newer run, so each checks a QPointer, m_disposed
 * and, where needed, a counter before touching state.
 */
#include "features/ai_settings/application/assistant_check_controller.h"

#include "features/ai_settings/data/assistant_check_repository.h"

#include <QPointer>
#include <QTimer>

namespace tavrik {

namespace {

using ReportValue = AsyncValue<AssistantCheckReport>;

QTimer *makeTimer(QObject *owner, std::chrono::milliseconds interval, bool once)
{
    auto *timer = new QTimer(owner);
    // Qt's default coarse timers may be off by 5 %, which would be up to 9 s on the 180 s limit.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(once);
    timer->setInterval(interval);
    return timer;
}

// A timer may be stopped from its own timeout: it goes after that signal is done.
void discard(QTimer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    // The null pointer is the sign that polling has stopped: isPolling() and the late-answer check
    // in poll() both read it.
    timer = nullptr;
}

} // namespace

AssistantCheckController::AssistantCheckController()
    : AssistantCheckController(Timing())
{
}

AssistantCheckController::AssistantCheckController(Timing timing)
    : m_timing(timing)
{
}

AssistantCheckController::~AssistantCheckController()
{
    stopPolling();
}

QCoro::Task<AssistantCheckReport> AssistantCheckController::build(Ref ref)
{
    QPointer self(this);
    // build() can run again on the same object after a disposal, so the flag is cleared here.
    m_disposed = false;
    const quint64 build = ++m_build;
    ref.onDispose([self] {
        if (!self)
            return;
        self->m_disposed = true;
        self->stopPolling();
    });
    const std::shared_ptr<const AssistantCheckRepository> repository =
        ref.watch(assistantCheckRepositoryProvider);
    auto loading = repository->getLastRun();
    const AssistantCheckReport report = co_await std::move(loading);
    // `self` is tested first because the other conditions read members. A failed load throws at
    // the await above and never starts polling.
    if (self && !self->m_disposed && self->m_build == build && report.isRunning())
        self->startPolling();
    co_return report;
}

AssistantCheckReport AssistantCheckController::currentReport() const
{
    // The local copy must outlive `report`, which points into it.
    const ReportValue current = state();
    const AssistantCheckReport *report = current.valueOrNull();
    return report ? *report : AssistantCheckReport();
}

QCoro::Task<> AssistantCheckController::run()
{
    QPointer self(this);
    // Stopping first makes a poll still on its way count as late, so it cannot overwrite the
    // running report set next.
    stopPolling();
    setState(ReportValue::data(currentReport().asRunning()));
    ReportValue answer;
    try {
        const std::shared_ptr<const AssistantCheckRepository> repository =
            ref().read(assistantCheckRepositoryProvider);
        auto starting = repository->runCheck();
        answer = ReportValue::data(co_await std::move(starting));
    } catch (...) {
        answer = ReportValue::error(std::current_exception());
    }
    if (!self || self->m_disposed)
        co_return;
    self->setState(answer);
    if (const AssistantCheckReport *report = answer.valueOrNull(); report && report->isRunning())
        self->startPolling();
}

void AssistantCheckController::startPolling()
{
    // Ends any earlier polling, so there is never more than one pair of timers.
    stopPolling();
    ++m_polling;
    m_giveUpTimer = makeTimer(this, m_timing.giveUpAfter, true);
    connect(m_giveUpTimer, &QTimer::timeout, this, &AssistantCheckController::giveUp);
    m_pollTimer = makeTimer(this, m_timing.pollInterval, false);
    connect(m_pollTimer, &QTimer::timeout, this, [this] { poll(); });
    m_giveUpTimer->start();
    m_pollTimer->start();
}

void AssistantCheckController::stopPolling()
{
    discard(m_pollTimer);
    discard(m_giveUpTimer);
}

QCoro::Task<> AssistantCheckController::poll()
{
    // Ticks are skipped, not queued: a poll sent at 2 s and answered at 7 s lets the ticks at 4 s
    // and 6 s pass, and the next request goes out at 8 s.
    if (m_disposed || m_inFlight || !m_pollTimer)
        co_return;
    QPointer self(this);
    const quint64 polling = m_polling;
    m_inFlight = true;
    ReportValue answer;
    try {
        const std::shared_ptr<const AssistantCheckRepository> repository =
            ref().read(assistantCheckRepositoryProvider);
        auto reading = repository->getLastRun();
        answer = ReportValue::data(co_await std::move(reading));
    } catch (...) {
        answer = ReportValue::error(std::current_exception());
    }
    if (!self)
        co_return;
    // Cleared before the lateness check, because a dropped answer must also free the way for the
    // polling that replaced it.
    self->m_inFlight = false;
    // Given up, stopped for a new run, or left: the answer comes too late.
    if (self->m_disposed || !self->m_pollTimer || self->m_polling != polling)
        co_return;
    const AssistantCheckReport *report = answer.valueOrNull();
    // A failure has no report and so ends the polling too; its error then becomes the state.
    if (!report || !report->isRunning())
        self->stopPolling();
    self->setState(answer);
}

void AssistantCheckController::giveUp()
{
    // With the poll timer gone, an answer arriving after this moment is dropped and cannot replace
    // the timed-out report.
    stopPolling();
    if (m_disposed)
        return;
    setState(ReportValue::data(currentReport().asTimedOut()));
}

NotifierProvider<AssistantCheckController>
    assistantCheckControllerProvider("assistantCheckController", Lifetime::AutoDispose);

} // namespace tavrik
