/*
 * Stacks the title, an optional subtitle and an optional status chip in one column. The layout's
 * own spacing is zero, so each optional part brings its gap with it and a missing part leaves
 * none.
 */
#include "core/design/detail/detail_header.h"

#include "core/design/controls/hero_title.h"
#include "core/design/controls/status_chip.h"

#include <QVBoxLayout>

namespace tavrik {

DetailHeader::DetailHeader(Content content, QWidget *parent)
    : QWidget(parent)
    , m_title(new HeroTitle(content.heroTag, content.title, TextRole::headlineMedium))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(m_title);
    if (content.subtitle) {
        auto *subtitle = new TextBlock(*content.subtitle, TextRole::bodyMedium);
        subtitle->setColorRole(TextColor::onSurfaceVariant);
        column->addSpacing(4);
        column->addWidget(subtitle);
    }
    // A label without an intent, or the reverse, gives no chip, and chip() stays null.
    if (content.statusLabel && content.statusIntent) {
        m_chip = new StatusChip(*content.statusLabel, *content.statusIntent);
        column->addSpacing(12);
        column->addWidget(m_chip, 0, Qt::AlignLeft);
    }
}

} // namespace tavrik
