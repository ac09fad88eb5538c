/*
 * Wraps a single text block, in outline colour and with overline letter spacing, above 8 pixels of
 * room. The capitals are applied on construction, so text() reads back the upper-cased form, not
 * the caller's string.
 */
#include "core/design/section_label.h"

#include "core/design/app_typography.h"
#include "core/design/text_block.h"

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

QString SectionLabel::text() const
{
    return m_text->text();
}

} // namespace tavrik
