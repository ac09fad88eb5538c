#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/ai_settings/domain/ai_provider_config.h"
#include "features/ai_settings/domain/prompt_breakdown_report.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tavrik {

// The AI providers the server calls on the assistant's behalf: their list, saving one, making
// one the default, testing one, and the order in which the server asks them. Keys are
// write-only: the server keeps them and reports only a masked rendering; a key travels only in
// a save, and only when one was typed. Failures pass to the caller unchanged.
class AiSettingsRepository
{
public:
    static inline const QString listPath =
        QStringLiteral("tavrik_ai.tavrik_ai.settings_api.list_providers");
    static inline const QString savePath =
        QStringLiteral("tavrik_ai.tavrik_ai.settings_api.save_provider");
    static inline const QString setDefaultPath =
        QStringLiteral("tavrik_ai.tavrik_ai.settings_api.set_default_provider");
    static inline const QString testPath =
        QStringLiteral("tavrik_ai.tavrik_ai.settings_api.test_provider");
    static inline const QString cascadePath =
        QStringLiteral("tavrik_ai.tavrik_ai.settings_api.cascade");
    static inline const QString promptBreakdownPath =
        QStringLiteral("tavrik_ai.tavrik_ai.usage_api.get_prompt_breakdown");

    explicit AiSettingsRepository(FrappeClient client);

    // A reply of the wrong shape fails with JsonTypeError.
    QCoro::Task<AiProviderList> list() const;
    // Sends provider, enabled (always true), model, base_url and, only when apiKey is not
    // empty, api_key exactly as given.
    QCoro::Task<void> save(QString provider, QString model, QString baseUrl, QString apiKey) const;
    QCoro::Task<void> setDefault(QString provider, QString model) const;
    QCoro::Task<AiTestResult> test(QString provider) const;
    // The steps in the order received, from `message`, else `data`; empty when not a list.
    QCoro::Task<QList<AiCascadeStep>> cascade() const;
    // The last prompt by part and the week's turns; a `message` that is not an object is the
    // empty report, a field of the wrong type fails with JsonTypeError.
    QCoro::Task<PromptBreakdownReport> promptBreakdown() const;

    // The readers of the replies above, without the network.
    // Read in the server's order: the providers' capabilities are shown in it.
    static AiProviderList providersFromReply(const OrderedJsonValue &reply);
    static AiTestResult testResultFromReply(const QJsonObject &reply);
    static QList<AiCascadeStep> cascadeFromReply(const QJsonObject &reply);
    static PromptBreakdownReport breakdownFromReply(const QJsonObject &reply);

private:
    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const AiSettingsRepository>> aiSettingsRepositoryProvider;

} // namespace tavrik
