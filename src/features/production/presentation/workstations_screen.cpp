/*
 * Shows the workstations and the queue of the chosen one in a frame that holds the selection; the
 * screen keeps no copy and reads it back for the title, the "Close" button and the card marks. A
 * change of language, list, width or selection runs render() through m_scope, which brings the
 * list pane up to date first and the title and buttons second. Input goes the other way: a card or
 * "Close" changes the frame's selection, and a refresh reloads the data that render() watches.
 */
#include "features/production/presentation/workstations_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/view_swap.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/production/data/workstation_repository.h"
#include "features/production/presentation/station_queue_view.h"
#include "l10n/app_localizations.h"
#include "l10n/whole_figure.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

// The order in the body matters. render() uses both m_frame and m_host, so the first one runs at
// the very end, when the two exist.
WorkstationsScreen::WorkstationsScreen(Container &container, std::optional<QString> workstation,
                                       QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_listPane(new QWidget)
{
    setObjectName(QStringLiteral("workstationsScreen"));
    auto *paneLayout = new QVBoxLayout(m_listPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    m_frame = new MasterDetailFrame(
        m_listPane,
        [&container](const QString &name) { return new StationQueueView(container, name); },
        [this] { return placeholder(); });
    m_frame->setNarrowShowsDetail(true);
    // Selected before the signals below are connected: a render from here would reach m_host,
    // which is still null.
    if (workstation)
        m_frame->select(*workstation);
    // A render that changes the selection itself (the first workstation) is not run again.
    connect(m_frame, &MasterDetailFrame::wideChanged, this, [this] { m_scope->render(); });
    connect(m_frame, &MasterDetailFrame::selectionChanged, this, [this] { m_scope->render(); });

    // F5 stands in for pulling either pane: the queue shown (with the list), or the list.
    auto *refresh = new QAction(this);
    refresh->setShortcut(QKeySequence::Refresh);
    // F5 works while the focus is on this screen or on a widget inside it, and not elsewhere in
    // the window.
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QAction::triggered, this, [this] {
        Container &container = m_container;
        // Both are asked for because the queue is reloaded by its workstation's name; without a
        // queue or a selection the list alone is read again.
        if (m_frame->detail() && m_frame->selected())
            reloadWorkstation(container, *m_frame->selected());
        else
            container.invalidate(workstationsProvider);
    });
    addAction(refresh);
    m_host = std::make_unique<AppScreenHost>(this);
    m_scope->render();
}

// Defined here because the header only declares AppScreenHost, and the unique_ptr needs the full
// type to delete it.
WorkstationsScreen::~WorkstationsScreen() = default;

// The list goes first: offering the first workstation can change the selection, and showScreen()
// takes the title and the "Close" button from it.
void WorkstationsScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    renderList(m_l10n);
    showScreen();
}

void WorkstationsScreen::showScreen()
{
    // Narrow with a workstation: its name as the title and "Close"; otherwise "Workstations".
    const bool queueAlone = !m_frame->isWide() && m_frame->selected().has_value();
    const QString title = queueAlone ? *m_frame->selected() : m_l10n->workstationsTitle();
    // Most renders concern the list alone and end here, with the buttons left in place. Both
    // values are compared because a workstation may bear the same name as the screen's title.
    // m_screenShown lets the first call through whatever the title is.
    if (m_screenShown && title == m_shownTitle && queueAlone == m_shownClose)
        return;
    m_shownTitle = title;
    m_shownClose = queueAlone;
    m_screenShown = true;
    AppScreen::Content content;
    content.title = title;
    // The same frame is handed over each time, so the selection and the queue in it outlast a
    // change of title; only the buttons are made anew.
    content.body = m_frame;
    content.fullWidth = true;
    auto *refresh = new IconButton(glyph::refresh, m_l10n->workstationsRefresh());
    refresh->setObjectName(QStringLiteral("workstationsRefresh"));
    connect(refresh, &IconButton::clicked, this, [this] {
        Container &container = m_container;
        if (m_frame->detail() && m_frame->selected())
            reloadWorkstation(container, *m_frame->selected());
        else
            container.invalidate(workstationsProvider);
    });
    content.actions.append(refresh);
    if (queueAlone) {
        auto *close = new IconButton(glyph::close, m_l10n->workstationsClose());
        close->setObjectName(QStringLiteral("workstationsClose"));
        connect(close, &IconButton::clicked, m_frame, &MasterDetailFrame::clearSelection);
        content.actions.append(close);
        // Kept for closeButton(), which returns null while there is no "Close" on the screen.
        m_close = close;
    } else {
        m_close = nullptr;
    }
    m_host->show(std::move(content));
}

