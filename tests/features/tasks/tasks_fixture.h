/*
 * Gives the task tests a container wired to a fake site, so the real controller and client run
 * against scripted replies. start() builds the container from overrides that read the fixture's
 * members, and the helpers then read the controller's state or the recorded requests. A test
 * changes members such as currentSite or receiveTimeout first and then rebuilds what depends on
 * them, through start() or by invalidating the provider.
 */
#pragma once

#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "features/tasks/application/completion_timers.h"
#include "features/tasks/application/task_providers.h"
#include "features/tasks/application/tasks_controller.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/fake_clock.h"
#include "support/fake_site.h"
#include "support/manual_timers.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace tavrik::test {

inline const QString tasksPath = QStringLiteral("/api/resource/CRM Task");
inline const QString completeTaskPath =
    QStringLiteral("/api/method/tavrik_manufacturing.shop_floor.complete_task");

// The name is any JSON value, so a test can send an id as a number, as a string or as something
// unreadable such as "4a". The keys match the fields the list asks for.
inline QJsonObject taskRow(const QJsonValue &name, const QString &title,
                           const QJsonValue &due = QJsonValue::Null,
                           const QJsonValue &assignee = QJsonValue::Null)
{
    return {{"name", name},
            {"title", title},
            {"status", "Todo"},
            {"priority", "Medium"},
            {"due_date", due},
            {"assigned_to", assignee},
            {"reference_doctype", QJsonValue::Null},
            {"reference_docname", QJsonValue::Null}};
}

// A container on the fake site with hand-fired timers and a fixed clock, animations reduced.
class TasksTest : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        start();
    }

    // May be called again within a test: the new container replaces the old one and starts with no
    // state from it.
    void start(const QString &language = QStringLiteral("en"))
    {
        container = std::make_unique<Container>(std::vector<Override>{
            frappeClientProvider.overrideWith([this](Ref &) {
                // Runs when a client is built, not when the container is, so a changed site or
                // timeout counts only from the next client on.
                HttpClientOptions options;
                options.baseUrl = currentSite->url();
                options.receiveTimeout = receiveTimeout;
                return FrappeClient(HttpClient::create(options));
            }),
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations(language)),
            sharedPreferencesProvider.overrideWithValue(preferences),
            completionTimersProvider.overrideWithValue(manualTimers.timers()), clock.override(),
            taskUserProvider.overrideWith([this](Ref &) { return user; })});
    }

    TasksController &controller() { return container->notifier(tasksControllerProvider); }

    // The controller's list as ids; empty while it holds none.
    QList<qint64> ids()
    {
        QList<qint64> found;
        const AsyncValue<QList<WorkTask>> state = container->read(tasksControllerProvider);
        if (const QList<WorkTask> *tasks = state.valueOrNull())
            for (const WorkTask &task : *tasks)
                found << task.id;
        return found;
    }

    bool waitForList()
    {
        return waitUntil([&] {
            const AsyncValue<QList<WorkTask>> state = container->read(tasksControllerProvider);
            // A value alone is not enough: a state that is still loading does not count as
            // arrived.
            return state.hasValue() && !state.isLoading();
        });
    }

    // Needs a held list, so call it after waitForList(). For a task not in the list, such as one
    // hidden by its completion, the result carries the id and nothing else.
    WorkTask task(qint64 id)
    {
        const AsyncValue<QList<WorkTask>> state = container->read(tasksControllerProvider);
        for (const WorkTask &held : *state.valueOrNull())
            if (held.id == id)
                return held;
        WorkTask missing;
        missing.id = id;
        return missing;
    }

    // Counts on the first site only, even after currentSite points to another.
    QList<RecordedRequest> completions() const { return site.requestsTo(completeTaskPath); }

    ReducedMotion still{true};
    FakeSite site;
    FakeSite *currentSite = &site;
    std::chrono::milliseconds receiveTimeout{30000};
    ManualTimers manualTimers;
    // Fixes what "today" is: a task due 2024-03-11 is overdue and one due 2024-03-12 belongs to
    // today.
    FakeClock clock{QDateTime(QDate(2024, 3, 12), QTime(10, 0))};
    std::optional<QString> user = QStringLiteral("dana@tavrik.kz");
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    // Declared last so that it is destroyed first: its overrides use the members above.
    std::unique_ptr<Container> container;
};

} // namespace tavrik::test
