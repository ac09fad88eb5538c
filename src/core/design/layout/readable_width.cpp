#include "core/design/layout/readable_width.h"

#include "core/design/layout/vertical_scroll.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace tavrik {

ReadableWidth::ReadableWidth(QWidget *child, QWidget *parent, int maxWidth)
    : QWidget(parent)
    , m_child(child)
    , m_maxWidth(maxWidth)
{
    child->setParent(this);
    followChildPolicy();
}

void ReadableWidth::followChildPolicy()
{
    // A scroll area sizes its page for the page's height at a width only when the page's policy
    // says so; without the flag a column of wrapping text kept the height of its one-line hint
    // and its end was cut.
    QSizePolicy policy(QSizePolicy::Expanding, m_child->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(m_child->hasHeightForWidth());
    if (policy != sizePolicy())
        setSizePolicy(policy);
}

void ReadableWidth::setMaxWidth(int maxWidth)
{
    if (maxWidth == m_maxWidth)
        return;
    m_maxWidth = maxWidth;
    updateGeometry();
    place();
}

QSize ReadableWidth::sizeHint() const
{
    if (!m_child)
        return {};
    const QSize hint = m_child->sizeHint();
    return {std::min(hint.width(), m_maxWidth), hint.height()};
}

QSize ReadableWidth::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint().boundedTo(QSize(m_maxWidth, QWIDGETSIZE_MAX))
                   : QSize();
}

bool ReadableWidth::hasHeightForWidth() const
{
    return m_child && m_child->hasHeightForWidth();
}

int ReadableWidth::heightForWidth(int width) const
{
    return m_child ? m_child->heightForWidth(std::min(width, m_maxWidth)) : 0;
}

void ReadableWidth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ReadableWidth::event(QEvent *event)
{
    // The child's size hints changed: place it again and tell the parent layout.
    if (event->type() == QEvent::LayoutRequest) {
        if (m_child)
            followChildPolicy();
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void ReadableWidth::wheelEvent(QWheelEvent *event)
{
    QAbstractScrollArea *area = scrollAreaIn(m_child);
    if (!area || !area->verticalScrollBar()->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(area->verticalScrollBar(), event);
}

void ReadableWidth::place()
{
    if (!m_child)
        return;
    const int w = std::min(width(), m_maxWidth);
    int h = height();
    const bool fills = m_child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    if (!fills) {
        const int wanted = m_child->hasHeightForWidth() ? m_child->heightForWidth(w)
                                                        : m_child->sizeHint().height();
        h = std::min(h, std::max(wanted, m_child->minimumSizeHint().height()));
    }
    m_child->setGeometry((width() - w) / 2, 0, w, h);
}

} // namespace tavrik
