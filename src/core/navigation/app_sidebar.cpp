/*
 * Builds the navigation column from the lists of sidebarEntries(): a header, a scrolled list with
 * room for the history, and a footer. addEntries() makes a tile for each entry and records the
 * pair in m_tiles, which render(), fit() and revealSelected() rely on later. A router change leads
 * to render(), which relabels and reselects the tiles; a change of height or content leads to
 * fit(), which picks the density and caps the history. Both end by starting m_reveal, so scrolling
 * to the selected tile waits for the event loop. A click goes through choose() to the router, then
 * to the onNavigate callback.
 */
#include "core/navigation/app_sidebar.h"

#include "core/design/controls/app_logo.h"
#include "core/design/controls/hairline.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The sidebar's spacing at full size, and dense where the entries would not fit otherwise.
struct SidebarSpacing
{
    int tileInset;
    // Applied above and below each tile, so neighbours stand twice this apart: 4 at full size, 0
    // when dense.
    int tileGap;
    int headerTop;
    int headerBottom;
    int beforeDivider;
    int afterDivider;
    int footerInset;
};

// With the 13 entries of sidebarEntries(), the spacing outside the tiles adds up to 120 at full
// size (28 header, 52 gaps, 24 around the divider, 16 footer) and to 36 when dense.
constexpr SidebarSpacing fullSidebarSpacing{12, 2, 16, 12, 16, 8, 8};
constexpr SidebarSpacing denseSidebarSpacing{4, 0, 8, 8, 8, 4, 4};

const SidebarSpacing &sidebarSpacing(bool dense)
{
    return dense ? denseSidebarSpacing : fullSidebarSpacing;
}

QWidget *divider(QWidget *parent)
{
    auto *line = new Hairline(Qt::Horizontal, Hairline::Tone::divider, parent);
    line->setObjectName(QStringLiteral("divider"));
    return line;
}

// Hands the row layout back through `row`, since setDense() changes its margins and
// heightWithoutHistory() measures it.
QWidget *header(QWidget *parent, QHBoxLayout *&row)
{
    auto *box = new QWidget(parent);
    row = new QHBoxLayout(box);
    // Top and bottom must equal headerTop and headerBottom of fullSidebarSpacing: m_dense starts
    // false, so a first setDense(false) returns without applying them.
    row->setContentsMargins(16, 16, 16, 12);
    row->setSpacing(12);
    row->addWidget(new AppLogo(LogoLayout::mark, 32, std::nullopt, box));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *name = new QLabel(QStringLiteral("TAVRIK"), box);
    ThemeHost::styleText(name, TextRole::titleMedium);
    auto *tagline = new QLabel(QStringLiteral("AI Workspace"), box);
    tagline->setObjectName(QStringLiteral("onSurfaceVariant"));
    ThemeHost::styleText(tagline, TextRole::labelSmall);
    texts->addWidget(name);
    texts->addWidget(tagline);
    row->addLayout(texts, 1);
    return box;
}

} // namespace

