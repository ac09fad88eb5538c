#pragma once

#include "core/api/http_client_providers.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_list_view_base.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include <memory>

namespace tavrik::test {

// A container as the application's, on the fake site, in one language, without retries,
// animations reduced: what the catalogue screens are tested with.
class CatalogueTest : public ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        start(QStringLiteral("en"));
    }

    void start(const QString &language)
    {
        container = std::make_unique<Container>(std::vector<Override>{
            frappeClientProvider.overrideWith([this](Ref &) {
                HttpClientOptions options;
                options.baseUrl = site.url();
                return FrappeClient(HttpClient::create(options));
            }),
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations(language)),
            sharedPreferencesProvider.overrideWithValue(preferences)});
    }

    // The texts and the buttons (in brackets) of a view, in the order they were made.
    static QStringList textsOf(const QWidget *view)
    {
        QStringList texts;
        if (!view)
            return texts;
        for (const TextBlock *block : view->findChildren<TextBlock *>())
            if (!block->text().isEmpty())
                texts << block->text();
        for (const QPushButton *button : view->findChildren<QPushButton *>())
            texts << "[" + button->text() + "]";
        return texts;
    }

    static bool waitForFace(const PagedListViewBase &list, PagedListViewBase::Face face)
    {
        return waitUntil([&] { return list.face() == face; });
    }

    // A page of `count` rows made by `row` from the index `from`.
    template<typename MakeRow> static QJsonArray rows(int count, int from, MakeRow row)
    {
        QJsonArray list;
        for (int i = from; i < from + count; ++i)
            list.append(row(i));
        return list;
    }

    ReducedMotion still{true};
    FakeSite site;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<Container> container;
};

} // namespace tavrik::test
