/*
 * Fills a widget with one text block per string, in the order of the list; an empty list gives no
 * texts.
 */
#include "features/outbox/presentation/command_details.h"

#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"

namespace tavrik {

CommandDetails::CommandDetails(const QStringList &details, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new WrapLayout(12, 4, this);
    // Zero margins let the texts start right at the widget's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &detail : details) {
        auto *text = new TextBlock(detail, TextRole::bodySmall);
        text->setColorRole(TextColor::onSurfaceVariant);
        layout->addWidget(text);
    }
}

} // namespace tavrik
