#include "app/startup.h"

#include "app/first_paint_watch.h"
#include "app/window_geometry.h"
#include "core/navigation/location_opener.h"
#include "core/navigation/router_provider.h"

#include "core/api/retry_policy.h"
#include "core/async/first_frame.h"
#include "core/auth/session_controller.h"
#include "core/auth/signed_out_note.h"
#include "core/design/theme/app_fonts.h"
#include "core/settings/settings_file_preferences.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/presentation/production_command_descriptions.h"
#include "features/tasks/application/send_waiting_tasks.h"
#include "features/warehouse/presentation/receiving_command_descriptions.h"

namespace tavrik {

namespace {

// The command queue's screen names each feature's waiting commands as that feature describes them.
std::shared_ptr<const QueuedCommandDescriptions> queuedCommandDescriptions()
{
    auto descriptions = std::make_shared<QueuedCommandDescriptions>();
    describeProductionCommands(*descriptions);
    describeReceivingCommands(*descriptions);
    return descriptions;
}

// The note that no session is stored, in the preferences; it leaves the file at once when it goes.
std::shared_ptr<SignedOutNote> signedOutNoteIn(const std::shared_ptr<PreferencesStore> &preferences)
{
    std::function<void()> persistNow;
    if (auto file = std::dynamic_pointer_cast<SettingsFilePreferences>(preferences))
        persistNow = [file] { file->flush(); };
    return std::make_shared<SignedOutNote>(preferences, std::move(persistNow));
}

} // namespace

RunningApplication startApplication(const AppConfig &config,
                                    const PreferencesLoader &loadPreferences,
                                    std::vector<Override> testOverrides)
{
    config.validate();
    AppFonts::load();
    std::shared_ptr<PreferencesStore> preferences = loadPreferences();
    const auto firstFrame = std::make_shared<FirstFrame>();
    std::vector<Override> overrides{
        sharedPreferencesProvider.overrideWithValue(preferences),
        appConfigProvider.overrideWithValue(config),
        signedOutNoteProvider.overrideWithValue(signedOutNoteIn(preferences)),
        firstFrameProvider.overrideWithValue(firstFrame)};
    overrides.insert(overrides.end(), testOverrides.begin(), testOverrides.end());
    // After the tests' own, so a test can still replace what the session client re-sends through.
    for (Override &queue : commandQueueOverrides())
        overrides.push_back(std::move(queue));
    // Giving up a session first sends the task completions still waiting in it.
    for (Override &waiting : waitingTaskOverrides())
        overrides.push_back(std::move(waiting));
    overrides.push_back(
        queuedCommandDescriptionsProvider.overrideWithValue(queuedCommandDescriptions()));

    RunningApplication running;
    running.container = std::make_unique<Container>(std::move(overrides), retryPolicy);
    // The stored session is asked for before the window is built: known signed out, the window
    // opens on the sign-in page; else its read from the keyring begins once the window has
    // painted its first frame.
    running.container->read(sessionProvider);
    running.window = std::make_unique<TavrikRodoApp>(*running.container);
    new FirstPaintWatch(running.window.get(), firstFrame);
    running.locations = new LocationOpener(
        *running.container, *running.container->read(routerProvider), running.window.get());
    auto *geometry = new WindowGeometry(std::move(preferences), running.window.get());
    geometry->show();
    return running;
}

} // namespace tavrik
