/*
 * Turns typed C++ calls into finished interface texts: a caller picks a member function, passes
 * the values the sentence needs and gets a QString in the language of the object it called. The
 * text accessors end in message(), which hands a key and named arguments to the catalogue the
 * object owns. Wording, word order and plural choice therefore lie in the catalogues; only keys,
 * argument names and argument types lie here. The compiler checks the accessor and its parameters,
 * but the key inside is a plain string, so a wrong one shows only when the text is asked for. No
 * call changes the object, so accessors work in any order.
 */
#pragma once

// Every interface text, in English, Kazakh and Russian.
//
// Adding a label:
//  1. Add an entry under the same lowerCamelCase key to catalogues/en.json, kk.json and ru.json.
//     The value is an ICU MessageFormat pattern with named arguments, e.g.
//       "ordersCount": "{count, plural, one {{count, number, ::group-off} order}
//                                        other {{count, number, ::group-off} orders}}"
//     Plural forms follow the language's CLDR rules (en, kk: one/other; ru: one/few/many/other).
//     Write a count as {count, number, ::group-off} rather than "#": "#" groups the digits
//     ("1,000", "1 000"), and the interface shows counts as plain digits. A single quote starts
//     quoting only before "{", "}", "#" or "|"; write "''" for a quote there.
//  2. Add one member function below of the same name that formats the entry, e.g.
//       QString ordersCount(int count) const { return message("ordersCount", {{"count", count}}); }
// tests/l10n checks that every catalogue has the same keys and arguments as the English one.

#include "l10n/message_catalogue.h"

namespace tavrik {

// The messages of one interface language. Immutable; obtain the shared instance of a language
// from lookupAppLocalizations.
class AppLocalizations
{
public:
    // The language is fixed here for the life of the object, since nothing in the class replaces
    // the catalogue later. Taking it by value and moving it in lets a caller hand over a catalogue
    // it no longer needs without copying the entries. The constructor is explicit so that a
    // MessageCatalogue never turns into an AppLocalizations unnoticed where one is expected.
    explicit AppLocalizations(MessageCatalogue catalogue)
        : catalogue_(std::move(catalogue))
    {
    }

    // The language code: "en", "kk" or "ru".
    const QString &localeName() const { return catalogue_.localeName(); }

    // Any message of the catalogue by key; throws when the key or an argument is missing.
    QString message(const QString &key, std::initializer_list<MessageArgument> arguments = {}) const
    {
        // The argument list refers to an array that the compiler builds at the call and that is
        // gone after the full expression, so it has to be used up here and must not be kept.
        // Nothing is caught: a failed lookup leaves through the accessor and reaches the code that
        // was building the widget. The empty default serves the texts without placeholders.
        return catalogue_.format(key, arguments);
    }

    // The shape of a text without values: member name, key and catalogue entry are the same word,
    // so renaming one means renaming it here twice and in the three catalogues. The text is
    // formatted afresh on each call and returned by value. A widget that has already stored it
    // keeps the old words after a language switch until the accessor of the new object is called.
    QString appTitle() const { return message("appTitle"); }

    // Texts the shared components show on their own.
    QString designStatusPrefix() const { return message("designStatusPrefix"); }
    QString designMenu() const { return message("designMenu"); }
    // Cancel labels have one key per area: navCancel(), teamCancel(), itemsCancel(),
    // warehousesCancel() and others stand beside this one. Editing this entry leaves those as they
    // are, so a change of wording meant for the whole interface has to be made in each of them.
    QString designCancel() const { return message("designCancel"); }
    QString designBack() const { return message("designBack"); }
    QString designSomethingWentWrong() const { return message("designSomethingWentWrong"); }
    QString designWriteUnconfirmed() const { return message("designWriteUnconfirmed"); }

    // Why a typed number was not taken, and a field's name before it.
    QString typedNumberEmpty() const { return message("typedNumberEmpty"); }
    QString typedNumberNotDigits() const { return message("typedNumberNotDigits"); }
    // The refusals take no arguments, so neither the digits typed nor a limit can appear in them
    // through this class. Showing, say, the largest number allowed would need a new argument here
    // and a matching placeholder in the three catalogues at the same time.
    QString typedNumberMisgrouped() const { return message("typedNumberMisgrouped"); }
    QString typedNumberTooLarge() const { return message("typedNumberTooLarge"); }
    QString typedNumberNegative() const { return message("typedNumberNegative"); }
    // Kept apart from typedNumberNegative() because the two bounds differ at one value: 0 is not
    // negative, yet it is not above zero either. A field that accepts 0 needs the other text, a
    // field that does not needs this one, and the choice falls to the caller.
    QString typedNumberNotAboveZero() const { return message("typedNumberNotAboveZero"); }
    QString typedNumberInField(const QString &field, const QString &refusal) const
    {
        // Built in two steps: the refusal is a finished sentence when it arrives, for instance the
        // result of typedNumberEmpty(), and is only placed beside the field name. Both parts must
        // come from the same language object as this call, otherwise one line mixes two languages.
        return message("typedNumberInField", {{"field", field}, {"refusal", refusal}});
    }

    // Navigation: the sidebar, its conversation history and the shell.
    QString navAssistant() const { return message("navAssistant"); }
    QString navNewChat() const { return message("navNewChat"); }
    QString navHome() const { return message("navHome"); }
    QString navSales() const { return message("navSales"); }
    QString navEnquiryRodo() const { return message("navEnquiryRodo"); }
    QString navTasks() const { return message("navTasks"); }
    QString navProduction() const { return message("navProduction"); }
    QString navProfile() const { return message("navProfile"); }
    QString navItems() const { return message("navItems"); }
    QString navMaterials() const { return message("navMaterials"); }
    QString navHardware() const { return message("navHardware"); }
    QString navTeam() const { return message("navTeam"); }
    QString navSettings() const { return message("navSettings"); }
    QString navHistory() const { return message("navHistory"); }
    // The three headings for the history take no date. Comparing a conversation's day with the
    // current one is the caller's work, and the result goes stale at midnight, as the text itself
    // knows nothing of the time.
    QString navToday() const { return message("navToday"); }
    QString navYesterday() const { return message("navYesterday"); }
    QString navEarlier() const { return message("navEarlier"); }
    QString navRename() const { return message("navRename"); }
    QString navDelete() const { return message("navDelete"); }
    QString navCancel() const { return message("navCancel"); }
    QString navConversationName() const { return message("navConversationName"); }
    QString navDeleteConversationTitle() const { return message("navDeleteConversationTitle"); }
    QString navDeleteConversationMessage(const QString &title) const
    {
        // The title is inserted as a value and is not read as part of the pattern. A conversation
        // named "Plan {A}" or one with an apostrophe therefore appears as typed; the quoting rules
        // described at the top of the header hold for catalogue entries only.
        return message("navDeleteConversationMessage", {{"title", title}});
    }
    QString navOpenMenu() const { return message("navOpenMenu"); }

    QString notFoundTitle() const { return message("notFoundTitle"); }
    QString notFoundBody(const QString &location) const
    {
        // The location is still a present argument when it is empty, so the sentence is formed
        // with a gap at that place and the words around it stay. A caller that may have no
        // location should decide beforehand whether to show this text.
        return message("notFoundBody", {{"location", location}});
    }

    // Sign-in and the fields the sign-in pages share.
    QString fieldHidePassword() const { return message("fieldHidePassword"); }
    QString fieldInvalidAddress() const { return message("fieldInvalidAddress"); }
    QString fieldRequired() const { return message("fieldRequired"); }
    QString fieldServerAddress() const { return message("fieldServerAddress"); }
    // One half of a pair with fieldHidePassword(). The accessors know nothing of the field's
    // state, so the code that toggles the password must also swap the label, and the tooltip or
    // accessible name if it uses them.
    QString fieldShowPassword() const { return message("fieldShowPassword"); }
    QString loginEmail() const { return message("loginEmail"); }
    QString loginHideServerSettings() const { return message("loginHideServerSettings"); }
    QString loginPassword() const { return message("loginPassword"); }
    QString loginPlainHttpConfirm() const { return message("loginPlainHttpConfirm"); }
    QString loginPlainHttpMessage(const QString &server) const
    {
        return message("loginPlainHttpMessage", {{"server", server}});
    }
    QString loginPlainHttpOfferMessage(const QString &server) const
    {
        // Plain HTTP has two messages with the same argument but only one title and one confirm
        // label, loginPlainHttpTitle() and loginPlainHttpConfirm(). Title and confirm label
        // therefore have to read well with either message; check both when changing the wording of
        // any of the four.
        return message("loginPlainHttpOfferMessage", {{"server", server}});
    }
    QString loginPlainHttpTitle() const { return message("loginPlainHttpTitle"); }
    QString loginRegister() const { return message("loginRegister"); }
    // Counterpart of loginHideServerSettings(): one label for the closed state of the section and
    // one for the open state. Both are fixed texts, so the toggle has to ask for the other one
    // each time it changes.
    QString loginServerSettings() const { return message("loginServerSettings"); }
    QString loginSessionEnded() const { return message("loginSessionEnded"); }
    QString loginSignIn() const { return message("loginSignIn"); }
    QString loginTagline() const { return message("loginTagline"); }
    // The footer of owner registration (the rest of that screen is in Russian only).
    QString registerHaveAccount() const { return message("registerHaveAccount"); }
    QString registerSignIn() const { return message("registerSignIn"); }

    // The claim of a newly installed server.
    QString claimAlreadyClaimed() const { return message("claimAlreadyClaimed"); }
    QString claimCodeRefused() const { return message("claimCodeRefused"); }
    QString claimCompanyName() const { return message("claimCompanyName"); }
    QString claimConfirmPassword() const { return message("claimConfirmPassword"); }
    QString claimCreateCompany() const { return message("claimCreateCompany"); }
    // The language names are ordinary entries, so each catalogue words all three in its own way.
    // They cover the codes localeName() can return, "en", "kk" and "ru"; a fourth language would
    // need an accessor here as well as a catalogue of its own.
    QString claimLanguageEnglish() const { return message("claimLanguageEnglish"); }
    QString claimLanguageKazakh() const { return message("claimLanguageKazakh"); }
    QString claimLanguageRussian() const { return message("claimLanguageRussian"); }
    QString claimLaunchCode() const { return message("claimLaunchCode"); }
    QString claimLaunchCodeHelp() const { return message("claimLaunchCodeHelp"); }
    QString claimLaunchCodeHint() const { return message("claimLaunchCodeHint"); }
    QString claimOwnerEmail() const { return message("claimOwnerEmail"); }
    QString claimOwnerName() const { return message("claimOwnerName"); }
    QString claimOwnerPassword() const { return message("claimOwnerPassword"); }
    QString claimPasswordsDoNotMatch() const { return message("claimPasswordsDoNotMatch"); }
    QString claimSystemLanguage() const { return message("claimSystemLanguage"); }
    QString claimTagline() const { return message("claimTagline"); }
    QString claimTitle() const { return message("claimTitle"); }

    // Lists: the shared state views, the search field and the filter sheet.
    QString listNothingHereYet() const { return message("listNothingHereYet"); }
    QString listClearFilter() const { return message("listClearFilter"); }
    QString listRefresh() const { return message("listRefresh"); }
    // Read by assistive technology while a list or page shown is read again.
    QString listRefreshing() const { return message("listRefreshing"); }
    // From here on come ready texts by kind of failure, none with an argument, so a host name, a
    // status code or a server's own words cannot appear in them. Sorting a failure into its kind
    // happens before the call, and a new kind needs a new entry rather than a parameter.
    QString errorNoConnection() const { return message("errorNoConnection"); }
    QString errorNoAccess() const { return message("errorNoAccess"); }
    QString errorNotFound() const { return message("errorNotFound"); }
    // A failure without a message of the server's, by its kind.
    QString errorNotSaved() const { return message("errorNotSaved"); }
    QString errorServer() const { return message("errorServer"); }
    QString errorSessionExpired() const { return message("errorSessionExpired"); }
    QString errorRecordChanged() const { return message("errorRecordChanged"); }
    QString errorSignInRefused() const { return message("errorSignInRefused"); }
    QString errorRegistrationRefused() const { return message("errorRegistrationRefused"); }
    QString errorTryAgain() const { return message("errorTryAgain"); }
    QString errorWriteAnswerUnreadable() const { return message("errorWriteAnswerUnreadable"); }
    QString errorBadCertificate() const { return message("errorBadCertificate"); }
    // Two mix-ups of scheme and port have separate texts: plain HTTP sent to a port that speaks
    // TLS, and, in the next accessor, HTTPS that got no answer. Neither takes an argument telling
    // which it was, so the caller has to keep the two failures apart up to this point.
    QString errorPlainHttpToTlsPort() const { return message("errorPlainHttpToTlsPort"); }
    QString errorHttpsNotAnswered() const { return message("errorHttpsNotAnswered"); }
    // The protected storage (the system keyring), where the sign-in is kept, failed: most often
    // because it is locked.
    QString errorKeyringLocked() const { return message("errorKeyringLocked"); }
    // Carries no waiting time. If the interface is to say how long to wait, the number must become
    // an argument here and in the catalogues, or be shown in a text of its own.
    QString errorTooManyRequests() const { return message("errorTooManyRequests"); }
    QString searchHint() const { return message("searchHint"); }
    QString searchClear() const { return message("searchClear"); }
    QString searchClearHistory() const { return message("searchClearHistory"); }
    QString filterTitle() const { return message("filterTitle"); }
    QString filterAll() const { return message("filterAll"); }
    QString filterClose() const { return message("filterClose"); }

    QString outboxPending(qint64 count) const
    {
        // The count is 64 bits wide here, while the queue's other counted texts below take an int.
        // A caller holding a qint64 can pass it to this one unchanged, but passing it to those
        // narrows it.
        return message("outboxPending", {{"count", count}});
    }

