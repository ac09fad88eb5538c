/*
 * Lays out a heading whose text takes the stretch, which pushes an optional button to the far end
 * at its own width; the layout makes the button this widget's child.
 */
#include "features/outbox/presentation/outbox_section_title.h"

#include "core/design/controls/text_block.h"

#include <QHBoxLayout>

namespace tavrik {

OutboxSectionTitle::OutboxSectionTitle(const QString &text, QWidget *button, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("outboxSectionTitle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new TextBlock(text, TextRole::titleMedium), 1);
    if (button)
        row->addWidget(button);
}

} // namespace tavrik