void WorkstationsScreen::renderList(const std::shared_ptr<const AppLocalizations> &l10n)
{
    const AsyncValue<QList<WorkstationItem>> state = m_scope->watch(workstationsProvider);
    // The first workstation, in the server's order, once the list holds one; before the cards
    // are made, so that they mark it.
    const QList<WorkstationItem> *first = state.valueOrNull();
    // Nothing is offered while the list is still unread or when it is empty.
    m_frame->offerFirst(first && !first->isEmpty() ? std::optional(first->first().name)
                                                   : std::nullopt);
    // The retry and refresh actions below capture the container and not the screen, so they do not
    // depend on the screen's members.
    Container &container = m_container;
    QWidget *view = nullptr;
    // A reload keeps what is shown, the list or the failure, until its answer.
    if (state.hasError()) {
        view = new ErrorView(*l10n, state.error(),
                             [&container] { container.invalidate(workstationsProvider); });
    } else if (const QList<WorkstationItem> *items = state.valueOrNull()) {
        // An empty list is a successful answer, so it gets its own view with a refresh button in
        // place of a bare pane.
        if (items->isEmpty()) {
            EmptyView::Content empty;
            empty.icon = glyph::build;
            empty.title = l10n->workstationsEmptyTitle();
            empty.message = l10n->workstationsEmptyMessage();
            empty.primaryLabel = l10n->workstationsRefresh();
            empty.primaryAction = [&container] { container.invalidate(workstationsProvider); };
            view = new EmptyView(*l10n, std::move(empty));
            view->setObjectName(QStringLiteral("workstationsEmpty"));
        } else {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(8);
            for (const WorkstationItem &item : *items)
                column->addWidget(stationCard(item, *l10n));
            // Takes up the spare height, so that a few cards stay together at the top and are not
            // stretched over the pane.
            column->addStretch(1);
            view = verticalScroll(page);
        }
    } else {
        // Reached only with neither an error nor a value, as before the first answer.
        view = new QWidget;
        auto *layout = new QVBoxLayout(view);
        layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
    }
    swapView(m_listPane->layout(), m_listView, view);
}

// Makes one card of the list. Cards are not updated later: a new count or another selection
// reaches them when renderList() makes the whole column again.
QWidget *WorkstationsScreen::stationCard(const WorkstationItem &item, const AppLocalizations &l10n)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *name = new TextBlock(item.name, TextRole::titleMedium);
    name->setWeight(QFont::Bold);
    name->setMaxLines(1);
    name->setObjectName(QStringLiteral("workstationName"));
    texts->addWidget(name);
    // The test is whether a count is present, not whether it is above zero: a count of 0 goes
    // through the localized text, and only a missing one shows noFigure.
    auto *chip =
        new StatusChip(item.waiting ? l10n.workstationWaitingCount(*item.waiting) : noFigure,
                       StatusIntent::warning);
    texts->addWidget(chip, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    auto *chevron = new AppIcon(glyph::chevronRight, 20);
    chevron->setColorRole(TextColor::outline);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // Copied because item refers into the list being read, while the click comes later, when that
    // list may have been replaced.
    const QString key = item.name;
    // The mark is asked for once, as the card is made, which is why selectionChanged has to lead
    // to a render.
    auto *card = new AppCard(
        content, [this, key] { m_frame->select(key); }, {16, 16, 16, 16}, m_frame->marks(key));
    card->setObjectName(QStringLiteral("workstationCard"));
    return card;
}

// The frame calls this when it needs the view, which need not be during a render, so the texts are
// read and not watched.
QWidget *WorkstationsScreen::placeholder() const
{
    EmptyView::Content content;
    content.icon = glyph::build;
    const auto l10n = m_container.read(appLocalizationsProvider);
    content.title = l10n->workstationsTitle();
    content.message = l10n->workstationsPlaceholder();
    auto *view = new EmptyView(*l10n, std::move(content));
    view->setObjectName(QStringLiteral("workstationsPlaceholder"));
    return view;
}

} // namespace tavrik
