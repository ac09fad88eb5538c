/*
 * Lists the stored conversations beside the chat and turns clicks on them into actions.
 * ChatThreadPane::render() reads the language, the list, the open identifier and the clock through
 * one WatchScope, calls rebuild() when the language, the list or the day has changed, and then
 * tells each tile whether it is the open one. The tiles paint themselves and report clicks,
 * renames and deletions by signals, which rebuild() connects to the pane's callback and the thread
 * actions. Such a signal can lead back into render(), so callbacks are copied before they are
 * called and a replaced list is deleted later.
 */
#include "features/assistant/presentation/chat_thread_pane.h"

#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/hidden_page_renders.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/time/clock_provider.h"
#include "core/time/recent_time.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/domain/thread_group.h"
#include "features/assistant/presentation/chat_texts.h"
#include "features/assistant/presentation/thread_actions.h"
#include "features/assistant/presentation/thread_menu.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr int threadTileRadius = 12;
// Also the side margin of the band headings in rebuild(), so that they line up with the tiles'
// titles.
constexpr int padH = 12;
constexpr int padV = 10;
constexpr int menuSide = 40;
constexpr int fillMs = 200;

// One source for measuring and painting the title: shownTitle() cuts with the same font that
// paintEvent() draws with, and bold text is usually wider.
QFont titleFont(bool open)
{
    QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    if (open)
        font.setWeight(QFont::Bold);
    return font;
}

} // namespace

ChatThreadTile::ChatThreadTile(const ChatThread &thread, const QString &timeLabel,
                               const AppLocalizations &l10n, QWidget *parent)
    : QAbstractButton(parent)
    , m_thread(thread)
    , m_time(timeLabel)
    , m_menuButton(new IconButton(glyph::moreVert, thread.title(), 20, this))
    , m_menu(new ThreadMenu(l10n, m_menuButton))
{
    // ChatThreadPane::tile() looks a tile up by this name, so the prefix has to be the same in
    // both places.
    setObjectName(QStringLiteral("thread:") + thread.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the tile when the pointer enters or leaves; paintEvent() reads underMouse()
    // and would otherwise show a stale hover.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button is given no text of its own, because the tile paints it, so assistive technology
    // gets the title and the time here.
    setAccessibleName(thread.title());
    setAccessibleDescription(timeLabel);
    m_menuButton->setMenu(m_menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    connect(m_menu, &ThreadMenu::renameChosen, this, &ChatThreadTile::renameChosen);
    connect(m_menu, &ThreadMenu::deleteChosen, this, &ChatThreadTile::deleteChosen);
    // Each step stores the current strength of the fill, from 0 to 1, and paintEvent() uses it as
    // the fill's opacity.
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fill = v.toDouble();
        update();
    });
}

// render() calls this on every tile each time, so an unchanged state returns before it can disturb
// a blend in progress. The font and text colours follow m_open at once; only the fill is blended.
void ChatThreadTile::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_animation.stop();
    // A tile built for the open conversation starts filled; a change later blends over 200 ms.
    if (!isVisible()) {
        m_fill = open ? 1.0 : 0.0;
        update();
        return;
    }
    m_animation.setDuration(fillMs);
    // Starting from the present strength avoids a jump when the state flips midway: a fill that
    // has reached 0.4 on its way to 1 goes back from 0.4 to 0.
    m_animation.setStartValue(m_fill);
    m_animation.setEndValue(open ? 1.0 : 0.0);
    m_animation.start();
}

// The taller of the text and the menu button decides. With line heights of 20 and 16 the text
// takes 36 + 2 + 20 = 58, more than the button's 40 + 8 = 48. Rounding up keeps fractional line
// heights from being cut, and the fixed vertical policy makes this the tile's real height.
QSize ChatThreadTile::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const int text = int(std::ceil(theme.lineHeight(TextRole::bodyMedium) +
                                   theme.lineHeight(TextRole::labelSmall))) +
                     2;
    return {280, std::max(text + 2 * padV, menuSide + 2 * 4)};
}

// In a tile 280 wide the text gets 280 - 12 - 48 = 220 pixels.
QRect ChatThreadTile::textRect() const
{
    return rect().adjusted(padH, padV, -(menuSide + 8), -padV);
}

