/*
 * Wraps one TextBlock in a layout, which also makes the heading the block's parent.
 */
#include "core/design/controls/section_label.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/app_typography.h"

#include <QVBoxLayout>

namespace tavrik {

SectionLabel::SectionLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(new TextBlock(text.toUpper(), TextRole::labelSmall))
{
    m_text->setColorRole(TextColor::outline);
    m_text->setLetterSpacing(AppTypography::overline({}).letterSpacing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(m_text);
}

// Gives back the upper-cased text the block holds, not the string passed to the constructor.
QString SectionLabel::text() const
{
    return m_text->text();
}

} // namespace tavrik
