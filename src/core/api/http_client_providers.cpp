#include "core/api/http_client_providers.h"

#include "core/api/pending_resender.h"
#include "core/api/session_http_client.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_end_notice.h"
#include "core/config/app_config.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"

#include <QPointer>

namespace tavrik {

namespace {

// Both clients tell the server the interface language of the moment.
HttpClientOptions optionsFor(Container &container)
{
    HttpClientOptions options;
    options.acceptLanguage = [container = QPointer(&container)]() -> QByteArray {
        if (!container)
            return {};
        try {
            return container->read(appLocalizationsProvider)->localeName().toLatin1();
        } catch (...) {
            return {}; // no preferences to tell the language by: the server chooses
        }
    };
    return options;
}

// Signs out the session whose credentials the server refused; once that has signed the user
// out, the sign-in page is told why, so that it does not stand empty without a word.
QCoro::Task<> endRefusedSession(QPointer<Container> container, AuthCredentials refused)
{
    const std::optional<Session> before = container->read(sessionValueProvider);
    const bool current = before && before->credentials == refused;
    auto leaving = container->notifier(sessionProvider).signOutRefused(refused);
    co_await std::move(leaving);
    if (!container || !current)
        co_return;
    const std::optional<Session> after = container->read(sessionValueProvider);
    if (after && !after->isSignedIn())
        container->notifier(sessionEndNoticeProvider).tell();
}

} // namespace

Provider<std::shared_ptr<HttpClient>> httpClientProvider("httpClient", [](Ref &ref) {
    const std::optional<Session> session = ref.watch(sessionValueProvider);
    const QString baseUrl = session ? session->serverUrl : ref.watch(appConfigProvider).baseUrl;
    QPointer<Container> container = &ref.container();
    SessionClientHooks hooks;
    hooks.onAnswer = [container](const std::shared_ptr<HttpClient> &client) {
        if (container)
            resendPendingAfterAnswer(*container, client);
    };
    if (session && session->credentials) {
        // Names the credentials refused, so that a late answer signs out only their session.
        hooks.signOut = [container, refused = *session->credentials] {
            if (container)
                endRefusedSession(container, refused); // not awaited
        };
    }
    return makeSessionHttpClient(baseUrl, session ? session->credentials : std::nullopt,
                                 std::move(hooks), optionsFor(ref.container()));
});

Provider<std::shared_ptr<HttpClient>> authHttpClientProvider("authHttpClient", [](Ref &ref) {
    return makePlainHttpClient(optionsFor(ref.container()));
});

Provider<FrappeClient> frappeClientProvider("frappeClient", [](Ref &ref) {
    return FrappeClient(ref.watch(httpClientProvider));
});

} // namespace tavrik