AppSidebar::AppSidebar(Container &container, Router &router, std::function<void()> onNavigate,
                       QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_onNavigate(std::move(onNavigate))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_reveal(new QTimer(this))
{
    setObjectName(QStringLiteral("appSidebar"));
    // The sidebar paints the navigation background itself: in the drawer nothing lies beneath.
    setAttribute(Qt::WA_StyledBackground);
    setProperty(design::surface, QStringLiteral("navigation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header(this, m_headerRow));

    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setObjectName(QStringLiteral("sidebarEntries"));
    makeFocusContainer(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    m_list = list;
    list->setAutoFillBackground(false);
    list->installEventFilter(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(8, 0, 8, 0);
    listLayout->setSpacing(0);
    addEntries(listLayout, sidebarEntries().top);
    m_listLayout = listLayout;
    // The place just after the top entries, where setHistory() inserts. An entry adds three items
    // (gap, tile, gap), so two entries give index 6.
    m_historyIndex = listLayout->count();
    m_beforeDivider = new QSpacerItem(0, fullSidebarSpacing.beforeDivider, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed);
    listLayout->addSpacerItem(m_beforeDivider);
    listLayout->addWidget(divider(list));
    m_afterDivider = new QSpacerItem(0, fullSidebarSpacing.afterDivider, QSizePolicy::Minimum,
                                     QSizePolicy::Fixed);
    listLayout->addSpacerItem(m_afterDivider);
    addEntries(listLayout, sidebarEntries().main);
    listLayout->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    column->addWidget(divider(this));
    auto *footer = new QWidget(this);
    auto *footerLayout = new QVBoxLayout(footer);
    m_footerLayout = footerLayout;
    footerLayout->setContentsMargins(8, 8, 8, 8);
    footerLayout->setSpacing(0);
    addEntries(footerLayout, sidebarEntries().footer);
    column->addWidget(footer);

    // After the layouts that a change asks for have run.
    m_reveal->setSingleShot(true);
    // With a zero interval and a single shot, several start() calls before the event loop runs
    // again end in one reveal.
    m_reveal->setInterval(0);
    connect(m_reveal, &QTimer::timeout, this, &AppSidebar::revealSelected);
    connect(&m_router, &Router::changed, this, &AppSidebar::render);
    // Comes last because render() walks m_tiles and starts m_reveal.
    m_scope->render();
}

// Inserting makes the list the widget's parent. m_history is a plain pointer read at each fit(),
// so the history must not be deleted while the sidebar is in use.
void AppSidebar::setHistory(QWidget *history)
{
    m_history = history;
    m_listLayout->insertWidget(m_historyIndex, history);
    fit();
}

void AppSidebar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

bool AppSidebar::eventFilter(QObject *watched, QEvent *event)
{
    // The history (conversations come and go) or the text size changed what the entries need.
    if (watched == m_list && event->type() == QEvent::LayoutRequest)
        fit();
    return QWidget::eventFilter(watched, event);
}

// Measures either density whichever is in force: the current header margins are taken out and the
// wanted ones added, and the tiles are asked for their height at a given inset. A result that
// depended on m_dense could make fit() flip back and forth.
int AppSidebar::heightWithoutHistory(bool dense) const
{
    const SidebarSpacing &spacing = sidebarSpacing(dense);
    const QMargins headerMargins = m_headerRow->contentsMargins();
    const int header = m_headerRow->sizeHint().height() - headerMargins.top() -
                       headerMargins.bottom() + spacing.headerTop + spacing.headerBottom;
    int entries = 0;
    for (const auto &[entry, tile] : m_tiles)
        entries += tile->heightFor(spacing.tileInset) + 2 * spacing.tileGap;
    const int dividers = 2; // between the lists, and above the footer
    return header + entries + spacing.beforeDivider + spacing.afterDivider + dividers +
           2 * spacing.footerInset;
}

void AppSidebar::fit()
{
    const int height = this->height();
    // isVisibleTo() disregards whether the sidebar itself is on screen, so a history that is not
    // hidden counts even before the first show.
    const bool withHistory = m_history && m_history->isVisibleTo(this);
    const int historyLeast = withHistory ? m_history->minimumSizeHint().height() : 0;
    setDense(heightWithoutHistory(false) + historyLeast > height);
    if (withHistory) {
        const int room = height - heightWithoutHistory(m_dense);
        // At height 800, 600 for the rest leaves a cap of 200; 300 for the rest would leave 500,
        // cut to half the height, 400. If the room falls below historyLeast, the history keeps
        // that least and the list scrolls. The inner max keeps the upper bound from dropping below
        // the lower one, which std::clamp does not allow.
        m_history->setMaximumHeight(
            std::clamp(room, historyLeast, std::max(historyLeast, height / 2)));
    }
    m_reveal->start();
}

void AppSidebar::setDense(bool dense)
{
    // Resizing the tiles can ask for a new layout, which brings fit() back here; returning early
    // ends that round.
    if (dense == m_dense)
        return;
    m_dense = dense;
    // The entries only: a conversation's row keeps the height its menu button needs.
    const SidebarSpacing &spacing = sidebarSpacing(dense);
    for (const auto &[entry, tile] : m_tiles)
        tile->setInset(spacing.tileInset);
    for (QSpacerItem *gap : m_gaps)
        gap->changeSize(0, spacing.tileGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_beforeDivider->changeSize(0, spacing.beforeDivider, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_afterDivider->changeSize(0, spacing.afterDivider, QSizePolicy::Minimum, QSizePolicy::Fixed);
    const QMargins header = m_headerRow->contentsMargins();
    m_headerRow->setContentsMargins(header.left(), spacing.headerTop, header.right(),
                                    spacing.headerBottom);
    m_footerLayout->setContentsMargins(8, spacing.footerInset, 8, spacing.footerInset);
    // QSpacerItem::changeSize() does not notify its layout, so the cached sizes have to be dropped
    // here.
    m_listLayout->invalidate();
    m_footerLayout->invalidate();
}

void AppSidebar::revealSelected()
{
    for (const auto &[entry, tile] : m_tiles) {
        if (tile->isSelected() && m_scroll->widget()->isAncestorOf(tile))
            m_scroll->ensureWidgetVisible(tile, 0, 0);
    }
}

// The click handlers and m_tiles keep the address of each entry, so `entries` must outlive the
// sidebar, as the static lists of sidebarEntries() do. A temporary vector would leave them
// dangling.
void AppSidebar::addEntries(QVBoxLayout *layout, const std::vector<SidebarEntry> &entries)
{
    for (const SidebarEntry &entry : entries) {
        // The sidebar is the parent only until addWidget() moves the tile under the layout's own
        // widget; revealSelected() depends on that to tell list tiles from footer ones.
        auto *tile = new SidebarTile(entry.icon, 0.12, this);
        tile->setObjectName(entry.path.isEmpty() ? QStringLiteral("newChat") : entry.path);
        connect(tile, &SidebarTile::clicked, this, [this, &entry] { choose(entry); });
        for (int side = 0; side < 2; ++side) {
            auto *gap = new QSpacerItem(0, fullSidebarSpacing.tileGap, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed);
            m_gaps.push_back(gap);
            if (side == 0) {
                layout->addSpacerItem(gap);
                layout->addWidget(tile);
            } else {
                layout->addSpacerItem(gap);
            }
        }
        m_tiles.emplace_back(&entry, tile);
    }
}

void AppSidebar::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    for (auto &[entry, tile] : m_tiles) {
        tile->setLabel(entry->label(*l10n));
        // Entries of other kinds are not marked, even when their location lies in a branch:
        // branchIndexOf() gives -1 for /dashboard/production.
        tile->setSelected(entry->kind == SidebarEntry::Kind::Branch &&
                          branchIndexOf(entry->path) == m_router.currentBranch());
    }
    m_reveal->start();
}

void AppSidebar::choose(const SidebarEntry &entry)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::Action:
        // Directly connected slots run before the switch to the chat branch.
        Q_EMIT newChatRequested();
        toBranch(QStringLiteral("/chat"));
        break;
    case SidebarEntry::Kind::Branch:
        toBranch(entry.path);
        break;
    case SidebarEntry::Kind::Link:
        m_router.go(entry.path);
        break;
    case SidebarEntry::Kind::Page:
        m_router.push(entry.path);
        break;
    }
    if (m_onNavigate)
        m_onNavigate();
}

void AppSidebar::toBranch(const QString &path)
{
    const int index = branchIndexOf(path);
    // The branch already shown returns to its root; another shows where it was left.
    m_router.goBranch(index, index == m_router.currentBranch());
}

} // namespace tavrik
