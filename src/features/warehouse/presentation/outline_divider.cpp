/*
 * Makes the line from a fixed-height frame filled through its palette. The theme colour is read
 * once, when the line is made.
 */
#include "features/warehouse/presentation/outline_divider.h"

#include "core/design/theme/theme_host.h"

#include <QFrame>
#include <QPalette>

namespace tavrik {

QFrame *outlineDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ThemeHost::current().colors().outlineVariant);
    line->setPalette(palette);
    return line;
}

} // namespace tavrik
