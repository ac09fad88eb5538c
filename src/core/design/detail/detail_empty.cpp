/*
 * Wraps one muted text block in a vertical layout, which makes the note a child of this widget and
 * so ties their lifetimes.
 */
#include "core/design/detail/detail_empty.h"

#include "core/design/controls/text_block.h"

#include <QVBoxLayout>

namespace tavrik {

DetailEmpty::DetailEmpty(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *note = new TextBlock(text, TextRole::bodySmall);
    note->setColorRole(TextColor::onSurfaceVariant);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->addWidget(note);
}

} // namespace tavrik
