/*
 * Builds the contents of a record's card once, in the constructor. The status chip and the title
 * are made first, since the chip's place decides how the title is laid out and whether a metadata
 * row is needed. The text then runs down one column of title, subtitle and metadata. Optional
 * parts that are absent add neither a widget nor spacing.
 */
#include "core/design/cards/entity_card.h"

#include "core/design/controls/hero_title.h"
#include "core/design/controls/meta_chip.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/text_with_state_layout.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/theme/text_room.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

// The base class gets a bare widget as its child, which the body fills through child(). Only onTap
// is moved out of content before that, so the other fields can still be read.
EntityCard::EntityCard(Content content, QWidget *parent)
    : AppCard(new QWidget, std::move(content.onTap), {16, 16, 16, 16}, false, parent)
{
    // Made without a parent; exactly one of the two placements below hands it to a layout.
    if (content.statusLabel && content.statusIntent)
        m_chip = new StatusChip(*content.statusLabel, *content.statusIntent);
    const bool chipInHeader = m_chip && content.statusPlacement == StatusPlacement::header;

    if (content.heroTag)
        m_title = new HeroTitle(*content.heroTag, content.title, TextRole::titleMedium, 2);
    else
        m_title = new TextBlock(content.title, TextRole::titleMedium);
    m_title->setMaxLines(textRoom::titleLines);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The leading control stands beside the whole text column, so that a control taller than
    // one title line does not push the lines below it down.
    if (content.leading) {
        // The parent argument installs the row as the child widget's layout, as setLayout does for
        // the column in the other branch.
        auto *row = new QHBoxLayout(child());
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(content.leading, 0, Qt::AlignTop);
        row->addSpacing(12);
        row->addLayout(column, 1);
    } else {
        child()->setLayout(column);
    }

    // The chip beside the title keeps its width up to its share; a longer status is cut in it.
    if (chipInHeader)
        column->addLayout(new TextWithStateLayout(m_title, m_chip, 8));
    else
        column->addWidget(m_title);

    if (content.subtitle) {
        auto *subtitle = new TextBlock(*content.subtitle, TextRole::bodyMedium);
        subtitle->setColorRole(TextColor::onSurfaceVariant);
        subtitle->setMaxLines(textRoom::titleLines);
        column->addSpacing(4);
        column->addWidget(subtitle);
    }

    const bool chipInMeta = m_chip && !chipInHeader;
    // A chip alone is enough for a row, so a status placed here shows even without metadata items.
    // With neither, metadataRow() stays null.
    if (!content.meta.empty() || chipInMeta) {
        m_metaRow = new QWidget;
        auto *wrap = new WrapLayout(16, 4, m_metaRow);
        if (chipInMeta)
            wrap->addWidget(m_chip);
        for (const EntityMeta &item : content.meta)
            wrap->addWidget(new MetaChip(item.icon, item.label));
        column->addSpacing(12);
        column->addWidget(m_metaRow);
    }
}

} // namespace tavrik
