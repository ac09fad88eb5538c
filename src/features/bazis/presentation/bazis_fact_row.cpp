/*
 * Builds a row with one muted text per string, in list order. The row has no parent yet, so the
 * caller takes it over by adding it to a layout.
 */
#include "features/bazis/presentation/bazis_fact_row.h"

#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"

namespace tavrik {

QWidget *bazisFactRow(const QStringList &texts, const QString &name)
{
    auto *row = new QWidget;
    if (!name.isEmpty())
        row->setObjectName(name);
    auto *layout = new WrapLayout(12, 4, row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &value : texts)
        layout->addWidget(
            TextBlock::styled(value, TextRole::bodySmall, TextColor::onSurfaceVariant));
    return row;
}

} // namespace tavrik
