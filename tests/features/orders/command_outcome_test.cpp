/*
 * Checks how a server's command result becomes the CommandOutcome shown to the user: a message, an
 * optional dialog with title, text and lines, and a closing flag. The small builders make results
 * with only the parts a case needs, and each outcome is compared whole, so a change to any
 * compared part of the expected value shows up. Production results go through the localizations
 * and display formats of one language, delivery results through the localizations alone.
 */
#include "features/orders/presentation/command_outcome.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavrik::test::command_outcome_test {

// The order is fixed to SO-42, which is why that number appears in the expected texts. Both
// lookups are dereferenced without a check, so the language passed must be one that they know.
CommandOutcome started(const StartProductionResult &result, const char *language = "en")
{
    return startProductionOutcome(result, "SO-42", *lookupAppLocalizations(language),
                                  *lookupDisplayFormats(language));
}

StartProductionResult start(const QString &status, std::optional<QString> message = {})
{
    StartProductionResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

DeliveryResult delivery(const QString &status, std::optional<QString> note,
                        std::optional<QString> message = {}, bool adjusted = false)
{
    return {status, std::move(note), std::move(message), adjusted};
}

TEST(StartProductionOutcome, TellsEachStatus)
{
    StartProductionResult toppedUp = start("started");
    toppedUp.toppedUp = true;
    using Dialog = CommandOutcome::Dialog;
    // A server message takes the place of the built text for "paused", while an unrecognised
    // status without one is shown as it stands. "blocked" opens a dialog even with no materials
    // listed, and then its lines are empty.
    const std::pair<StartProductionResult, CommandOutcome> cases[] = {
        {start("started"), {"Production started for SO-42", std::nullopt, true}},
        {toppedUp, {"Material transferred for SO-42", std::nullopt, true}},
        {start("already_started"),
         {"Production for SO-42 is already started", std::nullopt, false}},
        {start("nothing_to_start"), {"Nothing to start for SO-42", std::nullopt, false}},
        {start("unknown"), {"unknown", std::nullopt, false}},
        {start("paused", "Заказ на паузе"), {"Заказ на паузе", std::nullopt, false}},
        {start("blocked"),
         {"Cannot start SO-42: missing materials on the shelf",
          Dialog{
              "Insufficient materials", "Not enough materials in stock to start production:", {}},
          false}},
    };
    for (const auto &[result, expected] : cases)
        EXPECT_EQ(started(result), expected) << result.status.toStdString();
}

TEST(StartProductionOutcome, ListsTheShortagesInTheLanguagesDecimalPattern)
{
    StartProductionResult blocked = start("blocked", "Не хватает");
    // The unit is optional: 2.5 without one gives "• MDF: 2.5", while 3 with "м²" gives "•
    // ЛДСП-16: 3 м²", with no decimals added to the whole number.
    blocked.blockingMaterials = {{"MDF", 2.5, std::nullopt}, {"ЛДСП-16", 3, "м²"}};
    const CommandOutcome english = started(blocked);
    ASSERT_TRUE(english.dialog);
    EXPECT_EQ(english.dialog->message, "Не хватает");
    EXPECT_EQ(english.dialog->lines, (QStringList{"• MDF: 2.5", "• ЛДСП-16: 3 м²"}));
    EXPECT_EQ(started(blocked, "ru").dialog->lines.first(), "• MDF: 2,5");
    EXPECT_EQ(started(blocked, "kk").dialog->lines.first(), "• MDF: 2,5");
    // The server's "Не хватает" goes into the dialog only; the message stays the localized
    // sentence.
    EXPECT_EQ(started(blocked, "kk").message,
              "SO-42 іске қосылмады: қоймада материалдар жеткіліксіз");
}

TEST(CreateDeliveryOutcome, TellsEachStatus)
{
    const AppLocalizations &en = *lookupAppLocalizations("en");
    using Dialog = CommandOutcome::Dialog;
    // A delivery note decides before the status does: "blocked" with DN-1 still counts as created,
    // and the adjusted flag only turns the text into a partial delivery. Without a note, "blocked"
    // opens a dialog only when the server sent a message, which then appears both there and as the
    // outcome's message.
    const std::pair<DeliveryResult, CommandOutcome> cases[] = {
        {delivery("blocked", "DN-1"), {"Delivery note DN-1 created", std::nullopt, true}},
        {delivery("unknown", "DN-1", {}, true),
         {"Partial delivery DN-1 created for available stock", std::nullopt, true}},
        {delivery("already_delivered", {}), {"Order is already delivered", std::nullopt, true}},
        {delivery("already_delivered", {}, "Отгружено"), {"Отгружено", std::nullopt, true}},
        {delivery("nothing_shippable", {}),
         {"Nothing is in stock to deliver", std::nullopt, false}},
        {delivery("blocked", {}), {"Nothing is in stock to deliver", std::nullopt, false}},
        {delivery("blocked", {}, "Склад закрыт"),
         {"Склад закрыт", Dialog{"Cannot Create Delivery", "Склад закрыт", {}}, false}},
        {delivery("unknown", {}), {"unknown", std::nullopt, false}},
    };
    for (const auto &[result, expected] : cases)
        EXPECT_EQ(createDeliveryOutcome(result, en), expected) << result.status.toStdString();
}

} // namespace tavrik::test::command_outcome_test