    // The command queue's banner and screen.
    QString outboxAttention(int count) const
    {
        // Takes an int, whereas the size of a Qt 6 container is a wider signed type on 64-bit
        // platforms, so passing size() directly narrows it. That is harmless for real queue
        // lengths, but it can raise a compiler warning that an explicit cast at the call settles.
        return message("outboxAttention", {{"count", count}});
    }
    QString outboxSendNow() const { return message("outboxSendNow"); }
    QString outboxSearch() const { return message("outboxSearch"); }
    QString outboxTitle() const { return message("outboxTitle"); }
    QString outboxEmptyTitle() const { return message("outboxEmptyTitle"); }
    QString outboxEmptyMessage() const { return message("outboxEmptyMessage"); }
    QString outboxWaitingSection(int count) const
    {
        // A count of 0 still gives a heading, for the accessor has no way to return nothing. The
        // caller leaves out an empty section itself, and asks again after each change of the
        // queue, as the number is fixed in the returned text.
        return message("outboxWaitingSection", {{"count", count}});
    }
    QString outboxRefusedSection(int count) const
    {
        return message("outboxRefusedSection", {{"count", count}});
    }
    QString outboxRemoveAll() const { return message("outboxRemoveAll"); }
    QString outboxWaitingStatus() const { return message("outboxWaitingStatus"); }
    QString outboxWaitingToSend() const { return message("outboxWaitingToSend"); }
    QString outboxMayHaveBeenCarriedOut() const { return message("outboxMayHaveBeenCarriedOut"); }
    // This and the next accessors name the cause of a wait, one text per cause and none with an
    // argument. A cause the queue did not have before needs an entry of its own, for there is no
    // variant here that takes a free reason, as outboxRefusedReason() does for refusals.
    QString outboxWaitingServerBusy() const { return message("outboxWaitingServerBusy"); }
    QString outboxWaitingServerFailed() const { return message("outboxWaitingServerFailed"); }
    QString outboxWaitingServerUnreachable() const
    {
        return message("outboxWaitingServerUnreachable");
    }
    QString outboxWaitingSessionEnded() const { return message("outboxWaitingSessionEnded"); }
    QString outboxUnconfirmedCount(int count) const
    {
        // The number goes in as a number and not as text, so the pattern can pick a plural form by
        // it. The caller should not test for 1 itself, since the rule differs by language;
        // workstationWaitingCount() below has an example.
        return message("outboxUnconfirmedCount", {{"count", count}});
    }
    QString outboxRefusedReason(const QString &reason) const
    {
        // The reason is shown as it arrives, in whatever language it was written. If it comes from
        // outside the catalogues, the sentence around it is translated and the reason is not.
        return message("outboxRefusedReason", {{"reason", reason}});
    }
    QString outboxSomethingWentWrong() const { return message("outboxSomethingWentWrong"); }
    QString outboxGotItRemove() const { return message("outboxGotItRemove"); }
    QString outboxSendAgain() const { return message("outboxSendAgain"); }
    QString outboxNotSaved() const { return message("outboxNotSaved"); }
    QString outboxNotSavedCount(int count) const
    {
        // Three texts lie close together: outboxNotSaved() and outboxQueuedNotSaved() are fixed
        // sentences, and this one states how many. Only this one goes out of date when the number
        // changes, so only this one has to be asked for again then.
        return message("outboxNotSavedCount", {{"count", count}});
    }
    QString outboxQueuedNotSaved() const { return message("outboxQueuedNotSaved"); }
    QString outboxCloseUnsavedTitle() const { return message("outboxCloseUnsavedTitle"); }
    QString outboxUnsavedCommandsLost(int count) const
    {
        // Unsaved state has two effects with a count each: commands that are lost, and removals
        // that come back, in the next accessor. Both can hold at once. With 2 unsaved commands and
        // 1 unsaved removal the caller needs both texts, the first with 2 and the second with 1,
        // and joins them itself.
        return message("outboxUnsavedCommandsLost", {{"count", count}});
    }
    QString outboxUnsavedRemovalsBack(int count) const
    {
        return message("outboxUnsavedRemovalsBack", {{"count", count}});
    }
    QString outboxCloseKeepOpen() const { return message("outboxCloseKeepOpen"); }
    QString outboxCloseAnyway() const { return message("outboxCloseAnyway"); }
    // Signing out with unsaved commands has its own title and its own confirm label, apart from
    // the pair for closing, outboxCloseUnsavedTitle() and outboxCloseAnyway(). The two sets name
    // different actions, so title and button have to be taken from the same set.
    QString outboxSignOutUnsavedTitle() const { return message("outboxSignOutUnsavedTitle"); }
    QString outboxSignOutKeptInWindow() const { return message("outboxSignOutKeptInWindow"); }
    QString outboxSignOutAnyway() const { return message("outboxSignOutAnyway"); }
    // The splash texts stand in the middle of the queue's. Placement in this class has no effect
    // on lookup, which goes by key alone, so members can be moved between groups freely as long as
    // their keys stay.
    QString splashKeyringLockedTitle() const { return message("splashKeyringLockedTitle"); }
    QString splashKeyringLockedMessage() const { return message("splashKeyringLockedMessage"); }
    QString splashTryAgain() const { return message("splashTryAgain"); }
    QString outboxSetAsideTitle() const { return message("outboxSetAsideTitle"); }
    QString outboxSetAsideReadBack() const { return message("outboxSetAsideReadBack"); }
    // Whether something could be read back is settled by choosing between two whole sentences, not
    // by a flag or a count of zero passed to one. Each can then be worded naturally in each
    // language.
    QString outboxSetAsideNothingReadBack() const
    {
        return message("outboxSetAsideNothingReadBack");
    }
    // How a queued command is described.
    QString outboxCommandFallback(const QString &path) const
    {
        // Takes the path where the titles below take a document or an operation, so it also fits a
        // command that none of them describes. The path is technical text and is the same in all
        // languages; only the words around it are translated.
        return message("outboxCommandFallback", {{"path", path}});
    }
    QString outboxStartProductionTitle(const QString &salesOrder) const
    {
        // The document name goes in as text and is not formatted: a name such as "SO-0012" keeps
        // its letters and leading zeros. Passing a number instead would not compile, which guards
        // against digits being grouped or zeros being dropped.
        return message("outboxStartProductionTitle", {{"salesOrder", salesOrder}});
    }
    QString outboxCompleteOperationTitle(const QString &operation) const
    {
        return message("outboxCompleteOperationTitle", {{"operation", operation}});
    }
    QString outboxReceiveTitle(const QString &purchaseOrder) const
    {
        return message("outboxReceiveTitle", {{"purchaseOrder", purchaseOrder}});
    }
    QString outboxPurchaseOrderTitle(const QString &materialRequest) const
    {
        // The argument is the material request and not the purchase order, whereas
        // outboxReceiveTitle() takes the purchase order. All of these names are QString, so a
        // mix-up compiles and simply shows the wrong document; check the parameter name at the
        // call.
        return message("outboxPurchaseOrderTitle", {{"materialRequest", materialRequest}});
    }
    QString outboxDeliveryTitle(const QString &salesOrder) const
    {
        return message("outboxDeliveryTitle", {{"salesOrder", salesOrder}});
    }
    QString outboxItemDetail(const QString &item) const
    {
        return message("outboxItemDetail", {{"item", item}});
    }
    QString outboxWorkOrderDetail(const QString &workOrder) const
    {
        return message("outboxWorkOrderDetail", {{"workOrder", workOrder}});
    }
    QString outboxCompletedDetail(const QString &quantity) const
    {
        // Quantities reach this and outboxScrapDetail() as text, so the caller fixes the decimals
        // and the decimal sign: "2.5" is shown as "2.5" in each language. Format the number for
        // the language in localeName() before the call.
        return message("outboxCompletedDetail", {{"quantity", quantity}});
    }
    QString outboxScrapDetail(const QString &quantity) const
    {
        return message("outboxScrapDetail", {{"quantity", quantity}});
    }
    QString outboxSupplierDetail(const QString &supplier) const
    {
        return message("outboxSupplierDetail", {{"supplier", supplier}});
    }
    QString workstationWaitingCount(qint64 count) const
    {
        // The plural form depends on the number and the language together. Under the CLDR rules 21
        // takes "one" in Russian but "other" in English and Kazakh, and 3 takes "few" in Russian
        // only. So pass the bare count and leave the choice to the pattern. This and the next two
        // texts stand apart from the groups of their own screens.
        return message("workstationWaitingCount", {{"count", count}});
    }
    QString enquiryRodoPhotosCount(qint64 count) const
    {
        return message("enquiryRodoPhotosCount", {{"count", count}});
    }
    QString warehousesPositionsCount(qint64 count) const
    {
        return message("warehousesPositionsCount", {{"count", count}});
    }

    // Leads: the list and the lead's page.
    QString leadsEmptyTitle() const { return message("leadsEmptyTitle"); }
    QString leadsEmptyMessage() const { return message("leadsEmptyMessage"); }
    QString leadsEmptyFiltered() const { return message("leadsEmptyFiltered"); }
    QString leadsEmptySearch(const QString &search) const
    {
        // An empty list has several causes with separate texts: nothing there at all, a filter
        // that leaves nothing, and a search without a match. No text covers filter and search
        // together, so when both are set the caller has to settle which one to name.
        return message("leadsEmptySearch", {{"search", search}});
    }
    QString leadsConverted() const { return message("leadsConverted"); }
    QString leadsCall() const { return message("leadsCall"); }
    QString leadsWhatsApp() const { return message("leadsWhatsApp"); }
    QString leadsEmail() const { return message("leadsEmail"); }
    QString leadsPipeline() const { return message("leadsPipeline"); }
    QString leadsStage() const { return message("leadsStage"); }
    QString leadsSource() const { return message("leadsSource"); }
    QString leadsCompany() const { return message("leadsCompany"); }
    QString leadsCustomers() const { return message("leadsCustomers"); }
    QString leadsIndustry() const { return message("leadsIndustry"); }
    QString leadsTerritory() const { return message("leadsTerritory"); }
    QString leadsWebsite() const { return message("leadsWebsite"); }
    QString leadsOwnership() const { return message("leadsOwnership"); }
    QString leadsOwner() const { return message("leadsOwner"); }
    QString leadsUpdated() const { return message("leadsUpdated"); }

    // The update banner and dialog.
    QString updateAvailable(const QString &version) const
    {
        // The version is text, so "1.10" keeps its zero; as a number it would become 1.1.
        return message("updateAvailable", {{"version", version}});
    }
    QString updateVersionLine(const QString &version, int build) const
    {
        // The version is text and the build is a number, and ICU formats numbers by locale. A bare
        // {build} would show 1042 as "1,042" in English, so the entry needs the same ::group-off
        // skeleton as the counts if the build is to appear as plain digits.
        return message("updateVersionLine", {{"version", version}, {"build", build}});
    }
    QString updateButton() const { return message("updateButton"); }
    QString updateDialogTitle() const { return message("updateDialogTitle"); }
    QString updateWhatsNew() const { return message("updateWhatsNew"); }
    QString updateDownloading() const { return message("updateDownloading"); }
    QString updateDownloadFailed() const { return message("updateDownloadFailed"); }
    QString updateLater() const { return message("updateLater"); }
    QString updateOpenInBrowser() const { return message("updateOpenInBrowser"); }
    QString updateNow() const { return message("updateNow"); }

    // The settings screen.
    QString settingsTitle() const { return message("settingsTitle"); }
    QString settingsCompanyDetailsSection() const
    {
        // The heading of a section and the row inside it have separate keys even where the words
        // are close: this one and settingsCompanyDetails(). Mixing them up compiles, so look for
        // the suffix Section when choosing between them.
        return message("settingsCompanyDetailsSection");
    }
    QString settingsCompanyDetails() const { return message("settingsCompanyDetails"); }
    QString settingsWarehouses() const { return message("settingsWarehouses"); }
    QString settingsWarehousesSubtitle() const { return message("settingsWarehousesSubtitle"); }
    QString settingsAiSection() const { return message("settingsAiSection"); }
    QString settingsAiProviders() const { return message("settingsAiProviders"); }
    QString settingsIntegrationsSection() const { return message("settingsIntegrationsSection"); }
    QString settingsIntegrations() const { return message("settingsIntegrations"); }
    QString settingsChannelsSection() const { return message("settingsChannelsSection"); }
    QString settingsChannels() const { return message("settingsChannels"); }
    QString settingsNotifications() const { return message("settingsNotifications"); }
    QString settingsNotificationsSubtitle() const
    {
        return message("settingsNotificationsSubtitle");
    }
    QString settingsConnectionSection() const { return message("settingsConnectionSection"); }
    QString settingsServer() const { return message("settingsServer"); }
    QString settingsVersion() const { return message("settingsVersion"); }
    QString settingsCheckForUpdates() const { return message("settingsCheckForUpdates"); }
    QString settingsLatestInstalled() const { return message("settingsLatestInstalled"); }
    // A check for updates can end in three ways, and their texts are spread:
    // settingsLatestInstalled() and this one here, updateAvailable() with the version in the group
    // above. A change to the wording of one outcome should be read against the other two.
    QString settingsUpdateCheckFailed() const { return message("settingsUpdateCheckFailed"); }
    QString settingsLookSection() const { return message("settingsLookSection"); }
    QString settingsThemeSystem() const { return message("settingsThemeSystem"); }
    QString settingsThemeLight() const { return message("settingsThemeLight"); }
    QString settingsThemeDark() const { return message("settingsThemeDark"); }
    QString settingsLanguageSection() const { return message("settingsLanguageSection"); }
    // The entry for following the device. This group has no names for the single languages; the
    // class offers those only as claimLanguageEnglish(), claimLanguageKazakh() and
    // claimLanguageRussian().
    QString settingsDeviceLanguage() const { return message("settingsDeviceLanguage"); }

    // The profile screen.
    QString profileTitle() const { return message("profileTitle"); }
    QString profileAccount() const { return message("profileAccount"); }
    QString profileSignedInAs() const { return message("profileSignedInAs"); }
    QString profileConnection() const { return message("profileConnection"); }
    QString profileSignOut() const { return message("profileSignOut"); }
    // The ordinary question before signing out. A second set for signing out with unsaved commands
    // lies among the queue's texts, starting at outboxSignOutUnsavedTitle(), so a change to how
    // signing out is explained touches both places.
    QString profileSignOutTitle() const { return message("profileSignOutTitle"); }
    QString profileSignOutMessage() const { return message("profileSignOutMessage"); }

    // The enquiry pipeline's measurement photos: picking them on this computer and reading them.
    QString enquiryRodoChoosePhotos() const { return message("enquiryRodoChoosePhotos"); }
    QString enquiryRodoImageFiles() const { return message("enquiryRodoImageFiles"); }
    QString enquiryRodoNoCamera() const { return message("enquiryRodoNoCamera"); }
    QString enquiryRodoPhotoUnreadable(const QString &name) const
    {
        // One placeholder for one name. When several files cannot be read, the caller either asks
        // once per file or passes a list it has joined itself, and in the second case the pattern
        // has to read well with more than one name.
        return message("enquiryRodoPhotoUnreadable", {{"name", name}});
    }
    // The home dashboard (the company setup card is in Russian in every language).
    QString dashboardTitle() const { return message("dashboardTitle"); }
    QString dashboardNotifications() const { return message("dashboardNotifications"); }
    QString dashboardAllClearTitle() const { return message("dashboardAllClearTitle"); }
    QString dashboardAllClearMessage() const { return message("dashboardAllClearMessage"); }
    QString dashboardNeedsAttention() const { return message("dashboardNeedsAttention"); }
    // Differs by one word from dashboardOverdueTask() below, and neither takes an argument, so
    // choosing the wrong one is noticed only on screen. Compare both entries before editing either
    // of them.
    QString dashboardOverdue() const { return message("dashboardOverdue"); }
    QString dashboardAwaitingApproval() const { return message("dashboardAwaitingApproval"); }
    QString dashboardOverdueTask() const { return message("dashboardOverdueTask"); }
    QString dashboardDecisionRequired() const { return message("dashboardDecisionRequired"); }
    QString dashboardMyWork() const { return message("dashboardMyWork"); }
    QString dashboardMyTasks() const { return message("dashboardMyTasks"); }
    QString dashboardSales() const { return message("dashboardSales"); }
    QString dashboardOpenDeals() const { return message("dashboardOpenDeals"); }
    QString dashboardLeads() const { return message("dashboardLeads"); }
    QString dashboardProduction() const { return message("dashboardProduction"); }
    QString dashboardInProduction() const { return message("dashboardInProduction"); }
    QString dashboardAttentionMore(qint64 count) const
    {
        return message("dashboardAttentionMore", {{"count", count}});
    }
    QString dashboardWorkload(qint64 overdue, qint64 total) const
    {
        // Both numbers have the same type, so swapping them compiles: 2 overdue out of 9 is
        // dashboardWorkload(2, 9). Nothing here checks that the first is no larger than the
        // second, and they should come from the same reading of the tasks or they may contradict
        // each other.
        return message("dashboardWorkload", {{"overdue", overdue}, {"total", total}});
    }

