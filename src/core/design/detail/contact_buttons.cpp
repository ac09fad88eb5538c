/*
 * Builds one button for each contact channel and hands them to a DetailActions row. Each launch
 * starts as an empty std::function and is filled only when its value is present, so call and
 * WhatsApp both depend on the mobile number while e-mail depends on the address alone.
 */
#include "core/design/detail/contact_buttons.h"

#include "core/contact/contact_actions.h"
#include "core/design/cards/contact_action.h"
#include "core/design/detail/detail_actions.h"
#include "core/design/theme/glyphs.h"

#include <functional>

namespace tavrik {

DetailActions *contactButtons(const AppLocalizations &l10n, const std::optional<QString> &mobileNo,
                              const std::optional<QString> &email, const QString &namePrefix)
{
    std::function<void()> call;
    std::function<void()> whatsApp;
    std::function<void()> mail;
    // The closures hold their own copy of the number, because a click comes long after the
    // caller's reference may have gone.
    if (const std::optional<QString> number = mobileNo) {
        call = [number] { ContactActions::call(number); };
        whatsApp = [number] { ContactActions::whatsApp(number); };
    }
    if (const std::optional<QString> address = email)
        mail = [address] { ContactActions::email(address); };
    auto *callButton = new ContactAction(glyph::phone, l10n.leadsCall(), std::move(call));
    callButton->setObjectName(namePrefix + QStringLiteral("Call"));
    auto *whatsAppButton =
        new ContactAction(glyph::message, l10n.leadsWhatsApp(), std::move(whatsApp));
    whatsAppButton->setObjectName(namePrefix + QStringLiteral("WhatsApp"));
    auto *emailButton = new ContactAction(glyph::email, l10n.leadsEmail(), std::move(mail));
    emailButton->setObjectName(namePrefix + QStringLiteral("Email"));
    return new DetailActions({callButton, whatsAppButton, emailButton});
}

} // namespace tavrik