// Line breaks and runs of spaces are folded into single spaces first, so that a title of several
// lines still fits on one. The result depends on the width and on m_open, so it is worked out at
// each call.
QString ChatThreadTile::shownTitle() const
{
    return QFontMetrics(titleFont(m_open))
        .elidedText(m_thread.title().simplified(), Qt::ElideRight, textRect().width());
}

// The tile has no layout, so the menu button is placed by hand. In a tile 58 high it starts at y =
// (58 - 40) / 2 = 9.
void ChatThreadTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int x = rightToLeft ? 4 : width() - menuSide - 4;
    m_menuButton->setGeometry(x, (height() - menuSide) / 2, menuSide, menuSide);
}

// Only Enter is handled here; Space is left to the base class, which clicks when the key is
// released.
void ChatThreadTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ChatThreadTile::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu runs its own event loop until it closes, and the pane may render meanwhile, so
    // nothing should use the tile after this call.
    m_menu->exec(event->globalPos());
}

void ChatThreadTile::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus line is 2 pixels wide and centred on the box's edge, so it reaches 1 pixel
    // outwards; the inset keeps that pixel inside the tile.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    if (underMouse() || isDown()) {
        QColor hover = colors.onSurface;
        hover.setAlphaF(isDown() ? 0.10f : 0.05f);
        painter.setBrush(hover);
        painter.drawRoundedRect(box, threadTileRadius, threadTileRadius);
    }
    // Painted over the hover colour: at full strength it is opaque and hides the hover, while
    // during a blend both show.
    if (m_fill > 0) {
        QColor fill = colors.secondaryContainer;
        fill.setAlphaF(float(m_fill));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, threadTileRadius, threadTileRadius);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 2));
        painter.drawRoundedRect(box, threadTileRadius, threadTileRadius);
    }
    const QRect text = textRect();
    const double titleHeight = theme.lineHeight(TextRole::bodyMedium);
    const Qt::Alignment side = Qt::AlignVCenter | Qt::AlignLeading;
    painter.setFont(titleFont(m_open));
    painter.setPen(m_open ? colors.onSecondaryContainer : colors.onSurface);
    painter.drawText(QRectF(text.left(), text.top(), text.width(), titleHeight), side,
                     shownTitle());
    painter.setFont(theme.font(TextRole::labelSmall));
    painter.setPen(m_open ? colors.onSecondaryContainer : colors.onSurfaceVariant);
    // The 2 pixels between the lines are the same 2 that sizeHint() adds; change them together.
    painter.drawText(QRectF(text.left(), text.top() + titleHeight + 2, text.width(),
                            theme.lineHeight(TextRole::labelSmall)),
                     side, m_time);
}

ChatThreadPane::ChatThreadPane(Container &container, OpenAction open,
                               std::function<void()> startNew, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_open(std::move(open))
    , m_startNew(std::move(startNew))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_newChat(new QPushButton)
    , m_content(new QVBoxLayout(this))
    , m_scroll(verticalScroll(new QWidget))
{
    setObjectName(QStringLiteral("chatThreadPane"));
    m_newChat->setObjectName(QStringLiteral("chatNewChat"));
    m_newChat->setProperty(design::buttonVariant, "tonal");
    m_newChat->setCursor(Qt::PointingHandCursor);
    connect(m_newChat, &QPushButton::clicked, this, [this] {
        const auto startNew = m_startNew; // a copy: starting may change this pane
        startNew();
    });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        m_newChat->setIcon(
            glyphIcon(glyph::add, 18, ThemeHost::current().colors().onSecondaryContainer));
    });
    // The icon is made in a fixed colour, so it is made once here and again at each theme change,
    // which the connection above handles.
    m_newChat->setIcon(
        glyphIcon(glyph::add, 18, ThemeHost::current().colors().onSecondaryContainer));
    // Tab goes from "New chat" straight to the tiles; the area follows the focused tile.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_content->setContentsMargins(12, 12, 12, 0);
    m_content->setSpacing(8);
    m_content->addWidget(m_newChat);
    m_content->addWidget(m_scroll, 1);
    // A conversation the assistant answers in while the chat is left for another page is saved as
    // its turn starts and ends: the pane, hidden with the chat, draws its tiles once it shows.
    holdRendersWhileHidden(this, *m_scope);
    // Comes last because render() and rebuild() use the button and the scroll area, which have to
    // exist by then.
    m_scope->render();
}

