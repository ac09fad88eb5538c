/*
 * Shows the chat threads in bands in a scrolling sidebar list and rebuilds all of it whenever a
 * watched value changes. The constructor sets up a fixed label slot above the scroll area; render
 * then fills both from the threads, the active identifier, the texts and the clock. A click on a
 * tile opens the thread in the controller and moves the router to the chat branch, while a tile's
 * menu leads to the rename and delete actions. The size hints are computed from the widgets render
 * last made.
 */
#include "features/assistant/presentation/conversation_history.h"

#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/time/clock_provider.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/domain/thread_group.h"
#include "features/assistant/presentation/chat_texts.h"
#include "features/assistant/presentation/thread_actions.h"
#include "features/assistant/presentation/thread_menu.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {
constexpr int gapAbove = 16;
} // namespace

// The members are initialised in the order the class declares them: m_content has to stay declared
// before m_bandsLayout and m_scroll, which are built on it.
ConversationHistory::ConversationHistory(Container &container, Router &router,
                                         std::function<void()> onNavigate, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_onNavigate(std::move(onNavigate))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_layout(new QVBoxLayout(this))
    , m_labelSlot(new QWidget(this))
    , m_content(new QWidget)
    , m_bandsLayout(new QVBoxLayout(m_content))
    , m_scroll(verticalScroll(m_content))
{
    setObjectName(QStringLiteral("conversationHistory"));
    m_layout->setContentsMargins(0, gapAbove, 0, 0);
    m_layout->setSpacing(0);
    m_bandsLayout->setContentsMargins(0, 0, 0, 0);
    m_bandsLayout->setSpacing(0);
    auto *labelLayout = new QVBoxLayout(m_labelSlot);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_labelSlot);
    m_scroll->setObjectName(QStringLiteral("conversationBands"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_layout->addWidget(m_scroll, 1);
    // Comes last because render fills the label slot's layout and the bands' layout, which must
    // exist by then. It goes through the scope, whose callback is render.
    m_scope->render();
}

// The gap counts even without a label, as it is the layout's fixed top margin.
int ConversationHistory::labelHeight() const
{
    return gapAbove + (m_label ? m_label->sizeHint().height() : 0);
}

// Asks for the full height of the content, not of the scroll area; when the parent gives less, the
// rest is reached by scrolling.
QSize ConversationHistory::sizeHint() const
{
    return {m_content->sizeHint().width(), labelHeight() + m_content->sizeHint().height()};
}

// Adds up the items up to and including the first tile: a heading box of 24 and a tile of 40 give
// 64 below the label. The cast yields null for the heading box and the stretch, so only a tile
// ends the loop. The width of 0 leaves the width to the parent.
QSize ConversationHistory::minimumSizeHint() const
{
    int bands = 0;
    for (int i = 0; i < m_bandsLayout->count(); ++i) {
        QLayoutItem *item = m_bandsLayout->itemAt(i);
        bands += item->sizeHint().height();
        if (qobject_cast<SidebarTile *>(item->widget()))
            break;
    }
    return {0, labelHeight() + bands};
}

void ConversationHistory::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const QList<ChatThread> threads = m_scope->watch(threadsControllerProvider);
    // The identifier, not the conversation: a streamed answer changes the open conversation
    // many times a second, and rebuilding the tiles then would close a menu opened meanwhile.
    const QString activeId = m_scope->watch(activeThreadIdProvider);
    // The provider holds a function, called here once so that all threads are grouped against the
    // same moment.
    const QDateTime now = m_scope->watch(clockProvider)();

    // Renders run from the event loop, never inside a tile's signal.
    while (QLayoutItem *item = m_bandsLayout->takeAt(0)) {
        // takeAt hands the item over to the caller, and deleting a layout item does not delete its
        // widget, so both go. The stretch has no widget, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    delete m_label;
    // labelHeight tests this pointer, and the early return below makes no new label, so it must
    // not keep pointing at the deleted one.
    m_label = nullptr;
    const QList<ThreadGroup> groups = groupThreads(threads, now);
    setVisible(!groups.isEmpty());
    // Needed before the early return as well, since an emptied list also changes the size hints.
    updateGeometry();
    if (groups.isEmpty())
        return;

    auto *label = new SectionLabel(l10n->navHistory(), m_labelSlot);
    label->setContentsMargins(12, 0, 0, 0);
    m_labelSlot->layout()->addWidget(label);
    m_label = label;
    for (const ThreadGroup &group : groups) {
        auto *heading = new TextBlock(threadBandHeading(group.band, *l10n), TextRole::labelSmall);
        heading->setColorRole(TextColor::onSurfaceVariant);
        // A text block draws no margins of its own: its insets come from a box around it.
        auto *headingBox = new QWidget(m_content);
        auto *headingLayout = new QVBoxLayout(headingBox);
        headingLayout->setContentsMargins(12, 8, 12, 2);
        headingLayout->addWidget(heading);
        m_bandsLayout->addWidget(headingBox);
        for (const ChatThread &thread : group.threads) {
            auto *tile = new SidebarTile(std::nullopt, 0.04, m_content);
            tile->setObjectName(QStringLiteral("thread:") + thread.id);
            tile->setLabel(thread.title());
            tile->setSelected(thread.id == activeId);
            auto *menuButton = new IconButton(glyph::moreVert, thread.title(), 20, tile);
            auto *menu = new ThreadMenu(*l10n, menuButton);
            // The handlers copy the thread, and the click handler below copies its identifier,
            // because the loop's reference points into the local groups, which are gone by the
            // time a signal arrives.
            connect(menu, &ThreadMenu::renameChosen, this, [this, thread] { rename(thread); });
            connect(menu, &ThreadMenu::deleteChosen, this, [this, thread] { remove(thread); });
            menuButton->setMenu(menu);
            menuButton->setPopupMode(QToolButton::InstantPopup);
            tile->setTrailing(menuButton);
            connect(tile, &SidebarTile::clicked, this, [this, id = thread.id] { open(id); });
            m_bandsLayout->addWidget(tile);
        }
    }
    // Takes up the spare height, so that a few tiles stay at the top instead of spreading out.
    m_bandsLayout->addStretch();
    // The hints now depend on the new label and tiles, so the parent layout has to ask for them
    // again.
    updateGeometry();
}

// The thread is opened before the branch changes, so the chat screen comes up with it already
// chosen. The second argument of goBranch is true only when the chat branch is already the current
// one. The callback may be empty and runs last.
void ConversationHistory::open(const QString &id)
{
    m_container.notifier(threadsControllerProvider).open(id);
    const int chat = branchIndexOf(QStringLiteral("/chat"));
    m_router.goBranch(chat, chat == m_router.currentBranch());
    if (m_onNavigate)
        m_onNavigate();
}

void ConversationHistory::rename(const ChatThread &thread)
{
    renameConversation(this, m_container, thread);
}

void ConversationHistory::remove(const ChatThread &thread)
{
    deleteConversation(this, m_container, thread);
}

} // namespace tavrik
