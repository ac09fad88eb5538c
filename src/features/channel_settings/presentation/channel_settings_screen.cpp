/*
 * Shows the messaging channels page by switching one stacked layout between a skeleton, an error
 * view and the real content. The watch scope calls `render()`, which reads the channel status and
 * decides which of these is on top. The content is built once, when a status first arrives, and
 * later statuses are pushed into the existing tiles with `setConfig`, so what the user typed
 * outlives reloads. The skeleton and the error view are throwaway widgets, replaced at each
 * render.
 */
#include "features/channel_settings/presentation/channel_settings_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/screen/fill_with_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/presentation/channel_tile.h"
#include "features/channel_settings/presentation/identity_list.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrik {

ChannelSettingsScreen::ChannelSettingsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("channelSettingsScreen"));
    const auto l10n = container.read(appLocalizationsProvider);
    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack = new QStackedLayout(body);

    AppScreen::Content content;
    content.title = l10n->channelsTitle();
    content.subtitle = l10n->channelsSubtitle();
    content.body = body;
    fillWithScreen(this, std::move(content));
    // The first render comes last, since it adds widgets to `m_stack` and so needs the stack to
    // exist.
    m_scope->render();
}

// Must run only when the status provider holds a value, because it dereferences `valueOrNull()`
// unchecked; `render()` calls it from the branch that has just tested this.
void ChannelSettingsScreen::buildContent()
{
    const auto l10n = m_container.read(appLocalizationsProvider);
    const AsyncValue<MessagingChannels> state = m_container.read(channelStatusProvider);
    // Refers into `state`, so that local has to stay alive while the tiles are being built.
    const MessagingChannels &status = *state.valueOrNull();

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(16);

    auto *note = new QWidget;
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(8);
    auto *icon = new AppIcon(glyph::info, 14);
    icon->setColorRole(TextColor::onSurfaceVariant);
    noteRow->addWidget(icon, 0, Qt::AlignTop);
    auto *noteText = new TextBlock(l10n->channelsSecurityNote(), TextRole::bodySmall);
    noteText->setColorRole(TextColor::onSurfaceVariant);
    noteRow->addWidget(noteText, 1);
    column->addWidget(note);

    m_telegram = new ChannelTile(m_container, status.telegram, true);
    m_whatsapp = new ChannelTile(m_container, status.whatsapp, false);
    column->addWidget(new AppCard(m_telegram));
    column->addWidget(new AppCard(m_whatsapp));
    column->addWidget(new SectionLabel(l10n->channelsWhoWritesIn()));
    m_identities = new IdentityList(m_container);
    column->addWidget(m_identities);
    column->addStretch();

    QScrollArea *scroll = verticalScroll(page);
    makeFocusContainer(scroll);
    // Once set, this marks the content as built: `render()` then updates the tiles instead of
    // making new ones.
    m_content = scroll;
    m_stack->addWidget(m_content);
}

void ChannelSettingsScreen::render()
{
    m_scope->watch(appLocalizationsProvider);
    const AsyncValue<MessagingChannels> state = m_scope->watch(channelStatusProvider);
    QWidget *next = nullptr;
    // An error counts only once loading has ended. During a retry the state falls through to the
    // branches below, so existing content comes back instead of the old error.
    if (state.hasError() && !state.isLoading()) {
        const auto l10n = m_container.read(appLocalizationsProvider);
        // The retry callback captures the container and not the screen, as it needs nothing else.
        Container &container = m_container;
        next = new ErrorView(*l10n, state.error(),
                             [&container] { container.invalidate(channelStatusProvider); });
    } else if (const MessagingChannels *status = state.valueOrNull()) {
        if (!m_content) {
            buildContent();
        } else {
            m_telegram->setConfig(status->telegram);
            m_whatsapp->setConfig(status->whatsapp);
        }
    } else if (!m_content) {
        next = new ListSkeleton(5, 88);
    }
    // The old view is deleted through the event loop, not at once, since its own retry callback
    // may still be running when a render gets here.
    if (m_state) {
        m_stack->removeWidget(m_state);
        m_state->deleteLater();
    }
    m_state = next;
    // With no skeleton or error to show, the content comes to the front. This also covers a reload
    // that carries no value yet: `next` stays null and the tiles built earlier remain visible.
    if (next) {
        m_stack->addWidget(next);
        m_stack->setCurrentWidget(next);
    } else if (m_content) {
        m_stack->setCurrentWidget(m_content);
    }
}

} // namespace tavrik
