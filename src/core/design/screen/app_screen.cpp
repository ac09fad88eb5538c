/*
 * Lays out a page as a bar on top with the content under it: a single body, or a stack of tab
 * pages chosen from a tab bar. The bar is built first, because the tab loop fills the tab bar made
 * there. A tab given as a builder gets an empty slot in the stack and is built when first
 * selected. The button before the title is refreshed on show, on a change of parent and on the
 * host's changed signal, and its click goes back to that host.
 */
#include "core/design/screen/app_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/page_host.h"
#include "core/design/layout/readable_width.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace tavrik {

namespace {
constexpr int appBarHeight = 64;
} // namespace

AppScreen::AppScreen(Content content, QWidget *parent)
    : QWidget(parent)
{
    setProperty(design::surface, QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar(content));

    if (content.tabs.empty()) {
        m_content = frame(content.body ? content.body : new QWidget, content.fullWidth);
    } else {
        delete content.body; // the body is not used when there are tabs
        m_stack = new QStackedWidget;
        // m_tabBuilds and m_tabSlots get one entry per tab, so the tab bar's index serves for both
        // and for the stack.
        for (AppTab &tab : content.tabs) {
            m_tabBar->addTab(tab.label);
            QWidget *child = tab.child;
            if (!child) {
                child = new QWidget;
                // buildTab() adds the built widget to this layout, so a slot with a builder must
                // have one. A tab with neither child nor builder stays an empty page.
                if (tab.build) {
                    auto *slotLayout = new QVBoxLayout(child);
                    slotLayout->setContentsMargins(0, 0, 0, 0);
                }
            }
            // A ready child leaves an empty builder here, which makes buildTab() return at once
            // for that tab.
            m_tabBuilds.push_back(tab.child ? nullptr : std::move(tab.build));
            m_tabSlots.push_back(child);
            m_stack->addWidget(frame(child, content.fullWidth));
        }
        // An index out of range falls to the nearest tab: with three tabs, 7 becomes 2 and -1
        // becomes 0.
        const int initial =
            std::clamp(content.initialTab, 0, static_cast<int>(content.tabs.size()) - 1);
        // The initial tab is built by hand because the signal is connected only below. Connected
        // before the loop, it would fire as the first addTab() makes tab 0 current, and build that
        // tab even when another is the initial one.
        buildTab(initial);
        m_tabBar->setCurrentIndex(initial);
        m_stack->setCurrentIndex(initial);
        connect(m_tabBar, &QTabBar::currentChanged, m_stack, [this](int index) {
            // Built before the stack switches, so the page is filled by the time it shows.
            buildTab(index);
            m_stack->setCurrentIndex(index);
        });
        m_content = m_stack;
    }
    layout->addWidget(m_content, 1);
}

// Besides returning the bar, this sets the members that later calls rely on: the row and leading
// slot for refreshLeading(), the title column for setSubtitle(), and the tab bar, which is made
// only when there are tabs.
QWidget *AppScreen::buildAppBar(const Content &content)
{
    auto *bar = new QWidget;
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *row = new QWidget;
    // 64 px, taller only when large text needs it.
    row->setMinimumHeight(appBarHeight);
    m_barRow = new QHBoxLayout(row);
    m_barRow->setContentsMargins(16, 4, 8, 4);
    m_barRow->setSpacing(4);
    // The drawer or back button goes here: 40 px and 8 px before the title.
    m_leadingSlot = new QWidget;
    m_leadingSlot->setFixedWidth(48);
    auto *slotLayout = new QHBoxLayout(m_leadingSlot);
    slotLayout->setContentsMargins(0, 0, 8, 0);
    // Made with the bar, before the body, and kept: the Tab chain follows the order widgets join
    // the window, and a button made later (once the page shows) would come after the page's
    // controls, so that Tab from it left the page. What it shows and does follows the host.
    const DesignStrings &strings = DesignStrings::current();
    m_leadingButton = new IconButton(glyph::arrowBack, strings.back);
    m_leadingButton->setObjectName(QStringLiteral("appScreenLeading"));
    m_leadingButton->setIconColor(TextColor::normal);
    connect(m_leadingButton, &QToolButton::clicked, this, [this] {
        if (!m_host)
            return;
        if (m_leading == Leading::menu)
            m_host->openDrawer();
        else if (m_leading == Leading::back)
            m_host->goBack(this);
    });
    slotLayout->addWidget(m_leadingButton);
    // Hidden until refreshLeading() finds a host that offers back or a drawer.
    m_leadingSlot->hide();
    m_barRow->addWidget(m_leadingSlot);

    m_titles = new QVBoxLayout;
    m_titles->setSpacing(0);
    m_titles->addStretch();
    auto *title = new TextBlock(content.title, TextRole::titleLarge);
    title->setMaxLines(1);
    m_titles->addWidget(title);
    m_titles->addStretch();
    // Has to follow the title and both stretches, since the subtitle is inserted by its position
    // among them.
    setSubtitle(content.subtitle);
    m_barRow->addLayout(m_titles, 1);
    for (QWidget *action : content.actions)
        m_barRow->addWidget(action, 0, Qt::AlignVCenter);
    column->addWidget(row);

    if (!content.tabs.empty()) {
        m_tabBar = new QTabBar;
        m_tabBar->setExpanding(false);
        m_tabBar->setDrawBase(false);
        // Labels are not elided; when they need more width than there is, the bar scrolls.
        m_tabBar->setUsesScrollButtons(true);
        m_tabBar->setElideMode(Qt::ElideNone);
        auto *tabs = new QHBoxLayout;
        tabs->setContentsMargins(8, 0, 8, 0);
        tabs->addWidget(m_tabBar, 0, Qt::AlignLeft);
        tabs->addStretch();
        column->addLayout(tabs);
    }
    return bar;
}

