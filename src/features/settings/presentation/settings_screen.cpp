/*
 * Builds the settings page anew from state on each render and carries the user's place over from
 * the old page to the new. The card builders watch what they show through the scope, so a change
 * in the session, the settings or the update summary leads back to render(). Choices go the other
 * way: a card writes to the settings notifier, and the selection comes back with the next render.
 * The update check is the one asynchronous path, and it has to test that the screen is still there
 * before it reports.
 */
#include "features/settings/presentation/settings_screen.h"

#include "core/auth/displayed_server_address.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/app_info.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/section_label.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
#include "core/state/provider.h"
#include "core/state/watch_scope.h"
#include "core/updates/update_controller.h"
#include "features/settings/presentation/choice_card.h"
#include "features/settings/presentation/settings_link_row.h"
#include "features/settings/presentation/settings_update_row.h"
#include "features/updates/presentation/update_confirmation_dialog.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr auto latestInstalledTime = 2000ms;

// What the page shows of the update state: a download's progress does not redraw it.
struct UpdateSummary
{
    std::optional<AppUpdate> available;
    bool isChecking = false;
    std::optional<QString> currentVersion;
    std::optional<int> currentBuild;
    bool checkFailed = false;

    // Compares every field, so a field added above becomes one more reason to redraw the page.
    friend bool operator==(const UpdateSummary &, const UpdateSummary &) = default;
};

// Stands between the update state and the page: it is worked out again when that state changes,
// but its value compares equal when only fields left out here have changed.
Provider<UpdateSummary> updateSummaryProvider(
    "settingsUpdateSummary",
    [](Ref &ref) {
        const UpdateState state = ref.watch(updateControllerProvider);
        return UpdateSummary{state.available, state.isChecking, state.currentVersion,
                             state.currentBuild, state.checkFailed};
    },
    Lifetime::AutoDispose);

// The languages offered, each named in its own language; none follows the device.
const std::optional<QString> languageCodes[] = {std::nullopt, QStringLiteral("en"),
                                                QStringLiteral("kk"), QStringLiteral("ru")};
// The positions matter: themeCard() uses them as row indexes, so this order and the order of its
// labels must change together.
const ThemeMode themeModes[] = {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark};

struct Link
{
    // Becomes the row's object name, by which restorePlace() can find the row again after a
    // rebuild.
    const char *key;
    char32_t icon;
    QString title;
    std::optional<QString> subtitle;
    QString route;
};

// Stacks the rows in the order given, inside a card that has no tap action of its own.
QWidget *cardColumn(QList<QWidget *> rows)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *row : rows)
        layout->addWidget(row);
    return new AppCard(column);
}

QWidget *divider()
{
    return new Hairline(Qt::Horizontal, Hairline::Tone::divider);
}

// The scroll offset and the focused control of the page being replaced, given back to the new.
struct ViewPlace
{
    int scroll = 0;
    QString focused;
};

// Describes the place in plain values and not widget pointers, because the widgets are about to be
// replaced. Before the first page there is no screen, and the result is offset 0 with no focus.
ViewPlace placeOf(QWidget *screen)
{
    ViewPlace place;
    if (!screen)
        return place;
    if (auto *scroll = screen->findChild<QScrollArea *>())
        place.scroll = scroll->verticalScrollBar()->value();
    // Focus outside this screen is ignored, so a rebuild does not pull it in from elsewhere. A
    // focused control without an object name gives an empty text, which restores nothing.
    if (QWidget *focus = screen->focusWidget(); focus && screen->isAncestorOf(focus))
        place.focused = focus->objectName();
    return place;
}

void restorePlace(QWidget *screen, const ViewPlace &place)
{
    // Waits one turn of the event loop, since a scroll bar cuts its value to its range and the
    // range is known only after the new page is laid out. With the screen as context, the call is
    // dropped if the screen is deleted first.
    QTimer::singleShot(0, screen, [screen, place] {
        if (auto *scroll = screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(place.scroll);
        if (place.focused.isEmpty())
            return;
        if (auto *focus = screen->findChild<QWidget *>(place.focused))
            focus->setFocus();
    });
}

} // namespace

