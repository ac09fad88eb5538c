/*
 * Puts an icon and a one-line label side by side, both centred vertically, and gives the label out
 * as the accessible name.
 */
#include "core/design/controls/meta_chip.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"

#include <QHBoxLayout>

namespace tavrik {

MetaChip::MetaChip(char32_t icon, const QString &label, QWidget *parent)
    : QWidget(parent)
{
    auto *glyph = new AppIcon(icon, 14);
    glyph->setColorRole(TextColor::outline);
    auto *text = new TextBlock(label, TextRole::labelSmall);
    text->setMaxLines(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Made without a parent, both become children of the chip here, which then deletes them.
    layout->addWidget(glyph, 0, Qt::AlignVCenter);
    layout->addWidget(text, 0, Qt::AlignVCenter);
    setAccessibleName(label);
}

} // namespace tavrik
