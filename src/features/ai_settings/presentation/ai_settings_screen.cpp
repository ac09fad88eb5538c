/*
 * Shows the provider list as a page with loading, failed and data states. The scope calls render
 * when a watched value changes; render picks the state, has build replace the whole content only
 * if the state, texts or failure changed, and then lets placeTiles fit the tiles to the list.
 * Keeping build rare is what preserves the text typed in the tiles.
 */
#include "features/ai_settings/presentation/ai_settings_screen.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/ai_settings/application/ai_settings_providers.h"
#include "features/ai_settings/presentation/ai_cascade_card.h"
#include "features/ai_settings/presentation/ai_provider_tile.h"
#include "features/ai_settings/presentation/assistant_check_section.h"
#include "features/ai_settings/presentation/prompt_breakdown_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QWidget *securityNote(const AppLocalizations &l10n)
{
    auto *note = new QWidget;
    note->setObjectName(QStringLiteral("aiSecurityNote"));
    auto *row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::info, 20);
    icon->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *text = new TextBlock(l10n.aiSettingsSecurityNote(), TextRole::bodyMedium);
    text->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(text, 1);
    return note;
}

// The page in a scroll area, at most the readable width.
QWidget *page(QWidget *content)
{
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 24);
    column->addWidget(new ReadableWidth(content));
    // The stretch takes the spare height, so short content stays at the top.
    column->addStretch();
    return verticalScroll(page);
}

} // namespace

AiSettingsScreen::AiSettingsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("aiSettingsScreen"));
    // The first render runs from the body because it reaches m_host, which must be constructed by
    // then.
    m_scope->render();
}

QList<AiProviderTile *> AiSettingsScreen::tiles() const
{
    QList<AiProviderTile *> shown;
    // A tile destroyed elsewhere leaves a null pointer in the list and is skipped.
    for (const QPointer<AiProviderTile> &tile : m_tiles)
        if (tile)
            shown.append(tile);
    return shown;
}

void AiSettingsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<AiProviderList> providers = m_scope->watch(aiProvidersProvider);
    State state = State::loading;
    std::exception_ptr failure;
    const AiProviderList *list = providers.valueOrNull();
    // A list with a reload under way counts as data even if an error is held too. A settled error
    // counts as failed even if an old list is still there. What remains, such as a first load or a
    // retry with no list, shows as loading.
    if (list && (providers.isLoading() || !providers.hasError())) {
        state = State::data; // a reload keeps the shown list
    } else if (providers.hasError() && !providers.isLoading()) {
        state = State::failed;
        failure = providers.error();
    }
    // Two exception_ptr are equal only if they hold the same exception object, so a second failure
    // with the same text still rebuilds the view.
    const bool sameScreen = m_state == state && l10n == m_l10n && failure == m_failure;
    m_l10n = l10n;
    m_failure = failure;
    m_state = state;
    // build comes before placeTiles, since it creates the column the tiles go into.
    if (!sameScreen)
        build();
    if (state == State::data && !providers.isLoading())
        placeTiles(*list);
}

void AiSettingsScreen::build()
{
    const AppLocalizations &l10n = *m_l10n;
    // Only the pointers are dropped, so placeTiles finds nothing to keep and creates new tiles for
    // the new body.
    m_tiles.clear();
    AppScreen::Content content;
    content.title = l10n.aiSettingsTitle();
    content.subtitle = l10n.aiSettingsSubtitle();
    switch (*m_state) {
    case State::loading: {
        auto *loading = new ListSkeleton(5, 88);
        loading->setObjectName(QStringLiteral("aiSettingsLoading"));
        content.body = page(loading);
        break;
    }
    case State::failed:
        // Retrying only invalidates the provider; the watch in render then brings the screen up to
        // date.
        content.body =
            new ErrorView(l10n, m_failure, [this] { m_container.invalidate(aiProvidersProvider); });
        break;
    case State::data:
        content.body = dataBody();
        break;
    }
    m_host.show(std::move(content));
}

QWidget *AiSettingsScreen::dataBody()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("aiSettingsContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(securityNote(*m_l10n));
    column->addWidget(new AiCascadeCard(m_container));
    // Built only with the loaded list, so neither is asked for before the providers are in.
    column->addWidget(new PromptBreakdownSection(m_container));
    column->addWidget(new AssistantCheckSection(m_container));
    auto *tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("aiProviderTiles"));
    auto *tileColumn = new QVBoxLayout(tiles);
    tileColumn->setContentsMargins(0, 0, 0, 0);
    tileColumn->setSpacing(12);
    column->addWidget(tiles);
    // placeTiles casts this widget's layout to QVBoxLayout without a check, so the layout set
    // above must stay of that type.
    m_tileColumn = tiles;
    return page(content);
}

void AiSettingsScreen::placeTiles(const AiProviderList &list)
{
    if (!m_tileColumn)
        return;
    auto *column = static_cast<QVBoxLayout *>(m_tileColumn->layout());
    // Tiles are kept by the provider's identifier, so what was typed in them stays.
    QHash<QString, AiProviderTile *> kept;
    // If two tiles share an identifier, the first is kept for reuse and the other falls to the
    // last loop below.
    for (const QPointer<AiProviderTile> &tile : m_tiles)
        if (tile && !kept.contains(tile->provider().provider))
            kept.insert(tile->provider().provider, tile);
    QList<QPointer<AiProviderTile>> placed;
    for (const AiProviderConfig &provider : list.providers) {
        // take also removes the entry, so an identifier listed twice reuses its tile once and gets
        // a new one the second time. It returns null when there is no entry.
        AiProviderTile *tile = kept.take(provider.provider);
        if (tile)
            tile->setProvider(provider);
        else
            tile = new AiProviderTile(m_container, m_l10n, provider);
        // Taking each tile out and adding it at the end gives the server's order: with A, B on
        // screen and B, A in the list, B is moved behind A, then A behind B.
        column->removeWidget(tile);
        column->addWidget(tile);
        placed.append(tile);
    }
    // What is left in kept has no entry in the new list.
    for (AiProviderTile *gone : kept)
        delete gone;
    // Removes tiles that never got into kept because of a shared identifier. Those deleted just
    // above read as null here and are not deleted twice.
    for (const QPointer<AiProviderTile> &tile : m_tiles)
        if (tile && !placed.contains(tile))
            delete tile.data();
    m_tiles = placed;
}

} // namespace tavrik
