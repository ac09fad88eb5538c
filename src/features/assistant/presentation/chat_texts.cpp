/*
 * Turns the assistant's failures, tool names and thread bands into the localized texts and icons
 * that the chat shows. The functions keep no state beyond one constant table, and take the
 * localizations on each call, so a change of language needs only another call. The switches have
 * no default: one or more cases break out to a shared return at the end, which also serves a value
 * without a case.
 */
#include "features/assistant/presentation/chat_texts.h"

#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

#include <QHash>

namespace tavrik {

namespace {

// What the user is told about a running tool, coarser than the tool names. A new value needs its
// own case in labelOf, or it reads as the profile text.
enum class Activity {
    deals,
    leads,
    customers,
    tasks,
    production,
    orders,
    shortage,
    stock,
    purchaseRequest,
    profile
};

// Built on the first call and shared from then on. Names must match exactly, and several may lead
// to one activity, as both deal tools do. A tool without an entry still gets a label, the general
// one from activityLabel.
const QHash<QString, Activity> &activities()
{
    static const QHash<QString, Activity> table{
        {QStringLiteral("crm.search_deals"), Activity::deals},
        {QStringLiteral("crm.get_deal"), Activity::deals},
        {QStringLiteral("crm.search_leads"), Activity::leads},
        {QStringLiteral("crm.search_organizations"), Activity::customers},
        {QStringLiteral("tasks.list"), Activity::tasks},
        {QStringLiteral("production.list_work_orders"), Activity::production},
        {QStringLiteral("manufacturing.search_work_orders"), Activity::production},
        {QStringLiteral("manufacturing.production_control"), Activity::production},
        {QStringLiteral("manufacturing.production_readiness"), Activity::production},
        {QStringLiteral("manufacturing.get_bom_materials"), Activity::production},
        {QStringLiteral("sales.search_sales_orders"), Activity::orders},
        {QStringLiteral("sales.get_sales_order"), Activity::orders},
        {QStringLiteral("inventory.factory_shortage"), Activity::shortage},
        {QStringLiteral("inventory.material_shortage"), Activity::shortage},
        {QStringLiteral("inventory.get_stock"), Activity::stock},
        {QStringLiteral("inventory.create_material_request"), Activity::purchaseRequest},
        {QStringLiteral("profile.current_user"), Activity::profile},
    };
    return table;
}

QString labelOf(Activity activity, const AppLocalizations &l10n)
{
    switch (activity) {
    case Activity::deals:
        return l10n.chatActivityDeals();
    case Activity::leads:
        return l10n.chatActivityLeads();
    case Activity::customers:
        return l10n.chatActivityCustomers();
    case Activity::tasks:
        return l10n.chatActivityTasks();
    case Activity::production:
        return l10n.chatActivityProduction();
    case Activity::orders:
        return l10n.chatActivityOrders();
    case Activity::shortage:
        return l10n.chatActivityShortage();
    case Activity::stock:
        return l10n.chatActivityStock();
    case Activity::purchaseRequest:
        return l10n.chatActivityPurchaseRequest();
    // Leaves the switch for the return below, so that every path returns a text.
    case Activity::profile:
        break;
    }
    return l10n.chatActivityProfile();
}

} // namespace

QString failureText(AssistantFailure failure, const AppLocalizations &l10n)
{
    switch (failure) {
    case AssistantFailure::notConfigured:
        return l10n.chatFailureNotConfigured();
    case AssistantFailure::providerUnavailable:
        return l10n.chatFailureProviderUnavailable();
    case AssistantFailure::rateLimited:
        return l10n.chatFailureRateLimited();
    case AssistantFailure::toolError:
        return l10n.chatFailureToolError();
    case AssistantFailure::timedOut:
        return l10n.chatFailureTimedOut();
    case AssistantFailure::modelNotFound:
        return l10n.chatFailureModelNotFound();
    case AssistantFailure::contextTooLarge:
        return l10n.chatFailureContextTooLarge();
    case AssistantFailure::offline:
        return l10n.chatFailureOffline();
    case AssistantFailure::refused:
        return l10n.chatFailureRefused();
    case AssistantFailure::stopped:
        return l10n.chatStopped();
    case AssistantFailure::declined:
        return l10n.chatDeclined();
    // Shares the last return with any value that has no case, so a failure always has some text.
    case AssistantFailure::unknown:
        break;
    }
    return l10n.chatFailureUnknown();
}

// Groups failures by the kind of trouble, more coarsely than failureText: rateLimited and timedOut
// share the clock but have different texts.
char32_t failureIcon(AssistantFailure failure)
{
    switch (failure) {
    case AssistantFailure::providerUnavailable:
    case AssistantFailure::offline:
        return glyph::wifiOff;
    case AssistantFailure::rateLimited:
    case AssistantFailure::timedOut:
        return glyph::schedule;
    // The same pair that isErrorFailure picks out; changing one without the other would part the
    // error icon from the error state.
    case AssistantFailure::toolError:
    case AssistantFailure::unknown:
        return glyph::error;
    case AssistantFailure::refused:
        return glyph::lock;
    case AssistantFailure::stopped:
        return glyph::stop;
    case AssistantFailure::declined:
        return glyph::block;
    // These three show the neutral information icon, as would a value without a case.
    case AssistantFailure::notConfigured:
    case AssistantFailure::modelNotFound:
    case AssistantFailure::contextTooLarge:
        break;
    }
    return glyph::info;
}

// Being a comparison and not a switch, this treats a newly added failure as no error until it is
// named here.
bool isErrorFailure(AssistantFailure failure)
{
    return failure == AssistantFailure::toolError || failure == AssistantFailure::unknown;
}

// Has three outcomes: no tool gives no label, a tool missing from the table gives the general
// working text, and a known one gives the text of its activity.
std::optional<QString> activityLabel(const std::optional<QString> &tool,
                                     const AppLocalizations &l10n)
{
    if (!tool)
        return std::nullopt;
    // Looked up by iterator so that a missing name can be told apart: value() would return the
    // zero activity, which is deals, and label an unknown tool as a search for deals.
    const auto found = activities().constFind(*tool);
    if (found == activities().constEnd())
        return l10n.chatActivityWorking();
    return labelOf(*found, l10n);
}

QStringList chatSuggestions(const AppLocalizations &l10n)
{
    return {l10n.chatSuggestionDeals(), l10n.chatSuggestionAttention(),
            l10n.chatSuggestionOverdue(), l10n.chatSuggestionProduction()};
}

// Builds Markdown from the refusal and the same suggestions that chatSuggestions offers, so the
// two can't drift apart. The blank line separates the paragraph from the list. As join puts its
// separator only between items, the first "- " comes from the literal before it: items A and B
// become "- A", then "- B" on the next line.
QString cannotAnswer(const AppLocalizations &l10n)
{
    return l10n.chatCannotAnswer() + QStringLiteral("\n\n- ") +
           chatSuggestions(l10n).join(QStringLiteral("\n- "));
}

QString threadBandHeading(ThreadBand band, const AppLocalizations &l10n)
{
    switch (band) {
    case ThreadBand::today:
        return l10n.navToday();
    case ThreadBand::yesterday:
        return l10n.navYesterday();
    // Any band other than today or yesterday gets the earlier heading.
    case ThreadBand::earlier:
        break;
    }
    return l10n.navEarlier();
}

} // namespace tavrik
