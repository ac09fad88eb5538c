#include "core/design/controls/hairline.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

Hairline::Hairline(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    if (orientation == Qt::Vertical)
        setFixedWidth(1);
    else
        setFixedHeight(1);
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor colour = ThemeHost::current().colors().outline;
    colour.setAlphaF(0.3);
    painter.fillRect(rect(), colour);
}

} // namespace tavrik
