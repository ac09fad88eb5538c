/*
 * Puts the given column inside a ReadableWidth on a page with margins and hands that page to the
 * scroll area, so the margins scroll along with the content.
 */
#include "features/auth/presentation/scroll_column.h"

#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"

#include <QVBoxLayout>

namespace tavrik {

ScrollColumn::ScrollColumn(QWidget *column, int maxWidth, bool centreVertically, int margin,
                           QWidget *parent)
    : QScrollArea(parent)
    , m_column(column)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    // With this stretch and the one below, spare height is halved and the column sits in the
    // middle; without it all spare height falls below.
    if (centreVertically)
        layout->addStretch();
    layout->addWidget(new ReadableWidth(column, nullptr, maxWidth));
    layout->addStretch();
    setWidget(page);
    makeFocusContainer(this);
    // The page's own background shows through.
    viewport()->setAutoFillBackground(false);
}

} // namespace tavrik