SettingsScreen::SettingsScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("settingsScreen"));
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    // Draws the first page and sets up the watches that bring the later ones.
    m_scope->render();
}

void SettingsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Has to come before show(), which replaces the screen this reads from.
    const ViewPlace place = placeOf(m_host.screen());
    AppScreen::Content content;
    content.title = l10n->settingsTitle();
    content.body = buildBody(*l10n);
    AppScreen *screen = m_host.show(std::move(content));
    restorePlace(screen, place);
}

// The cards call watch() while they are built, so this must run within a render of the scope.
QWidget *SettingsScreen::buildBody(const AppLocalizations &l10n)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(8);
    addLinks(column, l10n);
    // The extra 16 sets a section apart from the one before; the links above need none at their
    // start.
    const auto section = [column](const QString &title, QWidget *card) {
        column->addSpacing(16);
        column->addWidget(new SectionLabel(title));
        column->addWidget(card);
    };
    section(l10n.settingsConnectionSection(), connectionCard(l10n));
    section(l10n.settingsLookSection(), themeCard(l10n));
    section(l10n.settingsLanguageSection(), languageCard(l10n));
    // Keeps the sections at the top when the window is taller than the page.
    column->addStretch();

    return verticalScroll(page);
}

// The sections are a table, so a new link is one more entry with a key, an icon, texts and a
// route. The table is rebuilt per render, because its titles come from the current language.
void SettingsScreen::addLinks(QVBoxLayout *column, const AppLocalizations &l10n)
{
    const std::pair<QString, QList<Link>> sections[] = {
        {l10n.settingsCompanyDetailsSection(),
         {{"companyDetailsSettings", glyph::apartment, l10n.settingsCompanyDetails(), std::nullopt,
           QStringLiteral("/settings/company")},
          {"warehousesSettings", glyph::warehouse, l10n.settingsWarehouses(),
           l10n.settingsWarehousesSubtitle(), QStringLiteral("/settings/warehouses")}}},
        {l10n.settingsAiSection(),
         {{"aiSettings", glyph::settings, l10n.settingsAiProviders(), std::nullopt,
           QStringLiteral("/settings/ai")}}},
        {l10n.settingsIntegrationsSection(),
         {{"integrationSettings", glyph::lockOutline, l10n.settingsIntegrations(), std::nullopt,
           QStringLiteral("/settings/integrations")}}},
        {l10n.settingsChannelsSection(),
         {{"channelSettings", glyph::message, l10n.settingsChannels(), std::nullopt,
           QStringLiteral("/settings/channels")},
          {"notificationCentre", glyph::notificationsNone, l10n.settingsNotifications(),
           l10n.settingsNotificationsSubtitle(), QStringLiteral("/settings/deliveries")},
          {"workInstructions", glyph::checklist, l10n.instructionsTitle(),
           l10n.instructionsSubtitle(), QStringLiteral("/settings/instructions")}}},
    };
    bool first = true;
    for (const auto &[title, links] : sections) {
        // Skipped before the first section, where the page's top margin is enough.
        if (!first)
            column->addSpacing(16);
        first = false;
        column->addWidget(new SectionLabel(title));
        for (const Link &link : links) {
            auto *row = new SettingsLinkRow(link.icon, link.title, link.subtitle,
                                            [this, route = link.route] { m_router.push(route); });
            row->setObjectName(QString::fromLatin1(link.key));
            column->addWidget(row);
        }
    }
}