    // The notifications screen.
    QString notificationsTitle() const { return message("notificationsTitle"); }
    QString notificationsMarkAllRead() const { return message("notificationsMarkAllRead"); }
    QString notificationsMarkRead() const { return message("notificationsMarkRead"); }
    QString notificationsEmptyTitle() const { return message("notificationsEmptyTitle"); }
    QString notificationsEmptyMessage() const { return message("notificationsEmptyMessage"); }
    // Production: the states of work orders and of their operations.
    QString productionStatusDraft() const { return message("productionStatusDraft"); }
    // None of these accessors takes a status value, so the step from a status code to a text is
    // the caller's. For a status without an accessor there is no fallback in this group, and the
    // caller needs an answer of its own for one it does not know.
    QString productionStatusSubmitted() const { return message("productionStatusSubmitted"); }
    QString productionStatusNotStarted() const { return message("productionStatusNotStarted"); }
    QString productionStatusInProcess() const { return message("productionStatusInProcess"); }
    QString productionStatusStockReserved() const
    {
        return message("productionStatusStockReserved");
    }
    QString productionStatusStockPartiallyReserved() const
    {
        return message("productionStatusStockPartiallyReserved");
    }
    QString productionStatusCompleted() const { return message("productionStatusCompleted"); }
    QString productionStatusStopped() const { return message("productionStatusStopped"); }
    QString productionStatusClosed() const { return message("productionStatusClosed"); }
    QString productionStatusCancelled() const { return message("productionStatusCancelled"); }
    // The states of an operation have their own keys although completed, closed and cancelled also
    // exist for work orders. In a language with grammatical gender such as Russian the ending
    // follows the noun, so one shared word need not fit both an order and an operation.
    QString productionOperationPending() const { return message("productionOperationPending"); }
    QString productionOperationInProgress() const
    {
        return message("productionOperationInProgress");
    }
    QString productionOperationCompleted() const { return message("productionOperationCompleted"); }
    QString productionOperationClosed() const { return message("productionOperationClosed"); }
    QString productionOperationCancelled() const { return message("productionOperationCancelled"); }
    // The team screen, its dialogs and the employee positions.
    QString teamPositionManager() const { return message("teamPositionManager"); }
    QString teamPositionManagerDescription() const
    {
        // Positions come in pairs, a name and a text with the suffix Description, under the same
        // stem. A new position needs both members here and both entries in the three catalogues,
        // otherwise a screen that shows names with descriptions has nothing to ask for.
        return message("teamPositionManagerDescription");
    }
    QString teamPositionMeasurer() const { return message("teamPositionMeasurer"); }
    QString teamPositionMeasurerDescription() const
    {
        return message("teamPositionMeasurerDescription");
    }
    QString teamPositionDesigner() const { return message("teamPositionDesigner"); }
    QString teamPositionDesignerDescription() const
    {
        return message("teamPositionDesignerDescription");
    }
    QString teamPositionShopManager() const { return message("teamPositionShopManager"); }
    QString teamPositionShopManagerDescription() const
    {
        return message("teamPositionShopManagerDescription");
    }
    QString teamPositionCutter() const { return message("teamPositionCutter"); }
    QString teamPositionCutterDescription() const
    {
        return message("teamPositionCutterDescription");
    }
    QString teamPositionEdgeBanding() const { return message("teamPositionEdgeBanding"); }
    QString teamPositionEdgeBandingDescription() const
    {
        return message("teamPositionEdgeBandingDescription");
    }
    QString teamPositionCnc() const { return message("teamPositionCnc"); }
    QString teamPositionCncDescription() const { return message("teamPositionCncDescription"); }
    QString teamPositionPainter() const { return message("teamPositionPainter"); }
    QString teamPositionPainterDescription() const
    {
        return message("teamPositionPainterDescription");
    }
    QString teamPositionAssembler() const { return message("teamPositionAssembler"); }
    QString teamPositionAssemblerDescription() const
    {
        return message("teamPositionAssemblerDescription");
    }
    QString teamPositionWarehouse() const { return message("teamPositionWarehouse"); }
    QString teamPositionWarehouseDescription() const
    {
        return message("teamPositionWarehouseDescription");
    }
    QString teamPositionInstaller() const { return message("teamPositionInstaller"); }
    QString teamPositionInstallerDescription() const
    {
        return message("teamPositionInstallerDescription");
    }
    QString teamPositionAccountant() const { return message("teamPositionAccountant"); }
    QString teamPositionAccountantDescription() const
    {
        return message("teamPositionAccountantDescription");
    }
    QString teamPositionShopFloor() const { return message("teamPositionShopFloor"); }
    QString teamPositionShopFloorDescription() const
    {
        return message("teamPositionShopFloorDescription");
    }
    QString teamPositionOwner() const { return message("teamPositionOwner"); }
    QString teamPositionOwnerDescription() const { return message("teamPositionOwnerDescription"); }
    QString teamTitle() const { return message("teamTitle"); }
    QString teamSubtitle() const { return message("teamSubtitle"); }
    QString teamInviteEmployee() const { return message("teamInviteEmployee"); }
    QString teamRetry() const { return message("teamRetry"); }
    QString teamOwnerOnly() const { return message("teamOwnerOnly"); }
    QString teamOwnerOnlyMessage() const { return message("teamOwnerOnlyMessage"); }
    QString teamEmployees() const { return message("teamEmployees"); }
    QString teamDeactivatedEmployees() const { return message("teamDeactivatedEmployees"); }
    QString teamAloneTitle() const { return message("teamAloneTitle"); }
    QString teamAloneMessage() const { return message("teamAloneMessage"); }
    QString teamAccessRevoked() const { return message("teamAccessRevoked"); }
    QString teamChangePosition() const { return message("teamChangePosition"); }
    QString teamRevokeAccess() const { return message("teamRevokeAccess"); }
    QString teamRestoreAccess() const { return message("teamRestoreAccess"); }
    QString teamInviteSubtitle() const { return message("teamInviteSubtitle"); }
    QString teamEmailLabel() const { return message("teamEmailLabel"); }
    QString teamEmailHint() const { return message("teamEmailHint"); }
    QString teamEmailInvalid() const { return message("teamEmailInvalid"); }
    QString teamNameLabel() const { return message("teamNameLabel"); }
    QString teamNameHint() const { return message("teamNameHint"); }
    QString teamPositionLabel() const { return message("teamPositionLabel"); }
    QString teamPositionsLoading() const { return message("teamPositionsLoading"); }
    // The list of positions has a waiting and a failure text of its own, beside the ones the team
    // list uses. Both belong to the position field, so neither should be taken for a failure of
    // the whole screen.
    QString teamPositionsFailed() const { return message("teamPositionsFailed"); }
    QString teamCancel() const { return message("teamCancel"); }
    QString teamSendInvitation() const { return message("teamSendInvitation"); }
    QString teamInvitedTitle() const { return message("teamInvitedTitle"); }
    QString teamInvitedMessage(const QString &user, const QString &position) const
    {
        // Both arguments are shown as passed. A position should therefore go in as its translated
        // name, for instance from teamPositionDesigner() of the same object, because a raw code
        // would appear as a code in the middle of the sentence.
        return message("teamInvitedMessage", {{"user", user}, {"position", position}});
    }
    QString teamNextStep() const { return message("teamNextStep"); }
    QString teamPasswordNotSet() const { return message("teamPasswordNotSet"); }
    QString teamClose() const { return message("teamClose"); }
    QString teamSavePosition() const { return message("teamSavePosition"); }
    QString teamPositionUpdated(const QString &name, const QString &position) const
    {
        // Arguments are matched by the quoted name and not by their place in the list. A
        // translation may put the position before the name without any change here, but renaming
        // one of the quoted words must be done in the catalogues at the same moment.
        return message("teamPositionUpdated", {{"name", name}, {"position", position}});
    }
    QString teamRevokeTitle() const { return message("teamRevokeTitle"); }
    QString teamRevokeMessage(const QString &name) const
    {
        return message("teamRevokeMessage", {{"name", name}});
    }
    // The count as shown: plain digits, or "—" (figureText).
    QString teamAccessRevokedReport(const QString &count) const
    {
        // Passing the count as text is what lets the dash through as well as digits. In return the
        // pattern has no number to choose a plural form by, so the sentence must read correctly
        // with "1", with "5" and with the dash.
        return message("teamAccessRevokedReport", {{"count", count}});
    }
    QString teamRestoreTitle() const { return message("teamRestoreTitle"); }
    QString teamRestoreMessage(const QString &name) const
    {
        return message("teamRestoreMessage", {{"name", name}});
    }
    QString teamAccessRestored() const { return message("teamAccessRestored"); }

    // Sales orders: their states and the start-production and create-delivery commands.
    QString orderStartProduction() const { return message("orderStartProduction"); }
    QString orderMaterialTransferred(const QString &order) const
    {
        // The outcomes of starting production that name the order take it as an argument, so a
        // report that arrives after the user has moved to another order still says which one it is
        // about. They share the same signature, and only the member name tells success from
        // refusal.
        return message("orderMaterialTransferred", {{"order", order}});
    }
    QString orderProductionStarted(const QString &order) const
    {
        return message("orderProductionStarted", {{"order", order}});
    }
    QString orderCannotStart(const QString &order) const
    {
        return message("orderCannotStart", {{"order", order}});
    }
    QString orderInsufficientMaterials() const { return message("orderInsufficientMaterials"); }
    // Very close in name to orderInsufficientMaterials() just above, but a separate entry. Look up
    // which of the two a caller uses before changing the words, since an edit to one does not
    // reach the other.
    QString orderNotEnoughMaterials() const { return message("orderNotEnoughMaterials"); }
    QString orderProductionAlreadyStarted(const QString &order) const
    {
        return message("orderProductionAlreadyStarted", {{"order", order}});
    }
    QString orderNothingToStart(const QString &order) const
    {
        return message("orderNothingToStart", {{"order", order}});
    }
    QString orderCreateDelivery() const { return message("orderCreateDelivery"); }
    QString orderPartialDeliveryCreated(const QString &note) const
    {
        // The argument is the name of the delivery note and not of the order, unlike the
        // production reports above. Both are plain strings, so passing the order here compiles and
        // shows the wrong document.
        return message("orderPartialDeliveryCreated", {{"note", note}});
    }
    QString orderDeliveryNoteCreated(const QString &note) const
    {
        return message("orderDeliveryNoteCreated", {{"note", note}});
    }
    QString orderAlreadyDelivered() const { return message("orderAlreadyDelivered"); }
    QString orderNothingToDeliver() const { return message("orderNothingToDeliver"); }
    QString orderCannotCreateDelivery() const { return message("orderCannotCreateDelivery"); }
    QString orderClose() const { return message("orderClose"); }
    QString salesOrderStatusDraft() const { return message("salesOrderStatusDraft"); }
    // Delivery and billing are two duties that can be open independently, and each open
    // combination has a whole phrase: both, billing only, delivery only. Joining two short texts
    // instead would force one word order and one conjunction on all the languages.
    QString salesOrderStatusToDeliverAndBill() const
    {
        return message("salesOrderStatusToDeliverAndBill");
    }
    QString salesOrderStatusToBill() const { return message("salesOrderStatusToBill"); }
    QString salesOrderStatusToDeliver() const { return message("salesOrderStatusToDeliver"); }
    QString salesOrderStatusCompleted() const { return message("salesOrderStatusCompleted"); }
    QString salesOrderStatusCancelled() const { return message("salesOrderStatusCancelled"); }
    QString salesOrderStatusClosed() const { return message("salesOrderStatusClosed"); }
    QString salesOrderStatusOnHold() const { return message("salesOrderStatusOnHold"); }
    // The chat screen: its title, rows, typing indicator and composer.
    QString chatLocalMode() const { return message("chatLocalMode"); }
    QString chatJumpToLatest() const { return message("chatJumpToLatest"); }
    QString chatThinking() const { return message("chatThinking"); }
    QString chatComposerHint() const { return message("chatComposerHint"); }
    QString chatSend() const { return message("chatSend"); }
    QString chatCustomerMessage() const { return message("chatCustomerMessage"); }
    QString chatExternalNote() const { return message("chatExternalNote"); }
    QString chatNotAiBadge() const { return message("chatNotAiBadge"); }
    QString chatAnswerShortened() const { return message("chatAnswerShortened"); }
    QString chatCannotAnswer() const { return message("chatCannotAnswer"); }
    QString chatSuggestionDeals() const { return message("chatSuggestionDeals"); }
    QString chatSuggestionAttention() const { return message("chatSuggestionAttention"); }
    QString chatSuggestionOverdue() const { return message("chatSuggestionOverdue"); }
    QString chatSuggestionProduction() const { return message("chatSuggestionProduction"); }
    QString chatFailureNotConfigured() const { return message("chatFailureNotConfigured"); }
    QString chatFailureProviderUnavailable() const
    {
        return message("chatFailureProviderUnavailable");
    }
    QString chatFailureRateLimited() const { return message("chatFailureRateLimited"); }
    QString chatFailureToolError() const { return message("chatFailureToolError"); }
    QString chatFailureTimedOut() const { return message("chatFailureTimedOut"); }
    QString chatFailureModelNotFound() const { return message("chatFailureModelNotFound"); }
    QString chatFailureContextTooLarge() const { return message("chatFailureContextTooLarge"); }
    QString chatFailureOffline() const { return message("chatFailureOffline"); }
    QString chatFailureRefused() const { return message("chatFailureRefused"); }
    // The general text of the failure group: the others name a cause, this one does not. A kind of
    // failure that has no accessor can end here, so the answer does not stay blank.
    QString chatFailureUnknown() const { return message("chatFailureUnknown"); }
    // The end of an answer the user stopped, and the note of actions the user declined
    QString chatStopped() const { return message("chatStopped"); }
    QString chatDeclined() const { return message("chatDeclined"); }
    QString chatActivityDeals() const { return message("chatActivityDeals"); }
    QString chatActivityLeads() const { return message("chatActivityLeads"); }
    QString chatActivityCustomers() const { return message("chatActivityCustomers"); }
    QString chatActivityTasks() const { return message("chatActivityTasks"); }
    QString chatActivityProduction() const { return message("chatActivityProduction"); }
    QString chatActivityOrders() const { return message("chatActivityOrders"); }
    QString chatActivityShortage() const { return message("chatActivityShortage"); }
    QString chatActivityStock() const { return message("chatActivityStock"); }
    QString chatActivityPurchaseRequest() const { return message("chatActivityPurchaseRequest"); }
    QString chatActivityProfile() const { return message("chatActivityProfile"); }
    // The activity texts name what is being looked at, and this one names nothing in particular.
    // It suits a step that has no text of its own, which keeps a new kind of step showable before
    // an entry is added for it.
    QString chatActivityWorking() const { return message("chatActivityWorking"); }

