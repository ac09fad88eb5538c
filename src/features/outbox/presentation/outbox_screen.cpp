/*
 * Turns queue snapshots into a page of cards, reusing the widgets whose content did not change.
 * The scope calls render(), which has build() replace the whole page when the localisations change
 * and then passes the snapshot to fill(). There listItems() describes each entry as a key and a
 * look, and m_items supplies the widget for it, calling the given builder when a new one is
 * needed. Button callbacks only send requests to the queue; the list changes when the next
 * snapshot comes in, so no callback touches the cards.
 */
#include "features/outbox/presentation/outbox_screen.h"

#include "core/design/controls/area_presses.h"
#include "core/design/layout/focus_place.h"
#include "core/design/layout/hidden_page_renders.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/outbox_snapshot_provider.h"
#include "features/outbox/presentation/glyph_button.h"
#include "features/outbox/presentation/outbox_section_title.h"
#include "features/outbox/presentation/queued_command_descriptions.h"
#include "features/outbox/presentation/refused_command_card.h"
#include "features/outbox/presentation/set_aside_queue_card.h"
#include "features/outbox/presentation/waiting_command_card.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardSpacing = 8;
constexpr int sectionSpacing = 24;

} // namespace

OutboxScreen::OutboxScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("outboxScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Kept in the page stack under the page the user went on to, whose every command changes
    // the queue: drawn when the user comes back, not for every change meanwhile.
    holdRendersWhileHidden(this, *m_scope);
    // The cards carry the theme's colours: draw them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // A look holds no colours, so after a theme change every look would still compare equal
        // and the old cards would stay. Dropping that reuse once makes the render that follows
        // build them again.
        m_items.redrawAll();
        m_scope->scheduleRender();
    });
    // The first render comes after the layout is set, because build() adds the page to it.
    m_scope->render();
}

void OutboxScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const OutboxSnapshot snapshot = watchOutboxSnapshot(*m_scope);
    // m_builtFor starts out null, so the first render builds the page. Later it is rebuilt only
    // when another localisations object arrives, and the pointer kept here also holds the one in
    // use alive.
    if (l10n != m_builtFor)
        build(*l10n);
    m_builtFor = l10n;
    // A refused command removed takes its card away and brings the next under the pointer: not
    // while the press that removed it may still be part of a double click, whose second press
    // would remove a command the user has not seen.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    // Reached only when no press holds the change back. The page itself has been built by then, so
    // fill() can rely on the widgets that build() creates.
    fill(snapshot, *l10n);
}

