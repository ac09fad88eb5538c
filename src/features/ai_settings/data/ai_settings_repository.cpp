/*
 * Sends the AI settings calls through the Frappe client and turns the replies into domain values.
 * Each reading method copies the client, awaits the call and hands the reply to a static parser
 * that needs no network. The parsers differ in strictness: providers and test results throw
 * JsonTypeError on a wrong shape, while the cascade and the prompt breakdown fall back to an empty
 * result.
 */
#include "features/ai_settings/data/ai_settings_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// The reply's `message` as an object; null or absent counts as an empty one.
QJsonObject messageObject(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    if (message.isUndefined() || message.isNull())
        return {};
    if (!message.isObject())
        throw JsonTypeError("message is not an object");
    return message.toObject();
}

} // namespace

AiSettingsRepository::AiSettingsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<AiProviderList> AiSettingsRepository::list() const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    // The ordered form is needed because QJsonObject sorts its keys; each provider element is
    // passed on to fromJson() with its order intact.
    auto call = client.callMethodInOrder(listPath);
    const OrderedJsonValue reply = co_await std::move(call);
    co_return providersFromReply(reply);
}

AiProviderList AiSettingsRepository::providersFromReply(const OrderedJsonValue &reply)
{
    // Run before the ordered value is searched, so a `message` of the wrong type has already
    // thrown when `providers` is looked up.
    const QJsonObject message = messageObject(reply.value().toObject());
    AiProviderList result;
    result.defaultProvider = strictText(message, QStringLiteral("default_provider"));
    const OrderedJsonValue providers = reply.member(u"message").member(u"providers");
    if (!providers.isUndefined() && !providers.isNull()) {
        if (!providers.isArray())
            throw JsonTypeError("providers is not a list");
        for (const OrderedJsonValue &element : providers.elements()) {
            if (!element.isObject())
                throw JsonTypeError("a provider is not an object");
            // One malformed element fails the whole list; unlike in cascadeFromReply(), nothing is
            // skipped.
            result.providers.append(AiProviderConfig::fromJson(element));
        }
    }
    return result;
}

// Takes its texts by value, so they live in the coroutine's frame and not in the caller's, which
// may be gone when the call resumes. Saving also sends `enabled` as true each time, so a provider
// cannot be saved as switched off from here.
QCoro::Task<void> AiSettingsRepository::save(QString provider, QString model, QString baseUrl,
                                             QString apiKey) const
{
    const FrappeClient client = m_client;
    MethodParams body{{QStringLiteral("provider"), provider},
                      {QStringLiteral("enabled"), true},
                      {QStringLiteral("model"), model},
                      {QStringLiteral("base_url"), baseUrl}};
    // An empty key is left out of the request altogether and not sent as empty text, so the caller
    // can save a model or address without giving the key. with() returns the extended parameters,
    // hence the assignment.
    if (!apiKey.isEmpty())
        body = body.with(QStringLiteral("api_key"), apiKey);
    auto call = client.callMethod(savePath, std::move(body), true);
    co_await std::move(call);
}

QCoro::Task<void> AiSettingsRepository::setDefault(QString provider, QString model) const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(
        setDefaultPath,
        MethodParams{{QStringLiteral("provider"), provider}, {QStringLiteral("model"), model}},
        true);
    co_await std::move(call);
}

QCoro::Task<AiTestResult> AiSettingsRepository::test(QString provider) const
{
    const FrappeClient client = m_client;
    auto call =
        client.callMethod(testPath, MethodParams{{QStringLiteral("provider"), provider}}, true);
    const QJsonObject reply = co_await std::move(call);
    co_return testResultFromReply(reply);
}

// Absent or null fields keep the initial values of AiTestResult, so an empty message gives a
// default result. A present `ok` must be a real boolean: {"ok": 1} throws.
AiTestResult AiSettingsRepository::testResultFromReply(const QJsonObject &reply)
{
    const QJsonObject message = messageObject(reply);
    AiTestResult result;
    const QJsonValue ok = message.value(QStringLiteral("ok"));
    if (!ok.isUndefined() && !ok.isNull()) {
        if (!ok.isBool())
            throw JsonTypeError("ok is not a flag");
        result.ok = ok.toBool();
    }
    const QJsonValue code = message.value(QStringLiteral("code"));
    if (!code.isUndefined() && !code.isNull())
        result.code = strictText(message, QStringLiteral("code"));
    return result;
}

QCoro::Task<QList<AiCascadeStep>> AiSettingsRepository::cascade() const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(cascadePath);
    const QJsonObject reply = co_await std::move(call);
    co_return cascadeFromReply(reply);
}

QList<AiCascadeStep> AiSettingsRepository::cascadeFromReply(const QJsonObject &reply)
{
    // Takes the list from `message`, or from `data` when `message` is null or absent. A `message`
    // of another type, such as {}, does not lead to `data`: it gives an empty list.
    QJsonValue steps = reply.value(QStringLiteral("message"));
    if (steps.isUndefined() || steps.isNull())
        steps = reply.value(QStringLiteral("data"));
    QList<AiCascadeStep> result;
    if (!steps.isArray())
        return result;
    for (const QJsonValue &element : steps.toArray())
        if (element.isObject())
            result.append(AiCascadeStep::fromJson(element.toObject()));
    return result;
}

QCoro::Task<PromptBreakdownReport> AiSettingsRepository::promptBreakdown() const
{
    const FrappeClient client = m_client;
    auto call = client.callMethod(promptBreakdownPath);
    const QJsonObject reply = co_await std::move(call);
    co_return breakdownFromReply(reply);
}

PromptBreakdownReport AiSettingsRepository::breakdownFromReply(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    // A missing or wrongly typed message gives the default report and no failure, unlike
    // messageObject(), which throws on a wrong type.
    if (!message.isObject())
        return {};
    return PromptBreakdownReport::fromJson(message.toObject());
}

Provider<std::shared_ptr<const AiSettingsRepository>>
    aiSettingsRepositoryProvider("aiSettingsRepository", [](Ref &ref) {
        // Watching the client ties the repository to it: a new client brings a new repository.
        // Calls already under way finish on the client copy in their own frame.
        return std::make_shared<const AiSettingsRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
