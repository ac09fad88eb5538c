#include "core/design/controls/info_row.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"

#include <QHBoxLayout>

namespace tavrik {

InfoRow::InfoRow(char32_t icon, const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(new TextBlock(label, TextRole::bodyMedium))
    , m_value(new TextBlock(value, TextRole::labelMedium))
{
    auto *glyph = new AppIcon(icon);
    glyph->setColorRole(TextColor::outline);
    m_value->setColorRole(TextColor::onSurfaceVariant);
    m_value->setAlignment(Qt::AlignRight);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(glyph, 0, Qt::AlignVCenter);
    layout->addSpacing(12);
    layout->addWidget(m_label, 1, Qt::AlignVCenter);
    layout->addWidget(m_value, 0, Qt::AlignVCenter);
}

QString InfoRow::label() const
{
    return m_label->text();
}

QString InfoRow::value() const
{
    return m_value->text();
}

} // namespace tavrik
