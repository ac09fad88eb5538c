#include "core/design/detail/contact_buttons.h"

#include "core/contact/contact_actions.h"
#include "core/design/cards/contact_action.h"
#include "core/design/detail/detail_actions.h"

#include <functional>

namespace tavrik {

namespace {

// Material Symbols Rounded code points.
constexpr char32_t phoneIcon = 0xF0D4;
constexpr char32_t whatsAppIcon = 0xE0C9;
constexpr char32_t emailIcon = 0xE159;

} // namespace

DetailActions *contactButtons(const AppLocalizations &l10n, const std::optional<QString> &mobileNo,
                              const std::optional<QString> &email, const QString &namePrefix)
{
    std::function<void()> call;
    std::function<void()> whatsApp;
    std::function<void()> mail;
    if (const std::optional<QString> number = mobileNo) {
        call = [number] { ContactActions::call(number); };
        whatsApp = [number] { ContactActions::whatsApp(number); };
    }
    if (const std::optional<QString> address = email)
        mail = [address] { ContactActions::email(address); };
    auto *callButton = new ContactAction(phoneIcon, l10n.leadsCall(), std::move(call));
    callButton->setObjectName(namePrefix + QStringLiteral("Call"));
    auto *whatsAppButton =
        new ContactAction(whatsAppIcon, l10n.leadsWhatsApp(), std::move(whatsApp));
    whatsAppButton->setObjectName(namePrefix + QStringLiteral("WhatsApp"));
    auto *emailButton = new ContactAction(emailIcon, l10n.leadsEmail(), std::move(mail));
    emailButton->setObjectName(namePrefix + QStringLiteral("Email"));
    return new DetailActions({callButton, whatsAppButton, emailButton});
}

} // namespace tavrik