    // The enquiry pipeline screen and its four sections.
    QString enquiryRodoTitle() const { return message("enquiryRodoTitle"); }
    // Texts with the prefix enquiryRodo are found in three places of this class: the photo count
    // among the counted texts, the choosing and reading of photos before the dashboard, and here.
    // Search for the whole prefix before adding one, since a second member of the same name and
    // parameters does not compile.
    QString enquiryRodoSubtitle() const { return message("enquiryRodoSubtitle"); }
    QString enquiryRodoEmptyTitle() const { return message("enquiryRodoEmptyTitle"); }
    QString enquiryRodoEmptyMessage() const { return message("enquiryRodoEmptyMessage"); }
    QString enquiryRodoSelectCapture() const { return message("enquiryRodoSelectCapture"); }
    QString enquiryRodoStepEnquiry() const { return message("enquiryRodoStepEnquiry"); }
    QString enquiryRodoStepMeasurement() const { return message("enquiryRodoStepMeasurement"); }
    QString enquiryRodoStepProposal() const { return message("enquiryRodoStepProposal"); }
    // The last of the four step names, which the class offers as separate members and not as an
    // indexed list. Their order on screen is therefore set by the caller and not by the order of
    // the lines here.
    QString enquiryRodoStepOrder() const { return message("enquiryRodoStepOrder"); }
    QString enquiryRodoCustomerWords() const { return message("enquiryRodoCustomerWords"); }
    QString enquiryRodoOpen() const { return message("enquiryRodoOpen"); }
    QString enquiryRodoCustomerName() const { return message("enquiryRodoCustomerName"); }
    QString enquiryRodoAssignMeasurer() const { return message("enquiryRodoAssignMeasurer"); }
    QString enquiryRodoCreateEnquiry() const { return message("enquiryRodoCreateEnquiry"); }
    QString enquiryRodoAmbiguousTitle() const { return message("enquiryRodoAmbiguousTitle"); }
    QString enquiryRodoAmbiguousHint() const { return message("enquiryRodoAmbiguousHint"); }
    QString enquiryRodoCreateNewCustomer() const { return message("enquiryRodoCreateNewCustomer"); }
    QString enquiryRodoReplied() const { return message("enquiryRodoReplied"); }
    QString enquiryRodoDimensions() const { return message("enquiryRodoDimensions"); }
    // A text ending in Hint goes with the field named by the rest of its key, here
    // enquiryRodoDimensions(). When the meaning of a field changes, label and hint have to change
    // together in each catalogue, for nothing ties the two entries to each other.
    QString enquiryRodoDimensionsHint() const { return message("enquiryRodoDimensionsHint"); }
    QString enquiryRodoNotes() const { return message("enquiryRodoNotes"); }
    QString enquiryRodoNotesHint() const { return message("enquiryRodoNotesHint"); }
    QString enquiryRodoAddress() const { return message("enquiryRodoAddress"); }
    QString enquiryRodoAddressHint() const { return message("enquiryRodoAddressHint"); }
    QString enquiryRodoCity() const { return message("enquiryRodoCity"); }
    QString enquiryRodoCityHint() const { return message("enquiryRodoCityHint"); }
    QString enquiryRodoPhotos() const { return message("enquiryRodoPhotos"); }
    QString enquiryRodoTakePhoto() const { return message("enquiryRodoTakePhoto"); }
    QString enquiryRodoFromGallery() const { return message("enquiryRodoFromGallery"); }
    QString enquiryRodoRecordMeasurement() const { return message("enquiryRodoRecordMeasurement"); }
    QString enquiryRodoPickerDenied() const { return message("enquiryRodoPickerDenied"); }
    QString enquiryRodoRemovePhoto() const { return message("enquiryRodoRemovePhoto"); }
    QString enquiryRodoItemsCatalog() const { return message("enquiryRodoItemsCatalog"); }
    QString enquiryRodoDraft() const { return message("enquiryRodoDraft"); }
    QString enquiryRodoItemName() const { return message("enquiryRodoItemName"); }
    QString enquiryRodoItemNameHint() const { return message("enquiryRodoItemNameHint"); }
    QString enquiryRodoItemDescription() const { return message("enquiryRodoItemDescription"); }
    QString enquiryRodoItemDescriptionHint() const
    {
        return message("enquiryRodoItemDescriptionHint");
    }
    QString enquiryRodoQuantity() const { return message("enquiryRodoQuantity"); }
    QString enquiryRodoUnitPrice() const { return message("enquiryRodoUnitPrice"); }
    QString enquiryRodoDraftProposal() const { return message("enquiryRodoDraftProposal"); }
    QString enquiryRodoOrdered() const { return message("enquiryRodoOrdered"); }
    QString enquiryRodoOrderSent() const { return message("enquiryRodoOrderSent"); }
    QString enquiryRodoViewOrder() const { return message("enquiryRodoViewOrder"); }
    QString enquiryRodoDeliveryDate() const { return message("enquiryRodoDeliveryDate"); }
    QString enquiryRodoSpecifyDate() const { return message("enquiryRodoSpecifyDate"); }
    QString enquiryRodoSelectDate() const { return message("enquiryRodoSelectDate"); }
    QString enquiryRodoAcceptOrder() const { return message("enquiryRodoAcceptOrder"); }
    QString enquiryRodoSomeStepsUnread() const { return message("enquiryRodoSomeStepsUnread"); }
    QString enquiryRodoCancel() const { return message("enquiryRodoCancel"); }
    QString enquiryRodoChoose() const { return message("enquiryRodoChoose"); }
    // Warehouse: the stock item detail and the purchase-order and receiving dialogs.
    QString materialRequestNeededDate(const QString &date) const
    {
        // Dates arrive as finished text and the pattern only gives them a place. The caller
        // formats the day for the language in localeName(); a date written for another language
        // would stand out inside the translated sentence.
        return message("materialRequestNeededDate", {{"date", date}});
    }
    QString purchaseOrderExpectedDate(const QString &date) const
    {
        return message("purchaseOrderExpectedDate", {{"date", date}});
    }
    QString purchaseOrderSuccess(const QString &name) const
    {
        // This group uses several prefixes: materialRequest, purchaseOrder, receive and warehouse.
        // Someone looking for all texts of the purchase and receiving dialogs will not find them
        // under one prefix.
        return message("purchaseOrderSuccess", {{"name", name}});
    }
    QString receiveSuccess(const QString &name) const
    {
        return message("receiveSuccess", {{"name", name}});
    }
    QString warehouseActualStock() const { return message("warehouseActualStock"); }
    QString warehouseBalances() const { return message("warehouseBalances"); }
    // The prefixes warehouse and warehouses belong to different screens and differ by one letter.
    // Some names exist in both, such as this one and warehousesCancel(), so a slip of that letter
    // still compiles and shows the text of the other screen.
    QString warehouseCancel() const { return message("warehouseCancel"); }
    QString warehouseCannotCreatePurchaseOrder() const
    {
        return message("warehouseCannotCreatePurchaseOrder");
    }
    QString warehouseCannotReceiveDelivery() const
    {
        return message("warehouseCannotReceiveDelivery");
    }
    QString warehouseCommandWaiting() const { return message("warehouseCommandWaiting"); }
    QString warehouseCreatePurchaseOrder() const { return message("warehouseCreatePurchaseOrder"); }
    QString warehouseCreatePurchaseOrderTitle() const
    {
        return message("warehouseCreatePurchaseOrderTitle");
    }
    QString warehouseNoDeliveriesPending() const { return message("warehouseNoDeliveriesPending"); }
    QString warehouseNoDeliveriesPendingMessage() const
    {
        return message("warehouseNoDeliveriesPendingMessage");
    }
    QString warehouseNoMaterialRequests() const { return message("warehouseNoMaterialRequests"); }
    QString warehouseNoMaterialRequestsMessage() const
    {
        return message("warehouseNoMaterialRequestsMessage");
    }
    QString warehouseNothingOutstanding() const { return message("warehouseNothingOutstanding"); }
    QString warehouseProjected() const { return message("warehouseProjected"); }
    QString warehouseReceiveDelivery() const { return message("warehouseReceiveDelivery"); }
    QString warehouseReceiveDeliveryTitle() const
    {
        return message("warehouseReceiveDeliveryTitle");
    }
    QString warehouseRefresh() const { return message("warehouseRefresh"); }
    QString warehouseReserved() const { return message("warehouseReserved"); }
    QString warehouseStockDeficit() const { return message("warehouseStockDeficit"); }
    QString warehouseSupplierOptional() const { return message("warehouseSupplierOptional"); }
    QString warehouseTotalAcrossWarehouses() const
    {
        return message("warehouseTotalAcrossWarehouses");
    }

