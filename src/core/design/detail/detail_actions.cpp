/*
 * Lays the given buttons out in a wrapping row, or hides itself and builds no layout when the list
 * is empty.
 */
#include "core/design/detail/detail_actions.h"

#include "core/design/layout/wrap_layout.h"

#include <QVBoxLayout>

namespace tavrik {

DetailActions::DetailActions(const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent)
{
    if (children.isEmpty()) {
        setVisible(false);
        // Ignored makes layouts disregard the size hint, so the empty widget asks for no room.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    auto *row = new QWidget;
    auto *wrap = new WrapLayout(12, 8, row);
    for (QWidget *child : children)
        wrap->addWidget(child);
    column->addWidget(row);
}

} // namespace tavrik
