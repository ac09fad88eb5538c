/*
 * Flows items into runs from left to right and opens a new run when the next item would overflow
 * the width. One routine, arrange, answers both questions Qt puts to a height-for-width layout:
 * heightForWidth runs it as a dry pass, setGeometry runs it again to place the items, so the
 * height promised and the height used come from the same arithmetic. Items that report themselves
 * empty, such as hidden widgets, take neither room nor spacing.
 */
#include "core/design/layout/wrap_layout.h"

#include <QWidget>

namespace tavrik {

WrapLayout::WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget *parent)
    : QLayout(parent)
    , m_hSpacing(horizontalSpacing)
    , m_vSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // The layout owns its items; takeAt answers null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *WrapLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// The size with every item on a single run; a narrower width is then settled through
// heightForWidth.
QSize WrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? m_hSpacing : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

// Only the widest and the tallest single item count, because the rest can wrap below.
QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Returns the height used, margins included, and moves items only when `apply` is set. With a
// width of 100, a spacing of 8 and items of 40, 40 and 30, the first two reach 88 and the third
// would reach 126, so it opens the next run.
int WrapLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    bool firstRun = true;
    int runStart = 0;
    // Each run is measured first, then placed, so its items can be centred on it.
    while (runStart < m_items.size()) {
        int x = 0;
        int runHeight = 0;
        bool visible = false;
        int end = runStart;
        for (; end < m_items.size(); ++end) {
            QLayoutItem *item = m_items.at(end);
            if (item->isEmpty())
                continue;
            const QSize hint = item->sizeHint();
            const int needed = (visible ? m_hSpacing : 0) + std::min(hint.width(), area.width());
            // The first visible item of a run is taken however wide it is, so each run moves
            // `runStart` forward and the outer loop ends.
            if (visible && x + needed > area.width())
                break;
            x += needed;
            runHeight = std::max(runHeight, hint.height());
            visible = true;
        }
        // Only empty items were left: stopping here adds no spacing below the last run.
        if (!visible)
            break;
        if (!firstRun)
            y += m_vSpacing;
        firstRun = false;
        if (apply) {
            int left = area.x() + (m_centred ? (area.width() - x) / 2 : 0);
            for (int i = runStart; i < end; ++i) {
                QLayoutItem *item = m_items.at(i);
                if (item->isEmpty())
                    continue;
                const QSize hint = item->sizeHint();
                const int w = std::min(hint.width(), area.width());
                item->setGeometry(
                    QRect(left, y + (runHeight - hint.height()) / 2, w, hint.height()));
                left += w + m_hSpacing;
            }
        }
        y += runHeight;
        runStart = end;
    }
    const QMargins m = contentsMargins();
    return y - area.y() + m.top() + m.bottom();
}

} // namespace tavrik