    // AI providers and the order of asking
    QString aiSettingsApiKey() const { return message("aiSettingsApiKey"); }
    QString aiSettingsBaseUrl() const { return message("aiSettingsBaseUrl"); }
    QString aiSettingsCapabilities() const { return message("aiSettingsCapabilities"); }
    QString aiSettingsCascadeExplanation() const { return message("aiSettingsCascadeExplanation"); }
    QString aiSettingsCascadeTitle() const { return message("aiSettingsCascadeTitle"); }
    QString aiSettingsCollapse() const { return message("aiSettingsCollapse"); }
    QString aiSettingsConnected() const { return message("aiSettingsConnected"); }
    // Neither this nor aiSettingsConnected() takes a reason or a model name. Whatever the provider
    // answered has to be shown in a text of its own beside it, or be added as an argument here and
    // in the catalogues.
    QString aiSettingsConnectionFailed() const { return message("aiSettingsConnectionFailed"); }
    QString aiSettingsDefault() const { return message("aiSettingsDefault"); }
    QString aiSettingsExpand() const { return message("aiSettingsExpand"); }
    QString aiSettingsFree() const { return message("aiSettingsFree"); }
    QString aiSettingsKeyStored() const { return message("aiSettingsKeyStored"); }
    QString aiSettingsModel() const { return message("aiSettingsModel"); }
    QString aiSettingsNotSetUp() const { return message("aiSettingsNotSetUp"); }
    QString aiSettingsRunsLocally() const { return message("aiSettingsRunsLocally"); }
    QString aiSettingsSave() const { return message("aiSettingsSave"); }
    QString aiSettingsSecurityNote() const { return message("aiSettingsSecurityNote"); }
    QString aiSettingsSubtitle() const { return message("aiSettingsSubtitle"); }
    QString aiSettingsTestConnection() const { return message("aiSettingsTestConnection"); }
    QString aiSettingsTitle() const { return message("aiSettingsTitle"); }
    QString aiSettingsUseByDefault() const { return message("aiSettingsUseByDefault"); }
    // The chat's empty view, conversation pane and dictation
    QString chatEmptyTitle() const { return message("chatEmptyTitle"); }
    QString chatDictate() const { return message("chatDictate"); }
    QString chatStopDictating() const { return message("chatStopDictating"); }
    // Three texts start alike: this one, chatStopDictating() above it and chatStopped() in the
    // earlier chat group. None takes an argument, so a mix-up compiles; the first two are commands
    // by their form and the last is the mark left on an answer.
    QString chatStop() const { return message("chatStop"); }
    QString chatDictationUnavailable() const { return message("chatDictationUnavailable"); }
    QString chatNoConversations() const { return message("chatNoConversations"); }
    QString chatNoConversationsMessage() const { return message("chatNoConversationsMessage"); }
    // Orders: the order screen and the orders list.
    QString orderBlockProduction() const { return message("orderBlockProduction"); }
    QString orderBlockDeliveries() const { return message("orderBlockDeliveries"); }
    QString orderProductionEmptyTitle() const { return message("orderProductionEmptyTitle"); }
    QString orderProductionEmptyMessage() const { return message("orderProductionEmptyMessage"); }
    // The production and delivery blocks of an order each have an empty title and an empty
    // message. Title and message are separate calls, so take both from the same block, or the
    // heading speaks of one thing and the sentence of another.
    QString orderDeliveriesEmptyTitle() const { return message("orderDeliveriesEmptyTitle"); }
    QString orderDeliveriesEmptyMessage() const { return message("orderDeliveriesEmptyMessage"); }
    QString orderDateOn(const QString &date) const
    {
        return message("orderDateOn", {{"date", date}});
    }
    QString orderDeliveryOn(const QString &date) const
    {
        return message("orderDeliveryOn", {{"date", date}});
    }
    QString orderDeliveredShare(const QString &share) const
    {
        // The share is finished text, so the percent sign belongs either to the argument or to the
        // pattern, never to both. Passing "40%" to an entry that writes its own sign would show
        // "40%%". Check the entry before changing how a caller formats the share.
        return message("orderDeliveredShare", {{"share", share}});
    }
    QString ordersTitle() const { return message("ordersTitle"); }
    QString ordersSelectTitle() const { return message("ordersSelectTitle"); }
    QString ordersSelectMessage() const { return message("ordersSelectMessage"); }
    QString ordersEmptyTitle() const { return message("ordersEmptyTitle"); }
    QString ordersEmptySearch(const QString &search) const
    {
        // As with the leads, a search without a match, an emptying filter and a truly empty list
        // have their own texts. The search words are shown as typed, so trim them before the call
        // if the list was searched with trimmed words.
        return message("ordersEmptySearch", {{"search", search}});
    }
    QString ordersEmptyFiltered() const { return message("ordersEmptyFiltered"); }
    QString ordersEmptyMessage() const { return message("ordersEmptyMessage"); }
    // Items and prices: the catalogue screen and its dialogs.
    QString itemsTitle() const { return message("itemsTitle"); }
    QString itemsSubtitle() const { return message("itemsSubtitle"); }
    QString itemsAddItem() const { return message("itemsAddItem"); }
    QString itemsRefresh() const { return message("itemsRefresh"); }
    QString itemsSearchHint() const { return message("itemsSearchHint"); }
    QString itemsClearSearch() const { return message("itemsClearSearch"); }
    QString itemsEmptyTitle() const { return message("itemsEmptyTitle"); }
    QString itemsEmptyMessage() const { return message("itemsEmptyMessage"); }
    QString itemsPrice() const { return message("itemsPrice"); }
    // A fixed text that takes no amount, so it can stand where there is no figure to show. That
    // keeps an item without a price apart from one whose price is 0.
    QString itemsPriceOnRequest() const { return message("itemsPriceOnRequest"); }
    QString itemsChangePrice() const { return message("itemsChangePrice"); }
    QString itemsNewItem() const { return message("itemsNewItem"); }
    QString itemsClose() const { return message("itemsClose"); }
    QString itemsItemName() const { return message("itemsItemName"); }
    QString itemsItemNameHint() const { return message("itemsItemNameHint"); }
    // The field messages of this dialog are tied to single fields: this one to the name,
    // itemsUnitRequired() to the unit and itemsEnterPrice() to the price. None takes a field name,
    // so the check has to know the field before it picks the text.
    QString itemsEnterItemName() const { return message("itemsEnterItemName"); }
    QString itemsUnit() const { return message("itemsUnit"); }
    QString itemsSelectUnit() const { return message("itemsSelectUnit"); }
    QString itemsUnitRequired() const { return message("itemsUnitRequired"); }
    QString itemsLoadingUnits() const { return message("itemsLoadingUnits"); }
    // The units have a waiting and a failure text apart from those of the item list. A failure to
    // read them concerns one field of the dialog, and the text should be shown there and not in
    // place of the list.
    QString itemsUnitsFailed() const { return message("itemsUnitsFailed"); }
    QString itemsCode() const { return message("itemsCode"); }
    QString itemsDescription() const { return message("itemsDescription"); }
    QString itemsDescriptionHint() const { return message("itemsDescriptionHint"); }
    QString itemsSalePrice() const { return message("itemsSalePrice"); }
    QString itemsItemAdded() const { return message("itemsItemAdded"); }
    QString itemsEnterPrice() const { return message("itemsEnterPrice"); }
    QString itemsCancel() const { return message("itemsCancel"); }
    QString itemsSetPrice() const { return message("itemsSetPrice"); }
    QString itemsPriceUpdated() const { return message("itemsPriceUpdated"); }
    // Company details: the requisites form.
    QString companyDetailsTitle() const { return message("companyDetailsTitle"); }
    QString companyDetailsSubtitle() const { return message("companyDetailsSubtitle"); }
    QString companyDetailsRefresh() const { return message("companyDetailsRefresh"); }
    QString companyDetailsNote() const { return message("companyDetailsNote"); }
    QString companyDetailsGeneral() const { return message("companyDetailsGeneral"); }
    QString companyDetailsName() const { return message("companyDetailsName"); }
    // This group has two kinds of side text, with the suffixes Help and Hint. Only the name and
    // the IBAN have both; the other fields have a hint alone. Choose by suffix with care, as both
    // are plain strings without arguments.
    QString companyDetailsNameHelp() const { return message("companyDetailsNameHelp"); }
    QString companyDetailsNameHint() const { return message("companyDetailsNameHint"); }
    QString companyDetailsBin() const { return message("companyDetailsBin"); }
    QString companyDetailsBinHint() const { return message("companyDetailsBinHint"); }
    QString companyDetailsContacts() const { return message("companyDetailsContacts"); }
    QString companyDetailsCity() const { return message("companyDetailsCity"); }
    QString companyDetailsCityHint() const { return message("companyDetailsCityHint"); }
    QString companyDetailsAddress() const { return message("companyDetailsAddress"); }
    QString companyDetailsAddressHint() const { return message("companyDetailsAddressHint"); }
    QString companyDetailsPhone() const { return message("companyDetailsPhone"); }
    QString companyDetailsPhoneHint() const { return message("companyDetailsPhoneHint"); }
    QString companyDetailsEmail() const { return message("companyDetailsEmail"); }
    QString companyDetailsEmailHint() const { return message("companyDetailsEmailHint"); }
    QString companyDetailsWebsite() const { return message("companyDetailsWebsite"); }
    QString companyDetailsWebsiteHint() const { return message("companyDetailsWebsiteHint"); }
    QString companyDetailsBank() const { return message("companyDetailsBank"); }
    QString companyDetailsBankName() const { return message("companyDetailsBankName"); }
    QString companyDetailsBankNameHint() const { return message("companyDetailsBankNameHint"); }
    QString companyDetailsIban() const { return message("companyDetailsIban"); }
    QString companyDetailsIbanHelp() const { return message("companyDetailsIbanHelp"); }
    QString companyDetailsIbanHint() const { return message("companyDetailsIbanHint"); }
    QString companyDetailsBic() const { return message("companyDetailsBic"); }
    QString companyDetailsBicHint() const { return message("companyDetailsBicHint"); }
    QString companyDetailsSave() const { return message("companyDetailsSave"); }
    // Refusals exist for four fields only: BIN, email, IBAN and BIC. A check added for another
    // field, such as the phone, needs its own accessor and entries first, as there is no general
    // refusal in this group to fall back on.
    QString companyDetailsBinInvalid() const { return message("companyDetailsBinInvalid"); }
    QString companyDetailsEmailInvalid() const { return message("companyDetailsEmailInvalid"); }
    QString companyDetailsIbanInvalid() const { return message("companyDetailsIbanInvalid"); }
    QString companyDetailsBicInvalid() const { return message("companyDetailsBicInvalid"); }
    QString companyDetailsSaved() const { return message("companyDetailsSaved"); }
    QString companyDetailsOwnerOnly() const { return message("companyDetailsOwnerOnly"); }
    QString companyDetailsNotCleared(const QString &fields) const
    {
        // The fields come as one ready string, so the caller joins the labels itself, for instance
        // the results of companyDetailsPhone() and companyDetailsCity() with a comma between them.
        // Take the labels from this same object so that the list and the sentence are in one
        // language.
        return message("companyDetailsNotCleared", {{"fields", fields}});
    }
    // Integrations: the TrustMe and Kaspi Pay settings and their write-only keys.
    QString integrationTitle() const { return message("integrationTitle"); }
    QString integrationSubtitle() const { return message("integrationSubtitle"); }
    QString integrationSecurityNote() const { return message("integrationSecurityNote"); }
    QString integrationTrustMeSwitch() const { return message("integrationTrustMeSwitch"); }
    QString integrationKaspiSwitch() const { return message("integrationKaspiSwitch"); }
    QString integrationEnable() const { return message("integrationEnable"); }
    QString integrationOrganizationBin() const { return message("integrationOrganizationBin"); }
    QString integrationOrganizationBinHint() const
    {
        return message("integrationOrganizationBinHint");
    }
    QString integrationMerchantId() const { return message("integrationMerchantId"); }
    QString integrationMerchantIdHint() const { return message("integrationMerchantIdHint"); }
    QString integrationSave() const { return message("integrationSave"); }
    QString integrationSettingsSaved() const { return message("integrationSettingsSaved"); }
    QString integrationApiToken() const { return message("integrationApiToken"); }
    QString integrationApiTokenHint() const { return message("integrationApiTokenHint"); }
    QString integrationApiKey() const { return message("integrationApiKey"); }
    QString integrationApiKeyHint() const { return message("integrationApiKeyHint"); }
    QString integrationWebhookSecret() const { return message("integrationWebhookSecret"); }
    QString integrationWebhookSecretHint() const { return message("integrationWebhookSecretHint"); }
    QString integrationConfigured() const { return message("integrationConfigured"); }
    // Only two states are worded, set up or not, and neither carries any part of the key. Nothing
    // in this group takes a key as an argument, and new texts should keep to that, since a
    // formatted text may end up in a log or a screenshot.
    QString integrationNotConfigured() const { return message("integrationNotConfigured"); }
    QString integrationDelete() const { return message("integrationDelete"); }
    QString integrationShowKey() const { return message("integrationShowKey"); }
    QString integrationHideKey() const { return message("integrationHideKey"); }
    QString integrationLastStatusLabel(const QString &status) const
    {
        // The status, error and time of the last check are three separate lines. An empty value
        // does not suppress its line: the label would still be printed with nothing after it, so
        // the caller skips the call for a value it does not have.
        return message("integrationLastStatusLabel", {{"status", status}});
    }
    QString integrationLastErrorLabel(const QString &error) const
    {
        return message("integrationLastErrorLabel", {{"error", error}});
    }
    QString integrationLastCheckedLabel(const QString &checked) const
    {
        return message("integrationLastCheckedLabel", {{"checked", checked}});
    }
    QString integrationClearDialogTitle() const { return message("integrationClearDialogTitle"); }
    QString integrationClearDialogMessage(const QString &label, const QString &provider) const
    {
        // Two strings of the same type: first the label of the key, then the provider. Swapped
        // they still compile and give a question that names the wrong thing in each place, which
        // matters here because the question precedes a deletion.
        return message("integrationClearDialogMessage", {{"label", label}, {"provider", provider}});
    }
    QString integrationKeyDeleted() const { return message("integrationKeyDeleted"); }
    // The digital administrator's capture statistics.
    QString adminStatsTitle() const { return message("adminStatsTitle"); }
    QString adminStatsSubtitle() const { return message("adminStatsSubtitle"); }
    QString adminStatsRetry() const { return message("adminStatsRetry"); }
    // The period names carry no number of days. Where a text needs the length, as
    // adminStatsZeroStaleHeroText() does, the caller passes it separately, so label and number
    // have to be chosen from the same setting.
    QString adminStatsWeek() const { return message("adminStatsWeek"); }
    QString adminStatsMonth() const { return message("adminStatsMonth"); }
    QString adminStatsThreeMonths() const { return message("adminStatsThreeMonths"); }
    QString adminStatsPeriod() const { return message("adminStatsPeriod"); }
    QString adminStatsEmptyTitle() const { return message("adminStatsEmptyTitle"); }
    QString adminStatsEmptyMessage() const { return message("adminStatsEmptyMessage"); }
    QString adminStatsMyWork() const { return message("adminStatsMyWork"); }
    QString adminStatsStaleLabel() const { return message("adminStatsStaleLabel"); }
    QString adminStatsGreatResult() const { return message("adminStatsGreatResult"); }
    QString adminStatsStaleHeroText(qint64 count) const
    {
        return message("adminStatsStaleHeroText", {{"count", count}});
    }
    QString adminStatsZeroStaleHeroText(qint64 days) const
    {
        // Zero has a sentence of its own with a different argument: the days covered, not the
        // count. So the caller tests the count first: 3 stale gives adminStatsStaleHeroText(3),
        // while none over 30 days gives this text with 30. Both take a qint64, so handing the
        // count to the wrong one compiles.
        return message("adminStatsZeroStaleHeroText", {{"days", days}});
    }
    QString adminStatsAllHandedOver() const { return message("adminStatsAllHandedOver"); }
    QString adminStatsCaught() const { return message("adminStatsCaught"); }
    QString adminStatsHandedOver() const { return message("adminStatsHandedOver"); }
    QString adminStatsConverted() const { return message("adminStatsConverted"); }
    QString adminStatsDismissed() const { return message("adminStatsDismissed"); }
    QString adminStatsSummaryTitle() const { return message("adminStatsSummaryTitle"); }
    QString adminStatsSummaryText(qint64 caught, qint64 converted, qint64 stale) const
    {
        // Three counts of one type, told apart at the call only by their order: caught, converted,
        // stale. With 12 caught, 5 converted and 2 stale the call is (12, 5, 2). Handed over and
        // dismissed are not part of this sentence, so the numbers need not add up to the first.
        return message("adminStatsSummaryText",
                       {{"caught", caught}, {"converted", converted}, {"stale", stale}});
    }

    // The daily summary and its proactive events.
    QString todayTitle(const QString &date) const
    {
        // The day is part of the returned text, so a title built before midnight goes on naming
        // the old day until the caller asks again.
        return message("todayTitle", {{"date", date}});
    }
    QString todayOverdue() const { return message("todayOverdue"); }
    QString todayDueToday() const { return message("todayDueToday"); }
    QString todayDueThisWeek() const { return message("todayDueThisWeek"); }
    QString todayUnpaid() const { return message("todayUnpaid"); }
    QString todayMaterialShortage() const { return message("todayMaterialShortage"); }
    QString todayInstallationToday() const { return message("todayInstallationToday"); }
    QString todayRequiresDecision() const { return message("todayRequiresDecision"); }
    QString todayAllClearTitle() const { return message("todayAllClearTitle"); }
    QString todayAllClearMessage() const { return message("todayAllClearMessage"); }
    QString todayUnitOrders(qint64 count) const
    {
        // The count chooses the form of the noun, and whether the digits appear as well is up to
        // the entry. Read the entry before placing a figure beside this text, or a 5 may be shown
        // twice or not at all. The same holds for items and approvals below.
        return message("todayUnitOrders", {{"count", count}});
    }
    QString todayUnitItems(qint64 count) const
    {
        return message("todayUnitItems", {{"count", count}});
    }
    QString todayUnitApprovals(qint64 count) const
    {
        return message("todayUnitApprovals", {{"count", count}});
    }
    QString todayEventUrgent() const { return message("todayEventUrgent"); }
    // The middle of three levels of urgency, each a fixed word. The colour or order that goes with
    // a level is not part of the text, so the caller has to choose it by the same level it chose
    // the word by.
    QString todayEventAttention() const { return message("todayEventAttention"); }
    QString todayEventInfo() const { return message("todayEventInfo"); }
    QString todayEventDismiss() const { return message("todayEventDismiss"); }
    QString todayEventDismissed() const { return message("todayEventDismissed"); }
    QString todayEventsAllClearMessage() const { return message("todayEventsAllClearMessage"); }
    QString todayEventsMore(qint64 count) const
    {
        return message("todayEventsMore", {{"count", count}});
    }
    // Separate from todayEventsAllClearMessage(), because events that could not be read say
    // nothing about whether there are any. Showing the all-clear text after a failed read would
    // tell the user something that is not known.
    QString todayEventsUnavailable() const { return message("todayEventsUnavailable"); }

