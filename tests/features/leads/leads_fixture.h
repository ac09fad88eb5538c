#pragma once

#include "core/api/http_client_providers.h"
#include "core/design/lists/filter_sheet.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "features/leads/application/lead_providers.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace tavrik::test {

inline const QString leadsPath = QStringLiteral("/api/resource/CRM Lead");
inline const QString leadStatusPath = QStringLiteral("/api/resource/CRM Lead Status");
inline const QString setValuePath = QStringLiteral("/api/method/frappe.client.set_value");

// A lead as the list query returns it.
inline QJsonObject leadRow(const QString &name, const QString &status, const QString &leadName,
                           int converted = 0)
{
    return {{"name", name},
            {"status", status},
            {"lead_name", leadName},
            {"organization", "Tavrik LLP"},
            {"mobile_no", "+7 701 555 1234"},
            {"email", QJsonValue::Null},
            {"source", "Instagram"},
            {"converted", converted},
            {"modified", "2024-03-05 14:30:15.123456"}};
}

inline QJsonArray leadRows(int count, int from = 0)
{
    QJsonArray rows;
    for (int i = from; i < from + count; ++i)
        rows.append(leadRow(QStringLiteral("CRM-LEAD-%1").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("New"), QStringLiteral("Lead %1").arg(i)));
    return rows;
}

inline QJsonArray leadStatuses()
{
    auto status = [](const char *name, const char *type, int position) {
        return QJsonObject{{"name", name}, {"type", type}, {"position", position}};
    };
    return {status("New", "Open", 1), status("Contacted", "Ongoing", 2),
            status("Qualified", "Ongoing", 3), status("Nurture", "On Hold", 4),
            status("Junk", "Lost", 5)};
}

// The filter sheet open over that widget's window, or null (a closed one may linger until
// its deletion).
inline FilterSheet *openSheetOver(QWidget *widget)
{
    for (FilterSheet *sheet : widget->window()->findChildren<FilterSheet *>())
        if (sheet->isVisible())
            return sheet;
    return nullptr;
}

// A container as the application's, on the fake site, in one language, without retries (a
// test of retries says so), animations reduced.
class LeadsTest : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        start(QStringLiteral("en"));
    }

    void start(const QString &language)
    {
        std::vector<Override> overrides{
            frappeClientProvider.overrideWith([this](Ref &) {
                HttpClientOptions options;
                options.baseUrl = site.url();
                return FrappeClient(HttpClient::create(options));
            }),
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations(language)),
            sharedPreferencesProvider.overrideWithValue(preferences)};
        overrides.insert(overrides.end(), moreOverrides.begin(), moreOverrides.end());
        container = std::make_unique<Container>(std::move(overrides));
    }

    // True once the lead stages have been read.
    bool waitForCatalogue()
    {
        return waitUntil([&] {
            const AsyncValue<StatusCatalog> catalog = container->read(leadStatusCatalogProvider);
            return catalog.hasValue() && !catalog.isLoading();
        });
    }

    // Every request of the lead list, in order.
    QList<RecordedRequest> listRequests() const { return site.requestsTo(leadsPath); }

    // What a test adds to the container before SetUp builds it (a fixed clock).
    std::vector<Override> moreOverrides;
    ReducedMotion still{true};
    FakeSite site;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<Container> container;
};

} // namespace tavrik::test