// Fills a tab's slot at its first selection. Later calls, ready children and the -1 a tab bar
// reports when it has no current tab all end at the first check.
void AppScreen::buildTab(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tabBuilds.size()) || !m_tabBuilds[index])
        return;
    // The builder is taken out before it runs, so a call for the same tab from inside build()
    // cannot build it twice.
    const auto build = std::exchange(m_tabBuilds[index], nullptr);
    QWidget *built = build();
    QWidget *slot = m_tabSlots[index];
    slot->layout()->addWidget(built);
    // The slot stands as tall as what it holds wants: a list screen that fills the page makes
    // it fill too, or the readable-width frame around it stops at the list's hint, short of the
    // window's bottom.
    QSizePolicy policy(QSizePolicy::Preferred, built->sizePolicy().verticalPolicy());
    // The policy's constructor takes only the two directions, so height-for-width is carried over
    // on its own; without it wrapped content would lose its say in the slot's height.
    policy.setHeightForWidth(built->sizePolicy().hasHeightForWidth());
    slot->setSizePolicy(policy);
}

QWidget *AppScreen::frame(QWidget *child, bool fullWidth)
{
    return fullWidth ? child : new ReadableWidth(child);
}

void AppScreen::setSubtitle(const std::optional<QString> &subtitle)
{
    // No value removes the label altogether, so it takes no height and the stretches centre the
    // title alone.
    if (!subtitle) {
        delete m_subtitle;
        m_subtitle = nullptr;
        return;
    }
    if (!m_subtitle) {
        m_subtitle = new TextBlock(QString(), TextRole::labelSmall);
        m_subtitle->setObjectName(QStringLiteral("appScreenSubtitle"));
        m_subtitle->setColorRole(TextColor::onSurfaceVariant);
        m_subtitle->setMaxLines(1);
        // The column holds stretch 0, title 1 and stretch 2, so inserting at 2 pushes the closing
        // stretch to 3.
        m_titles->insertWidget(2, m_subtitle); // under the title, above the closing stretch
    }
    m_subtitle->setText(*subtitle);
}

std::optional<QString> AppScreen::subtitle() const
{
    return m_subtitle ? std::optional(m_subtitle->text()) : std::nullopt;
}

// Gives -1 for a page without tabs.
int AppScreen::currentTab() const
{
    return m_tabBar ? m_tabBar->currentIndex() : -1;
}

void AppScreen::showEvent(QShowEvent *event)
{
    // Qt sends ParentChange only to the widget that is moved, so a host gained through an
    // ancestor's move is picked up here.
    QWidget::showEvent(event);
    refreshLeading();
}

bool AppScreen::event(QEvent *event)
{
    // Moving into a shell may bring a page host.
    if (event->type() == QEvent::ParentChange)
        refreshLeading();
    return QWidget::event(event);
}

void AppScreen::refreshLeading()
{
    PageHost *host = PageHost::of(this);
    // The old host is disconnected first, so that its changes no longer refresh this page, and the
    // new one is connected once, however often this runs.
    if (host != m_host) {
        if (m_host)
            disconnect(m_host, nullptr, this, nullptr);
        m_host = host;
        if (host)
            connect(host, &PageHost::changed, this, &AppScreen::refreshLeading);
    }
    // Back wins over the menu when the host offers both.
    Leading wanted = Leading::none;
    if (host && host->canGoBack(this))
        wanted = Leading::back;
    else if (host && host->isDrawerLayout())
        wanted = Leading::menu;
    if (wanted == m_leading)
        return;
    m_leading = wanted;
    if (wanted == Leading::none) {
        m_leadingSlot->hide();
        // Without the button the title starts at 16. With it the left margin is 8, and the title
        // starts at 8 + 48 for the slot + 4 spacing = 60.
        m_barRow->setContentsMargins(16, 4, 8, 4);
        return;
    }
    const DesignStrings &strings = DesignStrings::current();
    const QString name = wanted == Leading::menu ? strings.menu : strings.back;
    m_leadingButton->setGlyph(wanted == Leading::menu ? glyph::menu : glyph::arrowBack);
    plainText::setToolTip(m_leadingButton, name);
    // The button shows only a glyph, so a screen reader needs the name, which changes along with
    // it.
    m_leadingButton->setAccessibleName(name);
    m_leadingSlot->show();
    m_barRow->setContentsMargins(8, 4, 8, 4);
}

} // namespace tavrik