    // The global search.
    QString globalSearchTitle() const { return message("globalSearchTitle"); }
    QString globalSearchHint() const { return message("globalSearchHint"); }
    QString globalSearchStartTitle() const { return message("globalSearchStartTitle"); }
    QString globalSearchStartMessage() const { return message("globalSearchStartMessage"); }
    QString globalSearchNothingFound() const { return message("globalSearchNothingFound"); }
    QString globalSearchNothingFoundMessage(const QString &query) const
    {
        // The query goes into the sentence as typed and can be long. The pattern cannot shorten
        // it, so a caller with little room has to shorten it before the call.
        return message("globalSearchNothingFoundMessage", {{"query", query}});
    }
    QString globalSearchOrders(qint64 count) const
    {
        // The found counts are headed by area, with one accessor for each of orders, work orders
        // and stock. Each count selects its own plural form, which is why the area is not passed
        // to a single shared text.
        return message("globalSearchOrders", {{"count", count}});
    }
    QString globalSearchWorkOrders(qint64 count) const
    {
        return message("globalSearchWorkOrders", {{"count", count}});
    }
    QString globalSearchStock(qint64 count) const
    {
        return message("globalSearchStock", {{"count", count}});
    }
    QString globalSearchFailedToLoad(const QString &area) const
    {
        // One sentence serves the three areas and takes the area's name from the accessors below.
        // An inserted word keeps its form whatever the sentence around it, so in a language with
        // cases the three names and this pattern have to be worded together.
        return message("globalSearchFailedToLoad", {{"area", area}});
    }
    QString globalSearchAreaOrders() const { return message("globalSearchAreaOrders"); }
    QString globalSearchAreaWorkOrders() const { return message("globalSearchAreaWorkOrders"); }
    QString globalSearchAreaStock() const { return message("globalSearchAreaStock"); }
    // Chat: context cards and the confirmation card.
    QString chatCardAttention() const { return message("chatCardAttention"); }
    QString chatCardDeals() const { return message("chatCardDeals"); }
    QString chatCardTasks() const { return message("chatCardTasks"); }
    QString chatCardProduction() const { return message("chatCardProduction"); }
    QString chatCardOpen() const { return message("chatCardOpen"); }
    QString chatConfirmTitle() const { return message("chatConfirmTitle"); }
    QString chatConfirmNote() const { return message("chatConfirmNote"); }
    QString chatConfirmReject() const { return message("chatConfirmReject"); }
    QString chatConfirmApprove() const { return message("chatConfirmApprove"); }
    // Sales lists: deals, customers, quotes and the sales hub.
    QString dealsEmptyTitle() const { return message("dealsEmptyTitle"); }
    QString dealsEmptyMessage() const { return message("dealsEmptyMessage"); }
    QString dealsNextStep() const { return message("dealsNextStep"); }
    QString dealsExpectedClose() const { return message("dealsExpectedClose"); }
    QString dealsProbability() const { return message("dealsProbability"); }
    QString dealsCommercial() const { return message("dealsCommercial"); }
    QString dealsValue() const { return message("dealsValue"); }
    QString dealsConvertedFromLead() const { return message("dealsConvertedFromLead"); }
    QString customersEmptyTitle() const { return message("customersEmptyTitle"); }
    QString customersEmptyMessage() const { return message("customersEmptyMessage"); }
    QString customersEmployees() const { return message("customersEmployees"); }
    QString customersAnnualRevenue() const { return message("customersAnnualRevenue"); }
    QString customersDeals() const { return message("customersDeals"); }
    QString customersDealsLoading() const { return message("customersDealsLoading"); }
    QString customersDealsFailed() const { return message("customersDealsFailed"); }
    QString quotesEmptyTitle() const { return message("quotesEmptyTitle"); }
    QString quotesEmptyMessage() const { return message("quotesEmptyMessage"); }
    // Expired has two entries for quotes: this one and quotesStatusExpired() below. One speaks of
    // the validity date and the other belongs to the list of statuses, so a quote can call for
    // either, and an edit to one leaves the other as it was.
    QString quotesExpired() const { return message("quotesExpired"); }
    QString quotesExpiresSoon() const { return message("quotesExpiresSoon"); }
    QString quotesValidTill() const { return message("quotesValidTill"); }
    QString quotesValidity(const QString &state, const QString &date) const
    {
        // Joins two finished texts, the words for the state and a formatted date. quotesExpired(),
        // quotesExpiresSoon() and quotesValidTill() take no date themselves, so a date can be
        // joined to such words only here. Make both parts in the language of this object.
        return message("quotesValidity", {{"state", state}, {"date", date}});
    }
    QString quotesStatusDraft() const { return message("quotesStatusDraft"); }
    QString quotesStatusOpen() const { return message("quotesStatusOpen"); }
    QString quotesStatusReplied() const { return message("quotesStatusReplied"); }
    QString quotesStatusPartiallyOrdered() const { return message("quotesStatusPartiallyOrdered"); }
    QString quotesStatusOrdered() const { return message("quotesStatusOrdered"); }
    QString quotesStatusLost() const { return message("quotesStatusLost"); }
    QString quotesStatusCancelled() const { return message("quotesStatusCancelled"); }
    QString quotesStatusExpired() const { return message("quotesStatusExpired"); }
    QString salesTitle() const { return message("salesTitle"); }
    QString salesTabDeals() const { return message("salesTabDeals"); }
    QString salesTabLeads() const { return message("salesTabLeads"); }
    QString salesTabCustomers() const { return message("salesTabCustomers"); }
    // The four tabs are separate members with fixed texts. Their order and the page behind each
    // are set where the tabs are built, so a new tab needs a text here and a matching change
    // there.
    QString salesTabQuotes() const { return message("salesTabQuotes"); }
    // The assistant memory screen: what TAVRIK knows and its dialogs.
    QString memoryTitle() const { return message("memoryTitle"); }
    QString memorySubtitle() const { return message("memorySubtitle"); }
    QString memoryEmptyTitle() const { return message("memoryEmptyTitle"); }
    QString memoryEmptyMessage() const { return message("memoryEmptyMessage"); }
    QString memoryAboutCompany() const { return message("memoryAboutCompany"); }
    QString memoryAboutMe() const { return message("memoryAboutMe"); }
    // An empty half of the memory has its own text, one for the company and one for the user,
    // while memoryEmptyTitle() and memoryEmptyMessage() speak for the whole. If only one half is
    // empty, the general pair would be untrue.
    QString memoryNoCompanyFacts() const { return message("memoryNoCompanyFacts"); }
    QString memoryNoUserFacts() const { return message("memoryNoUserFacts"); }
    QString memoryConfirmed() const { return message("memoryConfirmed"); }
    // The counterpart of memoryConfirmed(): a fact was either confirmed or inferred by the system.
    // After memoryConfirm() has been carried out the caller must ask for the other label itself,
    // as the text does not follow the fact.
    QString memorySystemInferred() const { return message("memorySystemInferred"); }
    QString memoryConfirm() const { return message("memoryConfirm"); }
    QString memoryView() const { return message("memoryView"); }
    QString memoryEdit() const { return message("memoryEdit"); }
    QString memoryDelete() const { return message("memoryDelete"); }
    QString memorySource(const QString &source) const
    {
        // The source is shown in the words it is passed in. A code would appear as a code, so turn
        // it into readable text before the call.
        return message("memorySource", {{"source", source}});
    }
    QString memoryClose() const { return message("memoryClose"); }
    QString memoryEditTitle() const { return message("memoryEditTitle"); }
    QString memoryFactHint() const { return message("memoryFactHint"); }
    QString memoryCancel() const { return message("memoryCancel"); }
    QString memorySave() const { return message("memorySave"); }
    QString memoryDeleteTitle() const { return message("memoryDeleteTitle"); }
    QString memoryDeleteMessage() const { return message("memoryDeleteMessage"); }
    // The fact a deletion asks about, quoted as the language quotes.
    QString memoryDeleteWhich(const QString &fact) const
    {
        // The quotation marks are the catalogue's, since they differ between languages. Pass the
        // bare fact: marks added by the caller would come on top and appear twice.
        return message("memoryDeleteWhich", {{"fact", fact}});
    }
    QString memoryFactConfirmed() const { return message("memoryFactConfirmed"); }
    QString memoryFactUpdated() const { return message("memoryFactUpdated"); }
    QString memoryFactDeleted() const { return message("memoryFactDeleted"); }
    QString memoryRefresh() const { return message("memoryRefresh"); }

    // The AI settings' prompt breakdown, token usage and assistant quality check.
    QString aiUsagePartInstruction() const { return message("aiUsagePartInstruction"); }
    QString aiUsagePartTools() const { return message("aiUsagePartTools"); }
    QString aiUsagePartCompanyMemory() const { return message("aiUsagePartCompanyMemory"); }
    QString aiUsagePartUserMemory() const { return message("aiUsagePartUserMemory"); }
    QString aiUsagePartConversation() const { return message("aiUsagePartConversation"); }
    QString aiUsagePartOrderData() const { return message("aiUsagePartOrderData"); }
    // The text for a part that is none of the six named above. A caller that meets an unknown kind
    // of part can use it, so the part stays visible in the breakdown.
    QString aiUsagePartOther() const { return message("aiUsagePartOther"); }
    QString aiUsageLastPrompt() const { return message("aiUsageLastPrompt"); }
    QString aiUsageTokens(const QString &count) const
    {
        // The count is text here, unlike most counted texts of the class, so grouping is the
        // caller's choice: "12 400" appears exactly so. The pattern cannot choose a plural form by
        // it, and the wording has to fit any number.
        return message("aiUsageTokens", {{"count", count}});
    }
    QString aiUsageHeaviest() const { return message("aiUsageHeaviest"); }
    QString aiUsageNoPrompts() const { return message("aiUsageNoPrompts"); }
    QString aiUsageNoPromptsHint() const { return message("aiUsageNoPromptsHint"); }
    QString aiUsageWeekly() const { return message("aiUsageWeekly"); }
    QString aiUsageTotalTurns() const { return message("aiUsageTotalTurns"); }
    QString aiUsagePrimaryModel() const { return message("aiUsagePrimaryModel"); }
    QString aiUsageReserve() const { return message("aiUsageReserve"); }
    QString aiUsageAverageDuration() const { return message("aiUsageAverageDuration"); }
    QString aiUsageRate(const QString &count, const QString &rate) const
    {
        // Both values are finished texts. As with orderDeliveredShare(), a percent sign must come
        // either from the rate or from the entry. The count stands first in the call, but the
        // entry may place it second.
        return message("aiUsageRate", {{"count", count}, {"rate", rate}});
    }
    QString aiUsageSeconds(const QString &value) const
    {
        // The caller rounds before the call and also sets the decimal sign: an average of 1400
        // milliseconds has to be turned into "1.4" or "1,4" there. The entry supplies only the
        // unit.
        return message("aiUsageSeconds", {{"value", value}});
    }
    QString aiUsageTryAgain() const { return message("aiUsageTryAgain"); }
    QString aiCheckTitle() const { return message("aiCheckTitle"); }
    QString aiCheckRun() const { return message("aiCheckRun"); }
    QString aiCheckRunning() const { return message("aiCheckRunning"); }
    QString aiCheckNotRunTitle() const { return message("aiCheckNotRunTitle"); }
    QString aiCheckNotRunText() const { return message("aiCheckNotRunText"); }
    QString aiCheckTimedOut() const { return message("aiCheckTimedOut"); }
    QString aiCheckPassed(const QString &passed, const QString &total) const
    {
        // Passed comes first and the total second, both as text, so 18 of 20 is
        // aiCheckPassed("18", "20"). Swapped they would claim more checks passed than were run,
        // and the compiler would not notice.
        return message("aiCheckPassed", {{"passed", passed}, {"total", total}});
    }
    QString aiCheckLastRun(const QString &time) const
    {
        return message("aiCheckLastRun", {{"time", time}});
    }
    QString aiCheckTryAgain() const { return message("aiCheckTryAgain"); }
    QString aiCheckSomethingWrong() const { return message("aiCheckSomethingWrong"); }
    // Order sections: design and installation.
    QString orderSectionOverdue() const { return message("orderSectionOverdue"); }
    QString orderSectionSelectDate() const { return message("orderSectionSelectDate"); }
    // The texts with the prefix orderSection belong neither to the design nor to the installation
    // section by name, so either can use them. Rewording one of them may therefore show in both
    // places.
    QString orderSectionCancel() const { return message("orderSectionCancel"); }
    QString orderSectionChoosePerson() const { return message("orderSectionChoosePerson"); }
    QString orderDesignTitle() const { return message("orderDesignTitle"); }
    // The design section has three states: not assigned, in progress and accepted. Each is a fixed
    // text, and the caller works out which one applies from the order's data.
    QString orderDesignNotAssigned() const { return message("orderDesignNotAssigned"); }
    QString orderDesignInProgress() const { return message("orderDesignInProgress"); }
    QString orderDesignAccepted() const { return message("orderDesignAccepted"); }
    QString orderDesignIntro() const { return message("orderDesignIntro"); }
    QString orderDesignAssign() const { return message("orderDesignAssign"); }
    QString orderDesignDesigner() const { return message("orderDesignDesigner"); }
    QString orderDesignDueDate() const { return message("orderDesignDueDate"); }
    QString orderDesignSpecifyDueDate() const { return message("orderDesignSpecifyDueDate"); }
    QString orderDesignAttachedFiles() const { return message("orderDesignAttachedFiles"); }
    QString orderDesignAttach() const { return message("orderDesignAttach"); }
    QString orderDesignDrawingExpected() const { return message("orderDesignDrawingExpected"); }
    QString orderDesignAccept() const { return message("orderDesignAccept"); }
    QString orderDesignAcceptedNote() const { return message("orderDesignAcceptedNote"); }
    QString orderDesignBazis() const { return message("orderDesignBazis"); }
    QString orderDesignAttachTitle() const { return message("orderDesignAttachTitle"); }
    QString orderDesignFileName() const { return message("orderDesignFileName"); }
    QString orderDesignFileNameHint() const { return message("orderDesignFileNameHint"); }
    // Three texts begin alike: orderDesignAttach(), orderDesignAttachTitle() and this one. They
    // are separate entries without arguments, so the compiler cannot tell a button's label from a
    // dialog's title, and each use has to be checked by eye.
    QString orderDesignAttachFile() const { return message("orderDesignAttachFile"); }
    QString orderInstallationTitle() const { return message("orderInstallationTitle"); }
    QString orderInstallationNotScheduled() const
    {
        return message("orderInstallationNotScheduled");
    }
    // The installation's states mirror the design's but have words of their own: not scheduled,
    // scheduled, completed. orderInstallationShipFirst() stands outside that row and speaks of
    // shipping, not of a state of the installation.
    QString orderInstallationScheduled() const { return message("orderInstallationScheduled"); }
    QString orderInstallationCompleted() const { return message("orderInstallationCompleted"); }
    QString orderInstallationShipFirst() const { return message("orderInstallationShipFirst"); }
    QString orderInstallationIntro() const { return message("orderInstallationIntro"); }
    QString orderInstallationSchedule() const { return message("orderInstallationSchedule"); }
    QString orderInstallationInstaller() const { return message("orderInstallationInstaller"); }
    QString orderInstallationDate() const { return message("orderInstallationDate"); }
    QString orderInstallationSpecifyDate() const { return message("orderInstallationSpecifyDate"); }
    QString orderInstallationComplete() const { return message("orderInstallationComplete"); }
    QString orderInstallationCompletedNote() const
    {
        return message("orderInstallationCompletedNote");
    }
    QString orderInstallationCrewNotes() const { return message("orderInstallationCrewNotes"); }
    QString orderInstallationCompleteTitle() const
    {
        return message("orderInstallationCompleteTitle");
    }
    QString orderInstallationNotesHint() const { return message("orderInstallationNotesHint"); }
    // Hardware and materials catalogues: the screens, their cards and the material sheet.
    QString hardwareTitle() const { return message("hardwareTitle"); }
    QString hardwareSubtitle() const { return message("hardwareSubtitle"); }
    QString hardwareRefresh() const { return message("hardwareRefresh"); }
    QString hardwareSearchHint() const { return message("hardwareSearchHint"); }
    QString hardwareAllTypes() const { return message("hardwareAllTypes"); }
    // The five kinds of hardware appear twice: here in the plural, and below with the prefix
    // hardwareKind in the singular. A new kind needs both forms, since a plural cannot be derived
    // from the singular in code for three languages.
    QString hardwareHinges() const { return message("hardwareHinges"); }
    QString hardwareRunners() const { return message("hardwareRunners"); }
    QString hardwareHandles() const { return message("hardwareHandles"); }
    QString hardwareLegs() const { return message("hardwareLegs"); }
    QString hardwareShelfSupports() const { return message("hardwareShelfSupports"); }
    QString hardwareAnyOverlay() const { return message("hardwareAnyOverlay"); }
    // An empty catalogue and one emptied by a filter each have a title and a message. Choose the
    // pair by whether any filter or search is set, and take both texts from the same pair so that
    // heading and advice agree.
    QString hardwareEmptyFilteredTitle() const { return message("hardwareEmptyFilteredTitle"); }
    QString hardwareEmptyFilteredMessage() const { return message("hardwareEmptyFilteredMessage"); }
    QString hardwareEmptyTitle() const { return message("hardwareEmptyTitle"); }
    QString hardwareEmptyMessage() const { return message("hardwareEmptyMessage"); }
    QString hardwareKindHinge() const { return message("hardwareKindHinge"); }
    QString hardwareKindRunner() const { return message("hardwareKindRunner"); }
    QString hardwareKindHandle() const { return message("hardwareKindHandle"); }
    QString hardwareKindLeg() const { return message("hardwareKindLeg"); }
    QString hardwareKindShelfSupport() const { return message("hardwareKindShelfSupport"); }
    // Each of the three overlays also has an explanation with the same stem below.
    // hardwareAnyOverlay() has none, as it names no overlay but the absence of a choice.
    QString hardwareOverlayFull() const { return message("hardwareOverlayFull"); }
    QString hardwareOverlayHalf() const { return message("hardwareOverlayHalf"); }
    QString hardwareOverlayInset() const { return message("hardwareOverlayInset"); }
    QString hardwareOverlayFullExplanation() const
    {
        return message("hardwareOverlayFullExplanation");
    }
    QString hardwareOverlayHalfExplanation() const
    {
        return message("hardwareOverlayHalfExplanation");
    }
    QString hardwareOverlayInsetExplanation() const
    {
        return message("hardwareOverlayInsetExplanation");
    }
    QString hardwareMountingAustrian() const { return message("hardwareMountingAustrian"); }
    QString hardwareMountingItalian() const { return message("hardwareMountingItalian"); }
    QString hardwareMountingGerman() const { return message("hardwareMountingGerman"); }
    QString hardwareMountingMini() const { return message("hardwareMountingMini"); }
    QString hardwareMillimetres(const QString &value) const
    {
        // The value is text so that the caller can keep a fraction and choose its sign: 0.4 in
        // English, 0,4 in Russian. materialsMillimetres() does the same under another key, so a
        // change in how the unit is written has to be made in both entries.
        return message("hardwareMillimetres", {{"value", value}});
    }
    QString hardwareLoad(const QString &value) const
    {
        return message("hardwareLoad", {{"value", value}});
    }
    QString hardwareHoleSpacing(const QString &value) const
    {
        return message("hardwareHoleSpacing", {{"value", value}});
    }
    QString hardwareCup(const QString &diameter) const
    {
        // For a cup whose depth is not known. Passing an empty depth to hardwareCupWithDepth()
        // would leave the words around it standing with nothing between them, so the caller
        // branches and uses this text in that case.
        return message("hardwareCup", {{"diameter", diameter}});
    }
    QString hardwareCupWithDepth(const QString &diameter, const QString &depth) const
    {
        // Diameter first, depth second, both as text: a cup 35 wide and 11.5 deep is
        // hardwareCupWithDepth("35", "11.5"). The quoted names keep each value at its place in the
        // sentence whatever order a translation uses.
        return message("hardwareCupWithDepth", {{"diameter", diameter}, {"depth", depth}});
    }
    QString hardwareSoftClose() const { return message("hardwareSoftClose"); }
    QString hardwareNoSoftClose() const { return message("hardwareNoSoftClose"); }
    QString materialsTitle() const { return message("materialsTitle"); }
    QString materialsSubtitle() const { return message("materialsSubtitle"); }
    QString materialsAdd() const { return message("materialsAdd"); }
    QString materialsRefresh() const { return message("materialsRefresh"); }
    QString materialsSearchHint() const { return message("materialsSearchHint"); }
    QString materialsAll() const { return message("materialsAll"); }
    QString materialsBoards() const { return message("materialsBoards"); }
    QString materialsEdges() const { return message("materialsEdges"); }
    // Boards, edges and offcuts have plural names here, but only the first two also have a
    // singular further down, materialsBoard() and materialsEdge(). A label for a single offcut
    // would need a new entry.
    QString materialsOffcuts() const { return message("materialsOffcuts"); }
    QString materialsColorWhite() const { return message("materialsColorWhite"); }
    QString materialsColorWood() const { return message("materialsColorWood"); }
    QString materialsColorGrey() const { return message("materialsColorGrey"); }
    QString materialsColorBlack() const { return message("materialsColorBlack"); }
    QString materialsEmptyFilteredTitle() const { return message("materialsEmptyFilteredTitle"); }
    QString materialsEmptyFilteredMessage() const
    {
        return message("materialsEmptyFilteredMessage");
    }
    QString materialsEmptyTitle() const { return message("materialsEmptyTitle"); }
    QString materialsEmptyMessage() const { return message("materialsEmptyMessage"); }
    QString materialsAdded() const { return message("materialsAdded"); }
    QString materialsBoard() const { return message("materialsBoard"); }
    QString materialsEdge() const { return message("materialsEdge"); }
    QString materialsMillimetres(const QString &value) const
    {
        return message("materialsMillimetres", {{"value", value}});
    }
    QString materialsSheetDimensions(const QString &width, const QString &height) const
    {
        // Width first, height second, as in the order of materialCreateSheetWidth() and
        // materialCreateSheetHeight(). Both are text, so a swapped pair compiles and describes a
        // sheet turned on its side.
        return message("materialsSheetDimensions", {{"width", width}, {"height", height}});
    }
    QString materialsFitsThickness(const QString &value) const
    {
        return message("materialsFitsThickness", {{"value", value}});
    }
    QString materialsEdgeWidth(const QString &value) const
    {
        // An edge has two measures with a text each: the thickness it fits, in the accessor above,
        // and its own width here. They have the same signature and could carry similar figures, so
        // check at the call which measure is being passed.
        return message("materialsEdgeWidth", {{"value", value}});
    }
    QString materialCreateType() const { return message("materialCreateType"); }
    QString materialCreateName() const { return message("materialCreateName"); }
    QString materialCreateManufacturer() const { return message("materialCreateManufacturer"); }
    QString materialCreateDecorCode() const { return message("materialCreateDecorCode"); }
    QString materialCreateThickness() const { return message("materialCreateThickness"); }
    QString materialCreateSheetWidth() const { return message("materialCreateSheetWidth"); }
    QString materialCreateSheetHeight() const { return message("materialCreateSheetHeight"); }
    QString materialCreateFitsThickness() const { return message("materialCreateFitsThickness"); }
    QString materialCreateEdgeWidth() const { return message("materialCreateEdgeWidth"); }
    // One text for any required field of the sheet. It names no field, so it only makes sense
    // beside the field it refers to and not in a message for the whole form.
    QString materialCreateRequired() const { return message("materialCreateRequired"); }
    QString materialCreateCancel() const { return message("materialCreateCancel"); }
    QString materialCreateSave() const { return message("materialCreateSave"); }

