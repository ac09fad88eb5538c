#include "core/design/layout/retire_widget.h"

#include <QWidget>

namespace tavrik {

void retireWidget(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace tavrik
