/*
 * Decides whether a password may be sent to a server address, going from the cheapest answer to
 * the dearest: an address that needs no question, a consent already given, and finally a dialog
 * that suspends the coroutine until the user answers.
 */
#include "features/auth/presentation/plain_http_question.h"

#include "core/design/overlays/confirm_dialog.h"
#include "core/settings/app_localizations_provider.h"
#include "features/auth/data/plain_http_consent.h"
#include "features/auth/domain/plain_http_rule.h"
#include "features/auth/domain/server_address_rule.h"

#include <QPointer>
#include <QWidget>

namespace tavrik {

QCoro::Task<bool> passwordMayTravel(QWidget *host, Container &container, QString address,
                                    PlainHttpReason reason)
{
    if (reason == PlainHttpReason::typed && !sendsInTheClear(address))
        co_return true;
    const std::shared_ptr<PlainHttpConsent> consent = container.read(plainHttpConsentProvider);
    if (consent->isGiven(address))
        co_return true;
    // The host can be destroyed while the dialog is open; the guard then turns even a confirmed
    // answer into false.
    const QPointer<QWidget> hostGuard(host);
    const auto l10n = container.read(appLocalizationsProvider);
    const QString server = displayedServerOrigin(address);
    auto asking = showConfirmDialog(host, l10n->loginPlainHttpTitle(),
                                    reason == PlainHttpReason::typed
                                        ? l10n->loginPlainHttpMessage(server)
                                        : l10n->loginPlainHttpOfferMessage(server),
                                    l10n->loginPlainHttpConfirm());
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !hostGuard)
        co_return false;
    // Reached only after a yes, so a refusal is not stored and the next attempt asks again.
    consent->give(address);
    co_return true;
}

} // namespace tavrik