    // Work orders, their operations and the completion dialog; the production list; the
    // workstations and their queues.
    QString productionSelectTitle() const { return message("productionSelectTitle"); }
    QString productionSelectMessage() const { return message("productionSelectMessage"); }
    QString productionEmptyTitle() const { return message("productionEmptyTitle"); }
    QString productionEmptySearch(const QString &search) const
    {
        // The same division as for leads and orders: no match for the search, nothing left by the
        // filter, nothing there at all. A change in how one list explains itself should be carried
        // over to the other two, as each has its own entries.
        return message("productionEmptySearch", {{"search", search}});
    }
    QString productionEmptyFiltered() const { return message("productionEmptyFiltered"); }
    QString productionEmptyMessage() const { return message("productionEmptyMessage"); }
    QString productionOverdue() const { return message("productionOverdue"); }
    QString workOrderOperations() const { return message("workOrderOperations"); }
    QString workOrderLinkedOrder() const { return message("workOrderLinkedOrder"); }
    QString workOrderPlannedFinish(const QString &date) const
    {
        return message("workOrderPlannedFinish", {{"date", date}});
    }
    QString workOrderActualFinish(const QString &date) const
    {
        // The planned and the actual finish are separate lines with the same argument. A work
        // order still running has no actual finish, and an empty date would leave a label with
        // nothing after it, so the caller leaves the line out.
        return message("workOrderActualFinish", {{"date", date}});
    }
    QString workOrderBom(const QString &value) const
    {
        // Several lines of the work order call their argument "value" whatever it holds: this one,
        // the two warehouses, the workstation and both quantities. The placeholder in the
        // catalogue has to be {value} for them, while the finish dates use {date} and the
        // operation number uses {number}.
        return message("workOrderBom", {{"value", value}});
    }
    QString workOrderWipWarehouse(const QString &value) const
    {
        return message("workOrderWipWarehouse", {{"value", value}});
    }
    QString workOrderFgWarehouse(const QString &value) const
    {
        return message("workOrderFgWarehouse", {{"value", value}});
    }
    QString workOrderNoOperationsTitle() const { return message("workOrderNoOperationsTitle"); }
    QString workOrderNoOperationsMessage() const { return message("workOrderNoOperationsMessage"); }
    QString workOrderOpNumber(const QString &number) const
    {
        // The number is text, so it is shown as given: "10" stays "10" and "010" keeps its zero. A
        // numeric argument would be formatted for the locale and lose it.
        return message("workOrderOpNumber", {{"number", number}});
    }
    QString workOrderWorkstation(const QString &value) const
    {
        return message("workOrderWorkstation", {{"value", value}});
    }
    QString workOrderCompletedQty(const QString &value) const
    {
        return message("workOrderCompletedQty", {{"value", value}});
    }
    QString workOrderScrapQty(const QString &value) const
    {
        return message("workOrderScrapQty", {{"value", value}});
    }
    QString workOrderPlannedMinutes(const QString &minutes) const
    {
        // The minutes are finished text, so rounding is done beforehand. The entry cannot choose
        // between the singular and the plural of minute by it, so an abbreviation or a neutral
        // wording fits best.
        return message("workOrderPlannedMinutes", {{"minutes", minutes}});
    }
    QString operationComplete() const { return message("operationComplete"); }
    QString operationCompleteTitle() const { return message("operationCompleteTitle"); }
    QString operationCompletedQuantity() const { return message("operationCompletedQuantity"); }
    QString operationScrapQuantity() const { return message("operationScrapQuantity"); }
    QString operationCancel() const { return message("operationCancel"); }
    QString operationCompleted(const QString &title) const
    {
        // The report after an operation was completed, and the only one of the similar names that
        // takes an argument; operationComplete(), operationCompleteTitle() and
        // operationCompletedQuantity() are fixed labels. The title passed is that of the
        // operation, not of the dialog.
        return message("operationCompleted", {{"title", title}});
    }
    QString operationAlreadyComplete() const { return message("operationAlreadyComplete"); }
    // Completing can also end without success, with two texts: the operation was already complete,
    // or it cannot be completed. Neither names the operation, so they should be shown where it is
    // clear which one is meant.
    QString operationCannotComplete() const { return message("operationCannotComplete"); }
    QString workstationsTitle() const { return message("workstationsTitle"); }
    QString workstationsPlaceholder() const { return message("workstationsPlaceholder"); }
    QString workstationsClose() const { return message("workstationsClose"); }
    QString workstationsEmptyTitle() const { return message("workstationsEmptyTitle"); }
    QString workstationsEmptyMessage() const { return message("workstationsEmptyMessage"); }
    QString workstationsRefresh() const { return message("workstationsRefresh"); }
    // A queue with nothing left and a list without workstations are different situations. This
    // pair is for the queue; workstationsEmptyTitle() and workstationsEmptyMessage() are for the
    // list. The prefixes differ by a single letter, so a slip compiles.
    QString workstationQueueDoneTitle() const { return message("workstationQueueDoneTitle"); }
    QString workstationQueueDoneMessage() const { return message("workstationQueueDoneMessage"); }
    QString workstationQtyLabel() const { return message("workstationQtyLabel"); }
    // A bare label without a placeholder, unlike workOrderPlannedFinish(), which takes its date.
    // The value stands in a separate widget or is appended by the caller, and the order of label
    // and value is then fixed in code and not in the catalogue.
    QString workstationDueOn() const { return message("workstationDueOn"); }
    QString workstationDuration() const { return message("workstationDuration"); }

    // The warehouses screen and its dialogs.
    QString warehousesTitle() const { return message("warehousesTitle"); }
    QString warehousesSubtitle() const { return message("warehousesSubtitle"); }
    QString warehousesNew() const { return message("warehousesNew"); }
    // WarehousesScreen reads its list again through one action that it exposes as retryAction().
    // The words for it come from here, so the label has to suit a repeat after a failure as well
    // as a plain refresh.
    QString warehousesRetry() const { return message("warehousesRetry"); }
    // Title and text of the tip that WarehousesScreen keeps above its state view. The tip does not
    // depend on the list, so both are visible while the list is loading or has failed and must not
    // speak of entries being shown.
    QString warehousesTipTitle() const { return message("warehousesTipTitle"); }
    QString warehousesTipText() const { return message("warehousesTipText"); }
    QString warehousesEmptyTitle() const { return message("warehousesEmptyTitle"); }
    QString warehousesEmptyMessage() const { return message("warehousesEmptyMessage"); }
    // The heading over the disabled warehouses. warehousesDisabled() is the separate mark for a
    // single one, and warehousesDisable() is the command, so three texts differ only in their
    // endings.
    QString warehousesDisabledSection() const { return message("warehousesDisabledSection"); }
    QString warehousesShippingDefault() const { return message("warehousesShippingDefault"); }
    QString warehousesDisabled() const { return message("warehousesDisabled"); }
    QString warehousesEnable() const { return message("warehousesEnable"); }
    // The command, while warehousesShippingDefault() is the mark on the warehouse that already has
    // the role. One warehouse would show the mark and the others the command, so the two never
    // replace each other on a language switch alone.
    QString warehousesSetShippingDefault() const { return message("warehousesSetShippingDefault"); }
    QString warehousesDisable() const { return message("warehousesDisable"); }
    QString warehousesSetShippingDefaultSuccess(const QString &name) const
    {
        // Needs the name after the write has finished. WarehousesScreen::runSetShippingDefault()
        // takes the entry by value, so its name is still at hand even if the list has been read
        // again meanwhile and the card it came from is gone.
        return message("warehousesSetShippingDefaultSuccess", {{"name", name}});
    }
    QString warehousesCreateDescription() const { return message("warehousesCreateDescription"); }
    QString warehousesNameLabel() const { return message("warehousesNameLabel"); }
    QString warehousesNameHint() const { return message("warehousesNameHint"); }
    QString warehousesNameRequired() const { return message("warehousesNameRequired"); }
    QString warehousesCancel() const { return message("warehousesCancel"); }
    QString warehousesCreateSuccess(const QString &name) const
    {
        // Takes the name only. The id, by which WarehousesScreen::focusCreated() finds the new
        // card, is not part of the text, and two warehouses with similar names would be told apart
        // only by what the user typed.
        return message("warehousesCreateSuccess", {{"name", name}});
    }
    // WarehousesScreen::openStateDialog() serves both directions with a single bool. Title,
    // message and success text exist once for disabling and once for enabling, and all three must
    // be chosen by that same flag. A mixed set would ask about one action and report another.
    QString warehousesDisableDialogTitle() const { return message("warehousesDisableDialogTitle"); }
    QString warehousesDisableDialogMessage(const QString &name) const
    {
        return message("warehousesDisableDialogMessage", {{"name", name}});
    }
    QString warehousesDisableSuccess(const QString &name) const
    {
        return message("warehousesDisableSuccess", {{"name", name}});
    }
    QString warehousesEnableDialogTitle() const { return message("warehousesEnableDialogTitle"); }
    QString warehousesEnableDialogMessage(const QString &name) const
    {
        return message("warehousesEnableDialogMessage", {{"name", name}});
    }
    QString warehousesEnableSuccess(const QString &name) const
    {
        return message("warehousesEnableSuccess", {{"name", name}});
    }
    QString warehousesClose() const { return message("warehousesClose"); }
    // Tasks: open tasks by due day, completion with undo.
    QString tasksTitle() const { return message("tasksTitle"); }
    QString tasksEmptyTitle() const { return message("tasksEmptyTitle"); }
    QString tasksEmptyMessage() const { return message("tasksEmptyMessage"); }
    QString tasksOverdue() const { return message("tasksOverdue"); }
    QString tasksToday() const { return message("tasksToday"); }
    // The headings follow the due day: overdue, today and later. There is none for a task without
    // a due day, so the caller has to place such a task under one of the three or give it a
    // heading of its own.
    QString tasksUpcoming() const { return message("tasksUpcoming"); }
    QString tasksComplete() const { return message("tasksComplete"); }
    QString tasksHighPriority() const { return message("tasksHighPriority"); }
    QString tasksProduction() const { return message("tasksProduction"); }
    QString tasksBlocked(const QString &assignee) const
    {
        return message("tasksBlocked", {{"assignee", assignee}});
    }
    QString tasksCompleted() const { return message("tasksCompleted"); }
    // The command that goes with tasksCompleted(). The two are separate texts for a notice and its
    // button; if the notice disappears, the way to take the completion back disappears with it.
    QString tasksUndo() const { return message("tasksUndo"); }
    QString tasksCompleteFailed(const QString &reason) const
    {
        // The one place in this class where the parameter and the quoted argument differ: the
        // parameter is called reason, but the catalogue entry has to write {message}. Renaming the
        // quoted word to match the parameter would break all three entries at once, and it would
        // show only when completing a task fails.
        return message("tasksCompleteFailed", {{"message", reason}});
    }
    // Messaging administration: the chat channels, the delivery log and the work instructions.
    QString channelsTitle() const { return message("channelsTitle"); }
    QString channelsSubtitle() const { return message("channelsSubtitle"); }
    QString channelsSecurityNote() const { return message("channelsSecurityNote"); }
    QString channelsBotToken() const { return message("channelsBotToken"); }
    QString channelsWebhookSecret() const { return message("channelsWebhookSecret"); }
    QString channelsWebhookUrl() const { return message("channelsWebhookUrl"); }
    QString channelsAccessToken() const { return message("channelsAccessToken"); }
    QString channelsPhoneNumberId() const { return message("channelsPhoneNumberId"); }
    QString channelsVerifyToken() const { return message("channelsVerifyToken"); }
    // Says that a value is stored without taking the value. The fields above are labels for it,
    // and channelsPasteHint() is a fixed text too, so no credential passes through this group of
    // texts.
    QString channelsStored() const { return message("channelsStored"); }
    QString channelsEnabled() const { return message("channelsEnabled"); }
    QString channelsPasteHint() const { return message("channelsPasteHint"); }
    QString channelsLastChecked(const QString &time) const
    {
        // The time is finished text. A channel that has not been checked yet has none, and the
        // caller leaves the line out then, since an empty time would still print the words around
        // it.
        return message("channelsLastChecked", {{"time", time}});
    }
    QString channelsRemoveWebhook() const { return message("channelsRemoveWebhook"); }
    QString channelsConfigureWebhook() const { return message("channelsConfigureWebhook"); }
    QString channelsTestConnection() const { return message("channelsTestConnection"); }
    QString channelsSave() const { return message("channelsSave"); }
    // The first of nine channel states. They take no argument, and none of them is a general one,
    // so a state the caller does not recognise needs an answer outside this group.
    QString channelsStateConnected() const { return message("channelsStateConnected"); }
    QString channelsStateInvalidCredentials() const
    {
        return message("channelsStateInvalidCredentials");
    }
    QString channelsStateWebhookError() const { return message("channelsStateWebhookError"); }
    QString channelsStateProviderUnavailable() const
    {
        return message("channelsStateProviderUnavailable");
    }
    QString channelsStateForbidden() const { return message("channelsStateForbidden"); }
    QString channelsStateRateLimited() const { return message("channelsStateRateLimited"); }
    QString channelsStateReady() const { return message("channelsStateReady"); }
    QString channelsStateDisabled() const { return message("channelsStateDisabled"); }
    QString channelsStateNotConfigured() const { return message("channelsStateNotConfigured"); }
    QString channelsWhoWritesIn() const { return message("channelsWhoWritesIn"); }
    QString channelsNoIdentities() const { return message("channelsNoIdentities"); }
    QString channelsTavrikUser() const { return message("channelsTavrikUser"); }
    QString channelsNotLinked() const { return message("channelsNotLinked"); }
    QString channelsUnlink() const { return message("channelsUnlink"); }
    QString channelsLink() const { return message("channelsLink"); }
    QString deliveriesTitle() const { return message("deliveriesTitle"); }
    // Deliveries here are of messages, as the log of the chat channels. The delivery of goods has
    // its texts under the prefixes order and warehouse, for example orderDeliveriesEmptyTitle(),
    // and nothing but the prefix keeps the two meanings apart.
    QString deliveriesSubtitle() const { return message("deliveriesSubtitle"); }
    QString deliveriesRetryAll() const { return message("deliveriesRetryAll"); }
    QString deliveriesAll() const { return message("deliveriesAll"); }
    QString deliveriesEmpty() const { return message("deliveriesEmpty"); }
    QString deliveriesAttempts(const QString &count) const
    {
        // The attempts are passed as text, so the entry has no number to pick a plural form by.
        // The wording must suit 1 as well as 7, for instance with the number placed after a colon.
        return message("deliveriesAttempts", {{"count", count}});
    }
    QString deliveriesNextAttempt(const QString &time) const
    {
        // Only makes sense while another attempt is planned. For a delivery that is done or given
        // up there is no time to pass, and the caller skips the line.
        return message("deliveriesNextAttempt", {{"time", time}});
    }
    QString deliveriesCancel() const { return message("deliveriesCancel"); }
    QString deliveriesRetry() const { return message("deliveriesRetry"); }
    QString instructionsTitle() const { return message("instructionsTitle"); }
    QString instructionsSubtitle() const { return message("instructionsSubtitle"); }
    QString instructionsEmpty() const { return message("instructionsEmpty"); }
    QString instructionsAnsweredIn(const QString &elapsed) const
    {
        // The elapsed time comes with its unit, as the entry sees only one finished text. The unit
        // must therefore be translated before the call, in the language of this object.
        return message("instructionsAnsweredIn", {{"elapsed", elapsed}});
    }