// Creates the fixed parts of the page: the send button, the empty view and the scrolling list. It
// leaves the list without cards, so a fill() has to follow.
void OutboxScreen::build(const AppLocalizations &l10n)
{
    // The members pointing into the old page are invalid from here until they are assigned again
    // below, so nothing in between may use them. On the first call the pointer is null and the
    // delete does nothing.
    delete m_screen; // with every card: they are drawn anew in the new language
    m_sendNow = new GlyphButton(glyph::refresh, l10n.outboxSendNow(), QStringLiteral("filled"));
    m_sendNow->setObjectName(QStringLiteral("outboxSendNow"));
    connect(m_sendNow, &QPushButton::clicked, this, [this] { retryQueuedCommands(m_container); });

    m_body = new QStackedWidget;
    // The list takes the page's whole height, down to the window's bottom edge.
    m_body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    EmptyView::Content allSent;
    allSent.icon = glyph::checkLegacy;
    allSent.title = l10n.outboxEmptyTitle();
    allSent.message = l10n.outboxEmptyMessage();
    allSent.tone = StateTone::neutral;
    m_empty = new EmptyView(l10n, std::move(allSent));
    m_empty->setObjectName(QStringLiteral("outboxEmpty"));
    m_list = new QScrollArea;
    makeFocusContainer(m_list);
    m_list->setObjectName(QStringLiteral("outboxList"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setProperty(design::surface, QStringLiteral("page"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(cardSpacing);
    // Takes up the spare height, so that a short list stays at the top instead of spreading over
    // the page.
    m_column->addStretch();
    m_list->setWidget(content);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);

    AppScreen::Content screen;
    screen.title = l10n.outboxTitle();
    screen.body = m_body;
    screen.actions = {m_sendNow};
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

void OutboxScreen::fill(const OutboxSnapshot &snapshot, const AppLocalizations &l10n)
{
    m_sendNow->setVisible(snapshot.pendingCount() > 0);
    // A queue set aside is tested separately, because the notice must be shown even when no
    // command is waiting or refused; the list then holds that notice alone.
    const bool empty = snapshot.isEmpty() && !snapshot.setAside;
    // The widgets are put in order first, since the Tab order below is to follow their places in
    // the layout.
    arrangeWidgets(m_column, empty ? QList<QWidget *>() : listItems(snapshot, l10n));
    // New cards joined the window's Tab order at its end: Tab goes through the list as it is
    // laid out.
    if (!m_items.finish(m_list).isEmpty())
        FocusPlace::placeInTabOrder(m_list->widget());
    // Switched last, when the list already has its new content.
    m_body->setCurrentWidget(empty ? m_empty : static_cast<QWidget *>(m_list));
}

QList<QWidget *> OutboxScreen::listItems(const OutboxSnapshot &snapshot,
                                         const AppLocalizations &l10n)
{
    QList<QWidget *> items;
    // Read without watching: a change in the descriptions alone does not draw the page again.
    const auto descriptions = m_container.read(queuedCommandDescriptionsProvider);

    if (snapshot.setAside) {
        OutboxListLook look;
        for (const PendingMutation &command : snapshot.setAside->readBack)
            look.commands.append(descriptions->describe(command, l10n));
        // The notice has a fixed key, as there is at most one in a snapshot. Its look holds the
        // commands read back, so it is drawn anew if they differ.
        items.append(m_items.take(QStringLiteral("setAside"), look, [this, look, &l10n] {
            return new SetAsideQueueCard(look.commands, l10n, [this] {
                m_container.read(mutationOutboxProvider)->dismissSetAside(); // not awaited
            });
        }));
        if (!snapshot.isEmpty())
            items.append(sectionGap(QStringLiteral("gap:setAside")));
    }
    if (snapshot.pendingCount() > 0) {
        items.append(sectionTitle(QStringLiteral("title:waiting"),
                                  l10n.outboxWaitingSection(snapshot.pendingCount()), false, l10n));
        for (int i = 0; i < snapshot.pendingCount(); ++i) {
            // The key identifies the command across snapshots, where an index would shift as
            // commands leave the queue. The prefix separates the two kinds of card: a waiting
            // command that is refused gets a new card, not its old one.
            const QString &key = snapshot.pending[i].key;
            OutboxListLook look;
            look.commands = {descriptions->describe(snapshot.pending[i], l10n)};
            look.waitReason = snapshot.waitReasonOf(key);
            look.saved = snapshot.isSaved(key);
            // Deliberately not part of the look. When the first of three commands is sent, the
            // other two move from 2 and 3 to 1 and 2, and their cards are renumbered below without
            // being drawn anew. The cast holds because keys with the "waiting:" prefix are used
            // only with this builder.
            const int position = i + 1;
            auto *card = static_cast<WaitingCommandCard *>(
                m_items.take(QStringLiteral("waiting:") + key, look, [look, position, &l10n] {
                    return new WaitingCommandCard(position, look.commands.first(), look.waitReason,
                                                  l10n, look.saved);
                }));
            card->setPosition(position);
            items.append(card);
        }
    }
    // Set only between two sections that are both present, so a single section has no stray gap.
    if (snapshot.pendingCount() > 0 && snapshot.rejectedCount() > 0)
        items.append(sectionGap(QStringLiteral("gap:refused")));
    if (snapshot.rejectedCount() > 0) {
        // The button to remove all appears from two refused commands on; for one, the card's own
        // button is enough.
        items.append(sectionTitle(QStringLiteral("title:refused"),
                                  l10n.outboxRefusedSection(snapshot.rejectedCount()),
                                  snapshot.rejectedCount() >= 2, l10n));
        for (const RejectedMutation &refused : snapshot.rejected) {
            const QString key = refused.command.key;
            OutboxListLook look;
            look.commands = {descriptions->describe(refused.command, l10n)};
            look.reason = refused.reason;
            look.saved = snapshot.isSaved(key);
            // The callbacks take the key by value because they live as long as the card, well
            // after this snapshot is gone. Resending hands its result back to the card, while
            // removing does not.
            items.append(
                m_items.take(QStringLiteral("refused:") + key, look, [this, look, key, &l10n] {
                    return new RefusedCommandCard(
                        look.commands.first(), look.reason, l10n,
                        [this, key] {
                            m_container.read(mutationOutboxProvider)
                                ->dismissRejected(key); // not awaited
                        },
                        [this, key] { return resendRefusedCommand(m_container, key); }, look.saved);
                }));
        }
    }
    return items;
}

// The text carries the count, so a title is drawn anew whenever its section grows or shrinks.
// Going from 2 refused commands to 1 changes both the text and removeAll, and the new title comes
// without the button.
QWidget *OutboxScreen::sectionTitle(const QString &key, const QString &text, bool removeAll,
                                    const AppLocalizations &l10n)
{
    OutboxListLook look;
    look.text = text;
    look.removeAll = removeAll;
    return m_items.take(key, look, [this, text, removeAll, &l10n] {
        QPushButton *button = nullptr;
        if (removeAll) {
            button = new QPushButton(l10n.outboxRemoveAll());
            button->setObjectName(QStringLiteral("outboxRemoveAll"));
            button->setProperty(design::buttonVariant, QStringLiteral("text"));
            button->setCursor(Qt::PointingHandCursor);
            connect(button, &QPushButton::clicked, this, [this] {
                m_container.read(mutationOutboxProvider)->clearRejected(); // not awaited
            });
        }
        return new OutboxSectionTitle(text, button);
    });
}

// The wider gap between two sections: with the list's spacing on either side of it.
QWidget *OutboxScreen::sectionGap(const QString &key)
{
    // The look is always the default one, so a gap never counts as changed.
    return m_items.take(key, OutboxListLook{}, [] {
        auto *gap = new QWidget;
        // The column already puts 8 on either side of the gap, so 24 - 2 * 8 leaves 8 for the
        // widget, and the cards end up 24 apart.
        gap->setFixedHeight(sectionSpacing - 2 * cardSpacing);
        return gap;
    });
}

} // namespace tavrik
