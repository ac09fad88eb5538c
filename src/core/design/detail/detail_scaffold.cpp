/*
 * Keeps one view at a time in a stacked widget that is the body of an AppScreen. The show methods
 * make a view and pass it to replace(), which discards the one before. The action and the error
 * view's retry both go through refresh(), which starts the coroutine only when none is running.
 * The coroutine draws no result itself: a new state comes in through setState().
 */
#include "core/design/detail/detail_scaffold.h"

#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/screen/app_screen.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

DetailScaffold::DetailScaffold(StateViews views, Refresh refresh, QWidget *parent)
    : QWidget(parent)
    , m_views(std::move(views))
    , m_refresh(std::move(refresh))
    , m_stack(new QStackedWidget)
    , m_refreshAction(new QAction(this))
{
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    AppScreen::Content content;
    content.body = m_stack;
    m_screen = new AppScreen(std::move(content));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);

    m_refreshAction->setShortcut(QKeySequence::Refresh);
    m_refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_refreshAction);
    connect(m_refreshAction, &QAction::triggered, this, &DetailScaffold::refresh);
    showLoading();
}

QWidget *DetailScaffold::currentView() const
{
    return m_stack->currentWidget();
}

void DetailScaffold::replace(QWidget *view)
{
    while (m_stack->count() > 0) {
        QWidget *old = m_stack->widget(0);
        m_stack->removeWidget(old);
        // Deletion waits for the event loop, since a retry click in the old error view may lead
        // here while its handler is still running.
        old->deleteLater();
    }
    m_stack->addWidget(view);
    m_stack->setCurrentWidget(view);
}

void DetailScaffold::showLoading()
{
    replace(m_views.loading ? m_views.loading() : new QWidget);
}

void DetailScaffold::showError(std::exception_ptr error)
{
    // The error view holds the retry closure, so the guarded pointer turns a late call into
    // nothing once the scaffold is gone.
    QPointer<DetailScaffold> self(this);
    auto retry = [self] {
        if (self)
            self->refresh();
    };
    replace(m_views.error ? m_views.error(error, retry) : new QWidget);
}

void DetailScaffold::showContent(QWidget *content)
{
    auto *column = new QWidget;
    auto *margins = new QVBoxLayout(column);
    margins->setContentsMargins(16, 16, 16, 16);
    margins->addWidget(content);
    margins->addStretch();
    // The record drawn anew (read again after a write) opens where the reader was.
    int scrolled = 0;
    // The place is read before replace() discards the old scroll area. Coming from a view that is
    // no scroll area, it stays 0, the top.
    if (auto *shown = qobject_cast<QScrollArea *>(currentView()))
        scrolled = scrollPlace(shown->verticalScrollBar());
    QScrollArea *scroll = verticalScroll(new ReadableWidth(column));
    replace(scroll);
    holdScrollValue(scroll->verticalScrollBar(), scrolled);
}

void DetailScaffold::refresh()
{
    if (!m_refresh || m_refreshing)
        return;
    runRefresh();
}

QCoro::Task<> DetailScaffold::runRefresh()
{
    // The page can be destroyed during the await, so the flag is cleared through this pointer and
    // not through the bare member.
    QPointer<DetailScaffold> self(this);
    m_refreshing = true;
    try {
        co_await m_refresh();
    } catch (const std::exception &) {
        // The refreshed state shows its own failure; here the refresh only ends.
    }
    if (self)
        self->m_refreshing = false;
}

} // namespace tavrik
