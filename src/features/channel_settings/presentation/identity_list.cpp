/*
 * Lists the chat identities that have written in, each on a card where it can be linked to a user
 * or unlinked. IdentityList watches the identities provider and on each render reuses the tile of
 * every name it already knows, so typed text survives a reload. An IdentityTile sends its own link
 * or unlink request, then invalidates that provider and waits for the read to end. The result thus
 * returns to the tile through the list's render and `setIdentity`, not from the request itself.
 */
#include "features/channel_settings/presentation/identity_list.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/text_room.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/state.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

// The user input is filled here only; `setIdentity` and `render()` do not touch its text.
IdentityTile::IdentityTile(Container &container, const ChannelIdentity &identity, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_identity(identity)
    , m_title(new TextBlock({}, TextRole::titleSmall))
    , m_displayName(new TextBlock({}, TextRole::bodySmall))
    , m_user(new FormField)
    , m_unlink(new QPushButton(m_l10n->channelsUnlink()))
    , m_link(new QPushButton(m_l10n->channelsLink()))
    , m_run(new WriteRun(this))
{
    setObjectName(QStringLiteral("identity:") + identity.name);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Who wrote to the bots comes from outside: one line each, whole in the tool tip.
    m_title->setObjectName(QStringLiteral("identityTitle"));
    m_title->setWeight(600);
    m_title->setMaxLines(textRoom::nameLines);
    column->addWidget(m_title);
    m_displayName->setColorRole(TextColor::onSurfaceVariant);
    m_displayName->setObjectName(QStringLiteral("identityName"));
    m_displayName->setMaxLines(textRoom::nameLines);
    column->addWidget(m_displayName);
    m_user->setObjectName(QStringLiteral("identityUser"));
    m_user->setLabel(m_l10n->channelsTavrikUser());
    m_user->setText(identity.user.value_or(QString()));
    column->addWidget(m_user);

    m_unlink->setObjectName(QStringLiteral("identityUnlink"));
    m_unlink->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_unlink->setAutoDefault(false);
    m_link->setObjectName(QStringLiteral("identityLink"));
    m_link->setAutoDefault(false);
    // Both buttons start the same WriteRun, so linking and unlinking cannot overlap on one tile.
    connect(m_unlink, &QPushButton::clicked, this,
            [this] { m_run->start([this] { return run(this, false); }); });
    connect(m_link, &QPushButton::clicked, this,
            [this] { m_run->start([this] { return run(this, true); }); });
    // Busy until the list has been read again, so a second press cannot send it twice.
    for (QPushButton *button : {m_link, m_unlink})
        m_run->bind(button, [button](bool busy) { button->setEnabled(!busy); });
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(m_unlink);
    row->addWidget(m_link);
    column->addLayout(row);
    render();
}

// Called by the list when a read returns a name it already has a tile for; name and tile stay
// paired.
void IdentityTile::setIdentity(const ChannelIdentity &identity)
{
    m_identity = identity;
    render();
}

void IdentityTile::render()
{
    m_title->setText(m_identity.channel + QStringLiteral(" · ") + m_identity.externalId);
    m_displayName->setVisible(m_identity.displayName.has_value());
    m_displayName->setText(m_identity.displayName.value_or(QString()));
    // Being linked takes both the enabled flag and a user: an identity with a user but `enabled`
    // false shows as not linked and offers no unlinking.
    const bool linked = m_identity.isLinked();
    m_user->setHelp(linked ? m_identity.customer.value_or(QString()) : m_l10n->channelsNotLinked());
    m_unlink->setVisible(linked);
}

bool IdentityTile::isBusy() const
{
    return m_run->isBusy();
}

// The tile is used only before the first wait. Later steps work on locals, because the list may
// drop the tile while the request or the read is under way.
QCoro::Task<> IdentityTile::run(QPointer<IdentityTile> self, bool link)
{
    Container &container = self->m_container;
    const ChannelSettingsRepository repository = container.read(channelSettingsRepositoryProvider);
    std::exception_ptr unconfirmed;
    try {
        if (link) {
            // Linking names the identity by channel and outside id, plus the trimmed user text;
            // unlinking needs only the record's name.
            auto request = repository.link(self->m_identity.channel, self->m_identity.externalId,
                                           self->m_user->text().trimmed());
            co_await std::move(request);
        } else {
            auto request = repository.unlink(self->m_identity.name);
            co_await std::move(request);
        }
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    } catch (...) {
        // A failed link shows nothing; the list is read again all the same.
    }
    // Reached after success and after either kind of failure, so the tiles end up showing what the
    // server holds.
    container.invalidate(channelIdentitiesProvider);
    auto settling = settleReads(container, channelIdentitiesProvider);
    co_await std::move(settling);
    // Rethrown only after the list has been read, so the tiles are up to date when the failure
    // leaves the task.
    if (unconfirmed)
        std::rethrow_exception(unconfirmed);
}

IdentityList::IdentityList(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_column(new QVBoxLayout(this))
    , m_tiles(new QWidget)
    , m_tilesColumn(new QVBoxLayout(m_tiles))
{
    setObjectName(QStringLiteral("identityList"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_tilesColumn->setContentsMargins(0, 0, 0, 0);
    m_tilesColumn->setSpacing(12);
    m_column->addWidget(m_tiles);
    // Needs both layouts in place, since the first render already inserts a view into `m_column`.
    m_scope->render();
}

// Follows the layout and so the order of the last list received; tiles hidden behind an error or a
// skeleton are included.
QList<IdentityTile *> IdentityList::tiles() const
{
    QList<IdentityTile *> tiles;
    for (int i = 0; i < m_tilesColumn->count(); ++i)
        if (auto *card = qobject_cast<AppCard *>(m_tilesColumn->itemAt(i)->widget()))
            tiles.append(qobject_cast<IdentityTile *>(card->child()));
    return tiles;
}

// Replaces the one view above the tiles; null just removes it. The old view is deleted later
// through the event loop, as the retry callback of an error view may still be running.
void IdentityList::show(QWidget *view)
{
    if (m_state) {
        m_column->removeWidget(m_state);
        m_state->deleteLater();
    }
    m_state = view;
    if (view)
        m_column->insertWidget(0, view);
}

void IdentityList::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<ChannelIdentity>> state = m_scope->watch(channelIdentitiesProvider);
    const QList<ChannelIdentity> *identities = state.valueOrNull();
    // The tiles are only hidden, not deleted, so users typed before a failed read are there again
    // once a retry succeeds.
    if (state.hasError() && !state.isLoading()) {
        Container &container = m_container;
        show(new ErrorView(*l10n, state.error(),
                           [&container] { container.invalidate(channelIdentitiesProvider); }));
        m_tiles->hide();
        return;
    }
    // Reached only without a value: a reload that still carries the old list keeps its tiles on
    // screen.
    if (!identities) {
        show(new ListSkeleton(5, 88));
        m_tiles->hide();
        return;
    }
    if (identities->isEmpty()) {
        auto *line = new TextBlock(l10n->channelsNoIdentities(), TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("noIdentities"));
        line->setColorRole(TextColor::onSurfaceVariant);
        show(line);
    } else {
        show(nullptr);
    }
    // Tiles by the identity's name keep their typed user; the order is the server's.
    QMap<QString, IdentityTile *> kept;
    // Deleting a layout item does not delete its widget, so the cards survive and can be added
    // again in the new order.
    while (QLayoutItem *item = m_tilesColumn->takeAt(0))
        delete item;
    for (const ChannelIdentity &identity : *identities) {
        // Taking the tile out of `m_byName` leaves there only the names the server no longer
        // sends. With tiles a and b and a reply of b, c: b is updated, c is made, and a remains
        // for the loop below to delete.
        IdentityTile *tile = m_byName.take(identity.name);
        if (tile) {
            tile->setIdentity(identity);
        } else {
            tile = new IdentityTile(m_container, identity);
            // The card becomes the tile's parent, which the `parentWidget()` calls here and below
            // rely on.
            new AppCard(tile);
        }
        m_tilesColumn->addWidget(tile->parentWidget());
        kept.insert(identity.name, tile);
    }
    // Deleting the card takes the tile with it. A request still running for that tile goes on,
    // since it no longer needs the tile.
    for (IdentityTile *gone : std::as_const(m_byName))
        gone->parentWidget()->deleteLater();
    m_byName = kept;
    m_tiles->show();
}

} // namespace tavrik
