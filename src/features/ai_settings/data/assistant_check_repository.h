#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// The assistant's quality check on the server: its last run, and starting a new one. Both
// answer with the run's report; failures pass to the caller unchanged.
class AssistantCheckRepository
{
public:
    static inline const QString lastRunPath =
        QStringLiteral("tavrik_ai.tavrik_ai.assistant_check_api.get_last_run");
    static inline const QString runPath =
        QStringLiteral("tavrik_ai.tavrik_ai.assistant_check_api.run_check");

    explicit AssistantCheckRepository(FrappeClient client);

    QCoro::Task<AssistantCheckReport> getLastRun() const;
    // Posted without a body.
    QCoro::Task<AssistantCheckReport> runCheck() const;

    // The reply's `message`, else its `data`, read as a report; anything but an object is the
    // empty report. Never fails.
    static AssistantCheckReport reportFromReply(const QJsonObject &reply);

private:
    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const AssistantCheckRepository>> assistantCheckRepositoryProvider;

} // namespace tavrik
