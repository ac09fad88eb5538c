#include "core/navigation/app_sidebar.h"

#include "core/design/controls/app_logo.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine); // drawn in the theme's divider colour
    line->setFixedHeight(1);
    return line;
}

QWidget *header(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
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
{
    setObjectName(QStringLiteral("appSidebar"));
    // The sidebar paints the navigation background itself: in the drawer nothing lies beneath.
    setAttribute(Qt::WA_StyledBackground);
    setProperty(design::surface, QStringLiteral("navigation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header(this));

    auto *scroll = new QScrollArea(this);
    makeFocusContainer(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(8, 0, 8, 0);
    listLayout->setSpacing(0);
    addEntries(listLayout, sidebarEntries().top);
    m_listLayout = listLayout;
    m_historyIndex = listLayout->count();
    listLayout->addSpacing(16);
    listLayout->addWidget(divider(list));
    listLayout->addSpacing(8);
    addEntries(listLayout, sidebarEntries().main);
    listLayout->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    column->addWidget(divider(this));
    auto *footer = new QWidget(this);
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(8, 8, 8, 8);
    addEntries(footerLayout, sidebarEntries().footer);
    column->addWidget(footer);

    connect(&m_router, &Router::changed, this, &AppSidebar::render);
    m_scope->render();
}

void AppSidebar::setHistory(QWidget *history)
{
    m_listLayout->insertWidget(m_historyIndex, history);
}

void AppSidebar::addEntries(QVBoxLayout *layout, const std::vector<SidebarEntry> &entries)
{
    for (const SidebarEntry &entry : entries) {
        auto *tile = new SidebarTile(entry.icon, 0.12, this);
        tile->setObjectName(entry.path.isEmpty() ? QStringLiteral("newChat") : entry.path);
        connect(tile, &SidebarTile::clicked, this, [this, &entry] { choose(entry); });
        layout->addSpacing(2);
        layout->addWidget(tile);
        layout->addSpacing(2);
        m_tiles.emplace_back(&entry, tile);
    }
}

void AppSidebar::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    for (auto &[entry, tile] : m_tiles) {
        tile->setLabel(entry->label(*l10n));
        tile->setSelected(entry->kind == SidebarEntry::Kind::Branch &&
                          branchIndexOf(entry->path) == m_router.currentBranch());
    }
}

void AppSidebar::choose(const SidebarEntry &entry)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::Action:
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