// All four values are watched at every run, before any decision. The time is read once, so that
// the bands and the time labels of one build agree on the same moment.
void ChatThreadPane::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const QList<ChatThread> threads = m_scope->watch(threadsControllerProvider);
    const QString openId = m_scope->watch(activeThreadIdProvider);
    const QDateTime now = m_scope->watch(clockProvider)();
    // A new open identifier alone does not get in here: the tiles stay, an opened menu with them,
    // and setOpen() can blend the change. The date is compared rather than the time, since the
    // time differs at nearly every run. Without a list yet, the first run always builds.
    if (l10n != m_l10n || threads != m_shownThreads || now.date() != m_shownDay || !m_list) {
        m_l10n = l10n;
        m_shownThreads = threads;
        m_shownDay = now.date();
        m_newChat->setText(l10n->navNewChat());
        rebuild(threads, now, *l10n);
    }
    // Needed after a rebuild too, since new tiles start closed. If no tile has the open
    // identifier, none is filled.
    for (ChatThreadTile *tile : tiles())
        tile->setOpen(tile->thread().id == openId);
}

// Replaces the whole list widget instead of changing tiles in place, so its tiles and their
// connections go together with the old one.
void ChatThreadPane::rebuild(const QList<ChatThread> &threads, const QDateTime &now,
                             const AppLocalizations &l10n)
{
    ++m_builds;
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater(); // a render may follow a tile's own signal
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("chatThreadList"));
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(2);
    if (threads.isEmpty()) {
        EmptyView::Content empty;
        empty.icon = glyph::chat;
        empty.title = l10n.chatNoConversations();
        empty.message = l10n.chatNoConversationsMessage();
        column->addWidget(new EmptyView(l10n, empty), 1);
        m_scroll->setWidget(m_list);
        return;
    }
    // The formats are looked up once for the language and shared by all time labels of this build.
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    for (const ThreadGroup &group : groupThreads(threads, now)) {
        auto *heading = new TextBlock(threadBandHeading(group.band, l10n), TextRole::labelSmall);
        heading->setColorRole(TextColor::onSurfaceVariant);
        auto *headingBox = new QWidget;
        auto *headingLayout = new QVBoxLayout(headingBox);
        headingLayout->setContentsMargins(padH, 10, padH, 4);
        headingLayout->addWidget(heading);
        column->addWidget(headingBox);
        for (const ChatThread &thread : group.threads) {
            auto *tile =
                new ChatThreadTile(thread, recentTimeLabel(thread.updatedAt, now, *formats), l10n);
            // The lambdas hold copies of the identifier or the conversation: the groups live only
            // as long as this loop, and a reference into them would dangle by the time of a click.
            connect(tile, &QAbstractButton::clicked, this, [this, id = thread.id] {
                const OpenAction open = m_open;
                open(id);
            });
            connect(tile, &ChatThreadTile::renameChosen, this,
                    [this, thread] { renameConversation(this, m_container, thread); });
            connect(tile, &ChatThreadTile::deleteChosen, this,
                    [this, thread] { deleteConversation(this, m_container, thread); });
            column->addWidget(tile);
        }
    }
    // Keeps a short list at the top; without it the layout would spread the spare height between
    // the rows.
    column->addStretch(1);
    // Handed over only when filled, because QScrollArea expects the widget's layout to be in
    // place. The scroll area owns the list from here on.
    m_scroll->setWidget(m_list);
}

// Searches the current list only, so tiles of a replaced list that still await deletion are not
// returned. The result is empty before the first build and when there are no conversations.
QList<ChatThreadTile *> ChatThreadPane::tiles() const
{
    return m_list ? m_list->findChildren<ChatThreadTile *>() : QList<ChatThreadTile *>();
}

// Null when no conversation in the list has this identifier.
ChatThreadTile *ChatThreadPane::tile(const QString &id) const
{
    return m_list ? m_list->findChild<ChatThreadTile *>(QStringLiteral("thread:") + id) : nullptr;
}

} // namespace tavrik