QWidget *SettingsScreen::connectionCard(const AppLocalizations &l10n)
{
    const std::optional<Session> session = m_scope->watch(sessionValueProvider);
    const AppConfig config = m_scope->watch(appConfigProvider);
    const UpdateSummary update = m_scope->watch(updateSummaryProvider);
    // Until a check has completed, the running build's own package information.
    const AppInfo running = m_container.read(appInfoProvider);
    // Version and build fall back separately. Environment "test", version 1.4.0 and build 27 give
    // "test · 1.4.0 (27)".
    const QString version = config.environment + QStringLiteral(" · ") +
                            update.currentVersion.value_or(running.version) + QStringLiteral(" (") +
                            QString::number(update.currentBuild.value_or(running.buildNumber)) +
                            QLatin1Char(')');
    auto *server =
        new InfoRow(glyph::settings, l10n.settingsServer(),
                    displayedServerAddress(session ? session->serverUrl : config.baseUrl));
    server->setObjectName(QStringLiteral("settingsServer"));
    auto *versionRow = new InfoRow(glyph::info, l10n.settingsVersion(), version);
    versionRow->setObjectName(QStringLiteral("settingsVersion"));
    auto *updateRow = new SettingsUpdateRow(
        l10n, update.available, update.isChecking, update.checkFailed,
        [this] { checkForUpdates(); }, [this] { openUpdateDialog(); });
    return cardColumn({server, versionRow, divider(), updateRow});
}

QWidget *SettingsScreen::themeCard(const AppLocalizations &l10n)
{
    const AppSettings settings = m_scope->watch(settingsControllerProvider);
    // The distance from the start is the row index: Light gives 1. A mode not in the table would
    // give 3, which checks no row.
    const int selected = static_cast<int>(
        std::find(std::begin(themeModes), std::end(themeModes), settings.themeMode) -
        std::begin(themeModes));
    auto *card = new ChoiceCard(
        {l10n.settingsThemeSystem(), l10n.settingsThemeLight(), l10n.settingsThemeDark()}, selected,
        [this](int index) {
            // Sets the state only; the card is not touched here. The index comes from the rows
            // above, so it stays within the table.
            m_container.notifier(settingsControllerProvider).setThemeMode(themeModes[index]);
        });
    card->setObjectName(QStringLiteral("settingsTheme"));
    return card;
}

QWidget *SettingsScreen::languageCard(const AppLocalizations &l10n)
{
    const AppSettings settings = m_scope->watch(settingsControllerProvider);
    // An absent locale matches the first entry and gives 0, "kk" gives 2. A code that is not
    // offered gives 4, so no language is shown as chosen.
    const int selected = static_cast<int>(
        std::find(std::begin(languageCodes), std::end(languageCodes), settings.locale) -
        std::begin(languageCodes));
    auto *card = new ChoiceCard(
        {l10n.settingsDeviceLanguage(), QStringLiteral("English"), QStringLiteral("Қазақша"),
         QStringLiteral("Русский")},
        selected, [this](int index) {
            m_container.notifier(settingsControllerProvider).setLocale(languageCodes[index]);
        });
    card->setObjectName(QStringLiteral("settingsLanguage"));
    return card;
}

// Ends in one of three ways: a message that the check failed, the update dialog, or a message that
// the latest release is installed.
QCoro::Task<> SettingsScreen::checkForUpdates()
{
    QPointer<SettingsScreen> self(this);
    const bool checked = co_await m_container.notifier(updateControllerProvider).check(true);
    // The screen may be deleted or left during the wait. No member may be used before this test,
    // and a hidden screen reports nothing.
    if (!self || !self->isVisible())
        co_return;
    // Read after the wait, so the message is in the language set now and not the one at the time
    // of the tap.
    const auto l10n = m_container.read(appLocalizationsProvider);
    if (!checked) {
        // Nothing answered: whether a newer release exists is not known.
        AppFeedback::showDone(this, l10n->settingsUpdateCheckFailed());
        co_return;
    }
    // Looks at the state the check has just left, not at the summary the page was drawn from.
    if (m_container.read(updateControllerProvider).available) {
        openUpdateDialog();
        co_return;
    }
    AppFeedback::showDone(this, l10n->settingsLatestInstalled(), latestInstalledTime);
}

void SettingsScreen::openUpdateDialog()
{
    showUpdateConfirmationDialog(m_container, this);
}

} // namespace tavrik
