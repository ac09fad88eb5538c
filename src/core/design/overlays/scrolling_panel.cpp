/*
 * Fits a dialog panel to its window: each resize sets the panel's width, then the height of its
 * one scrolling part from what the other parts leave free. The caller of scrolling() adds the
 * returned area to the column itself. From then on a resize of the viewport or a layout request
 * from the content fits the height again.
 */
#include "core/design/overlays/scrolling_panel.h"

#include "core/design/layout/vertical_scroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int windowMargin = 24;

} // namespace

ScrollingPanel::ScrollingPanel(QWidget *parent, int maxWidth, WriteRun *run)
    : WriteDialog(parent, run)
    , m_maxWidth(maxWidth)
    , m_window(parent ? parent->window() : nullptr)
    , m_column(new QVBoxLayout(panel()))
{
    panel()->setMaximumWidth(maxWidth);
    // The scrim covers the window whatever the panel needs: the panel's content scrolls.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(16);
}

QScrollArea *ScrollingPanel::scrolling(QWidget *content)
{
    m_scroll = verticalScroll(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    content->installEventFilter(this);
    return m_scroll;
}

// Does nothing until scrolling() has been called. The content must have a layout, which is asked
// for the height at the viewport's present width when its text wraps.
void ScrollingPanel::fitScrolling()
{
    if (!m_scroll || !m_scroll->widget())
        return;
    QLayout *content = m_scroll->widget()->layout();
    const int width = m_scroll->viewport()->width();
    const int wanted = content->hasHeightForWidth() && width > 0
                           ? content->totalHeightForWidth(width)
                           : content->totalSizeHint().height();
    // What the panel holds besides the scrolling part.
    const QMargins margins = m_column->contentsMargins();
    int others = margins.top() + margins.bottom();
    for (int i = 0; i < m_column->count(); ++i) {
        QWidget *item = m_column->itemAt(i)->widget();
        if (item && item != m_scroll && !item->isHidden())
            others += item->sizeHint().height() + m_column->spacing();
    }
    const int windowHeight = m_window ? m_window->height() : height();
    // With a window of 600 and others at 200, room is 600 - 48 - 200 = 352: content of 500 scrolls
    // in 352, content of 120 gets just 120.
    const int room = std::max(windowHeight - 2 * windowMargin - others, 80);
    m_scroll->setFixedHeight(std::min(wanted, room));
}

bool ScrollingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && ((watched == m_scroll->viewport() && event->type() == QEvent::Resize) ||
                     (watched == m_scroll->widget() && event->type() == QEvent::LayoutRequest)))
        fitScrolling();
    // The base filter must still run: it handles the press keys on closing buttons.
    return WriteDialog::eventFilter(watched, event);
}

// m_maxWidth must be at least 280, as std::clamp needs ordered bounds.
void ScrollingPanel::resizeEvent(QResizeEvent *event)
{
    WriteDialog::resizeEvent(event);
    // As wide as the window allows, up to the panel's own limit.
    panel()->setFixedWidth(std::clamp(width() - 2 * windowMargin, 280, m_maxWidth));
    fitScrolling();
}

} // namespace tavrik