    // Approvals: the pending actions list, its cards and the reason dialog.
    QString approvalsTitle() const { return message("approvalsTitle"); }
    QString approvalsEmptyTitle() const { return message("approvalsEmptyTitle"); }
    QString approvalsEmptyMessage() const { return message("approvalsEmptyMessage"); }
    QString approvalsStatusPending() const { return message("approvalsStatusPending"); }
    QString approvalsStatusApproved() const { return message("approvalsStatusApproved"); }
    QString approvalsStatusRejected() const { return message("approvalsStatusRejected"); }
    QString approvalsStatusExpired() const { return message("approvalsStatusExpired"); }
    // A label without a date, unlike most date lines in this class. The caller sets the time
    // beside it, so a translation cannot move the date to the front of the phrase.
    QString approvalsExpires() const { return message("approvalsExpires"); }
    QString approvalsReject() const { return message("approvalsReject"); }
    QString approvalsApprove() const { return message("approvalsApprove"); }
    // Approval has three forms: the command approvalsApprove(), this report after it was carried
    // out, and the status approvalsStatusApproved(). Rejection has the same three. Report and
    // status may read alike in English and still need different words in another language.
    QString approvalsApproved() const { return message("approvalsApproved"); }
    QString approvalsRejected() const { return message("approvalsRejected"); }
    QString approvalsRejectTitle() const { return message("approvalsRejectTitle"); }
    QString approvalsReasonHint() const { return message("approvalsReasonHint"); }
    QString approvalsCancel() const { return message("approvalsCancel"); }

    // Bazis import: the export read by the server, its preview and the specifications made.
    QString bazisTitle() const { return message("bazisTitle"); }
    QString bazisSubtitle() const { return message("bazisSubtitle"); }
    QString bazisSelectAnotherFile() const { return message("bazisSelectAnotherFile"); }
    QString bazisReadingExport() const { return message("bazisReadingExport"); }
    QString bazisPromptHint() const { return message("bazisPromptHint"); }
    QString bazisSelectFile() const { return message("bazisSelectFile"); }
    QString bazisFileDialogTitle() const { return message("bazisFileDialogTitle"); }
    QString bazisTotalsSummary(qint64 products, qint64 parts, qint64 materials,
                               qint64 operations) const
    {
        // Four counts of one type, so only their order at the call tells them apart: products,
        // parts, materials, operations. An export with 3 products, 48 parts, 6 materials and 120
        // operations is (3, 48, 6, 120). Each can take its own plural form within the one
        // sentence.
        return message("bazisTotalsSummary", {{"products", products},
                                              {"parts", parts},
                                              {"materials", materials},
                                              {"operations", operations}});
    }
    QString bazisCreateSpecification() const { return message("bazisCreateSpecification"); }
    // Shown while the specification is being made, in place of bazisCreateSpecification(). The
    // caller has to change the label back when the work ends in failure too, or the button goes on
    // claiming that it is busy.
    QString bazisCreatingSpecification() const { return message("bazisCreatingSpecification"); }
    QString bazisArticleLabel(const QString &article) const
    {
        return message("bazisArticleLabel", {{"article", article}});
    }
    QString bazisOrderLabel(const QString &order) const
    {
        return message("bazisOrderLabel", {{"order", order}});
    }
    QString bazisQtyLabel(const QString &qty) const
    {
        // Quantity and price are finished texts in these labels. The currency is no argument of
        // bazisPriceLabel(), so it must be contained either in the price passed or in the entry,
        // and not in both.
        return message("bazisQtyLabel", {{"qty", qty}});
    }
    QString bazisPriceLabel(const QString &price) const
    {
        return message("bazisPriceLabel", {{"price", price}});
    }
    QString bazisPartsTab(qint64 count) const
    {
        // The three tabs state how many rows they hold, and a count of 0 still gives a tab title.
        // The page behind such a tab then needs bazisNoParts(), bazisNoMaterials() or
        // bazisNoOperations(), depending on the tab.
        return message("bazisPartsTab", {{"count", count}});
    }
    QString bazisMaterialsTab(qint64 count) const
    {
        return message("bazisMaterialsTab", {{"count", count}});
    }
    QString bazisOperationsTab(qint64 count) const
    {
        return message("bazisOperationsTab", {{"count", count}});
    }
    QString bazisNoParts() const { return message("bazisNoParts"); }
    QString bazisNoMaterials() const { return message("bazisNoMaterials"); }
    QString bazisNoOperations() const { return message("bazisNoOperations"); }
    QString bazisPartEdges(const QString &edges) const
    {
        return message("bazisPartEdges", {{"edges", edges}});
    }
    QString bazisOperationMinutes(const QString &minutes) const
    {
        return message("bazisOperationMinutes", {{"minutes", minutes}});
    }
    QString bazisSpecificationPrepared() const { return message("bazisSpecificationPrepared"); }
    QString bazisItemDocLabel(const QString &item) const
    {
        return message("bazisItemDocLabel", {{"item", item}});
    }
    QString bazisBomDocLabel(const QString &bom) const
    {
        return message("bazisBomDocLabel", {{"bom", bom}});
    }
    QString bazisSpecificationCreated() const { return message("bazisSpecificationCreated"); }
    // Making a specification can end in two ways: a new one, with bazisSpecificationCreated(), or
    // a draft that was there and has been updated. The caller must know which happened, since
    // neither text leaves the question open.
    QString bazisSpecificationDraftUpdated() const
    {
        return message("bazisSpecificationDraftUpdated");
    }
    QString bazisMaterialsWithoutQuantity() const
    {
        return message("bazisMaterialsWithoutQuantity");
    }
    QString bazisOperationsAwaitingWorkstation() const
    {
        return message("bazisOperationsAwaitingWorkstation");
    }
    QString bazisUploadAnotherExport() const { return message("bazisUploadAnotherExport"); }
    QString bazisFileTooLarge(qint64 size) const
    {
        // The size is a bare number, and the unit is written in the entry. Read the entry before
        // changing the call: an entry that says megabytes needs 20 and not 20971520, although both
        // are valid qint64 values.
        return message("bazisFileTooLarge", {{"size", size}});
    }
    // Takes no argument, so any file suffix mentioned is part of the wording in each catalogue.
    // When the accepted suffixes change, the three entries have to be changed by hand along with
    // the check.
    QString bazisWrongSuffix() const { return message("bazisWrongSuffix"); }

    // Order sections: invoicing and warranty.
    QString orderInvoiceTitle() const { return message("orderInvoiceTitle"); }
    QString orderInvoiceNotIssued() const { return message("orderInvoiceNotIssued"); }
    QString orderInvoiceIssued() const { return message("orderInvoiceIssued"); }
    // The invoice is not issued, issued or paid, with one fixed text each. The number and the
    // total are separate labels below, which the caller fills in only once there is an invoice to
    // take them from.
    QString orderInvoicePaid() const { return message("orderInvoicePaid"); }
    QString orderInvoiceNumber() const { return message("orderInvoiceNumber"); }
    QString orderInvoiceTotal() const { return message("orderInvoiceTotal"); }
    QString orderInvoiceDraftOrder() const { return message("orderInvoiceDraftOrder"); }
    QString orderInvoiceIssue() const { return message("orderInvoiceIssue"); }
    QString orderInvoiceNotShipped() const { return message("orderInvoiceNotShipped"); }
    QString orderInvoiceCreated(const QString &invoice) const
    {
        // Takes the name of the new invoice, not of the order it belongs to. Elsewhere in the
        // order's texts the argument is the order, so check which of the two is being passed.
        return message("orderInvoiceCreated", {{"invoice", invoice}});
    }
    QString orderWarrantyTitle() const { return message("orderWarrantyTitle"); }
    QString orderWarrantyActive() const { return message("orderWarrantyActive"); }
    QString orderWarrantyExpired() const { return message("orderWarrantyExpired"); }
    // No warranty at all is a state of its own beside active and expired, and
    // orderWarrantyStartsAfterShipment() covers the time before the goods leave. An order without
    // a shipping date should therefore not be shown as expired.
    QString orderWarrantyNone() const { return message("orderWarrantyNone"); }
    QString orderWarrantyClaimRegistered(const QString &claim) const
    {
        return message("orderWarrantyClaimRegistered", {{"claim", claim}});
    }
    QString orderWarrantyStartsAfterShipment() const
    {
        return message("orderWarrantyStartsAfterShipment");
    }
    QString orderWarrantyShippedOn(const QString &date) const
    {
        return message("orderWarrantyShippedOn", {{"date", date}});
    }
    QString orderWarrantyDays(const QString &days, const QString &date) const
    {
        // The days come first and the date second, both as text. Swapped they compile and put a
        // date where a number belongs. As the days are text, the entry cannot choose the form of
        // the word day by them, which matters most in Russian with its several plural forms.
        return message("orderWarrantyDays", {{"days", days}, {"date", date}});
    }
    QString orderWarrantyFileClaim() const { return message("orderWarrantyFileClaim"); }
    QString orderWarrantyClaimTitle() const { return message("orderWarrantyClaimTitle"); }
    QString orderWarrantyItem() const { return message("orderWarrantyItem"); }
    QString orderWarrantyWhatHappened() const { return message("orderWarrantyWhatHappened"); }
    QString orderWarrantyWhatHappenedHint() const
    {
        return message("orderWarrantyWhatHappenedHint");
    }
    QString orderWarrantyDescribeReason() const { return message("orderWarrantyDescribeReason"); }

    // The warehouse stock list (the hub's Warehouse tab) and the production hub.
    QString stockListEmptyTitle() const { return message("stockListEmptyTitle"); }
    QString stockListEmptyMessage() const { return message("stockListEmptyMessage"); }
    QString stockListEmptySearch(const QString &search) const
    {
        // The stock list has a general empty pair and this text for a search without a match, but
        // none for a filter, unlike the leads and the orders. Adding a filter to that list would
        // call for a new entry.
        return message("stockListEmptySearch", {{"search", search}});
    }
    QString stockListSelectTitle() const { return message("stockListSelectTitle"); }
    QString stockListSelectMessage() const { return message("stockListSelectMessage"); }
    // A fixed text without a quantity, so it can tell an item that is not kept in stock from one
    // whose stock is 0, for which a figure would be shown.
    QString stockListNotStocked() const { return message("stockListNotStocked"); }
    QString stockListReserved(const QString &quantity) const
    {
        return message("stockListReserved", {{"quantity", quantity}});
    }
    QString stockListOpen() const { return message("stockListOpen"); }
    QString operationsHubTitle() const { return message("operationsHubTitle"); }
    QString operationsHubProduction() const { return message("operationsHubProduction"); }
    // The hub is called operations in its keys, while its two parts are production and warehouse.
    // The prefix operation without the s and Hub belongs to the steps of a work order, so search
    // for the full prefix operationsHub.
    QString operationsHubWarehouse() const { return message("operationsHubWarehouse"); }

private:
    // The only state of the object, owned by value. localeName() returns a reference into it, so
    // copy the code if it has to outlive the object. The accessors are const and leave the member
    // alone, which is why they can be called through the shared pointer to a const object that
    // WarehousesScreen holds.
    MessageCatalogue catalogue_;
};

} // namespace tavrik
