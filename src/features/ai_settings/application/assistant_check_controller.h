#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <QCoro/QCoroTask>

#include <chrono>

class QTimer;

namespace tavrik {

// The assistant's quality check while its section is shown: the last run, loaded at once and
// followed while the server reports it running; run() starts a new one and follows it. The
// following polls every 2 s (the first poll 2 s after it starts), with at most one request
// in flight, and stops at any other status, at a failure, or after 180 s, when the report is
// marked timed out. Leaving the section disposes the controller: polling stops and answers
// still on their way change nothing. The check itself goes on on the server.
class AssistantCheckController : public AsyncNotifier<AssistantCheckReport>
{
public:
    struct Timing
    {
        std::chrono::milliseconds pollInterval{2000};
        std::chrono::milliseconds giveUpAfter{180000};
    };

    AssistantCheckController();
    explicit AssistantCheckController(Timing timing);
    ~AssistantCheckController() override;

    QCoro::Task<AssistantCheckReport> build(Ref ref) override;

    // Shows the earlier report as running at once, then the start request's answer (or its
    // failure); returns when that answer is in. Never raises.
    QCoro::Task<> run();

    bool isPolling() const { return m_pollTimer != nullptr; }

private:
    void startPolling();
    void stopPolling();
    QCoro::Task<> poll();
    void giveUp();
    // The report on screen, or the empty one.
    AssistantCheckReport currentReport() const;

    Timing m_timing;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_giveUpTimer = nullptr;
    bool m_disposed = false;
    bool m_inFlight = false;
    // Counts the loads and the pollings started: an answer belonging to an earlier one is
    // dropped.
    quint64 m_build = 0;
    quint64 m_polling = 0;
};

// Auto-disposed: the controller lives while the quality check section is shown.
extern NotifierProvider<AssistantCheckController> assistantCheckControllerProvider;

} // namespace tavrik
