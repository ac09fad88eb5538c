/*
 * Gives a widget a vertical layout, which the widget then owns, with margins and spacing set
 * explicitly in place of the style's defaults.
 */
#include "features/bazis/presentation/bazis_column.h"

#include <QVBoxLayout>

namespace tavrik {

QVBoxLayout *bazisColumn(QWidget *widget, int spacing, QMargins margins)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace tavrik
