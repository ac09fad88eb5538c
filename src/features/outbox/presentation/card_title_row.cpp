/*
 * Builds a row of an icon and a title text. The row is returned without a parent, so the caller
 * must put it into a widget's layout, which then takes ownership.
 */
#include "features/outbox/presentation/card_title_row.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>

namespace tavrik {

QHBoxLayout *cardTitleRow(const QString &title, const QString &titleName, const QColor &colour)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *mark = new AppIcon(glyph::errorOutline, 20);
    mark->setColor(colour);
    // Top alignment keeps the mark at the title's upper edge when the text is taller.
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *text = new TextBlock(title, TextRole::titleSmall);
    text->setObjectName(titleName);
    row->addWidget(text, 1);
    return row;
}

} // namespace tavrik
