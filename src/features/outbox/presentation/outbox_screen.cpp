#include "features/outbox/presentation/outbox_screen.h"

#include "core/design/controls/area_presses.h"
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
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardGap = 8;
constexpr int sectionGap = 24;

} // namespace

OutboxScreen::OutboxScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("outboxScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The cards carry the theme's colours: draw them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { m_scope->render(); });
    m_scope->render();
}

void OutboxScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const OutboxSnapshot snapshot = watchOutboxSnapshot(*m_scope);
    if (l10n != m_builtFor)
        build(*l10n);
    m_builtFor = l10n;
    // A refused command removed takes its card away and brings the next under the pointer: not
    // while the press that removed it may still be part of a double click, whose second press
    // would remove a command the user has not seen.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    fill(snapshot, *l10n);
}

void OutboxScreen::build(const AppLocalizations &l10n)
{
    delete m_screen;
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
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);

    AppScreen::Content content;
    content.title = l10n.outboxTitle();
    content.body = m_body;
    content.actions = {m_sendNow};
    m_screen = new AppScreen(std::move(content));
    layout()->addWidget(m_screen);
}

void OutboxScreen::fill(const OutboxSnapshot &snapshot, const AppLocalizations &l10n)
{
    m_sendNow->setVisible(snapshot.pendingCount() > 0);
    if (snapshot.isEmpty() && !snapshot.setAside) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    // The list is made again from the snapshot; the scroll area keeps its place.
    const int scrolled = scrollPlace(m_list->verticalScrollBar());
    m_list->setWidget(list(snapshot, l10n));
    holdScrollValue(m_list->verticalScrollBar(), scrolled);
    m_body->setCurrentWidget(m_list);
}

QWidget *OutboxScreen::list(const OutboxSnapshot &snapshot, const AppLocalizations &l10n)
{
    auto *content = new QWidget;
    content->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(cardGap);
    const auto descriptions = m_container.read(queuedCommandDescriptionsProvider);

    if (snapshot.setAside) {
        QList<OutboxCommandInfo> readBack;
        for (const PendingMutation &command : snapshot.setAside->readBack)
            readBack.append(descriptions->describe(command, l10n));
        column->addWidget(new SetAsideQueueCard(readBack, l10n, [this] {
            m_container.read(mutationOutboxProvider)->dismissSetAside(); // not awaited
        }));
        if (!snapshot.isEmpty())
            column->addSpacing(sectionGap - cardGap);
    }
    if (snapshot.pendingCount() > 0) {
        column->addWidget(
            new OutboxSectionTitle(l10n.outboxWaitingSection(snapshot.pendingCount())));
        for (int i = 0; i < snapshot.pendingCount(); ++i) {
            const QString &key = snapshot.pending[i].key;
            column->addWidget(
                new WaitingCommandCard(i + 1, descriptions->describe(snapshot.pending[i], l10n),
                                       snapshot.waitReasonOf(key), l10n, snapshot.isSaved(key)));
        }
    }
    if (snapshot.pendingCount() > 0 && snapshot.rejectedCount() > 0)
        column->addSpacing(sectionGap - cardGap);
    if (snapshot.rejectedCount() > 0) {
        QPushButton *removeAll = nullptr;
        if (snapshot.rejectedCount() >= 2) {
            removeAll = new QPushButton(l10n.outboxRemoveAll());
            removeAll->setObjectName(QStringLiteral("outboxRemoveAll"));
            removeAll->setProperty(design::buttonVariant, QStringLiteral("text"));
            removeAll->setCursor(Qt::PointingHandCursor);
            connect(removeAll, &QPushButton::clicked, this, [this] {
                m_container.read(mutationOutboxProvider)->clearRejected(); // not awaited
            });
        }
        column->addWidget(
            new OutboxSectionTitle(l10n.outboxRefusedSection(snapshot.rejectedCount()), removeAll));
        for (const RejectedMutation &refused : snapshot.rejected) {
            const QString key = refused.command.key;
            column->addWidget(new RefusedCommandCard(
                descriptions->describe(refused.command, l10n), refused.reason, l10n,
                [this, key] {
                    m_container.read(mutationOutboxProvider)->dismissRejected(key); // not awaited
                },
                [this, key] { return resendRefusedCommand(m_container, key); },
                snapshot.isSaved(key)));
        }
    }
    column->addStretch();
    return content;
}

} // namespace tavrik
