/*
 * Paints the rounded fill itself and leaves the label to a child TextBlock laid over it. Both
 * colours come from the current theme but by different ways: the fill is looked up at each paint,
 * while the text colour is pushed into the child by followTheme(), at construction and again at
 * each theme change.
 */
#include "features/auth/presentation/small_chip.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

SmallChip::SmallChip(const QString &text, Tone tone, int radius, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
    , m_radius(radius)
    , m_text(new TextBlock(text, TextRole::labelMedium))
{
    // As wide as its text, and narrower where the row has less room: the text is then cut, and
    // whole in its tool tip.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(m_text);
    m_text->setWeight(600);
    m_text->setMaxLines(1);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &SmallChip::followTheme);
    followTheme();
}

void SmallChip::setText(const QString &text)
{
    m_text->setText(text);
}

QString SmallChip::text() const
{
    return m_text->text();
}

void SmallChip::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // The fill and the text colour in followTheme() form a pair chosen by the same tone; a new
    // tone needs a case in both places.
    painter.fillPath(shape, m_tone == Tone::primary ? colors.primaryContainer
                                                    : colors.surfaceContainerHighest);
}

void SmallChip::followTheme()
{
    const ColorScheme &colors = ThemeHost::current().colors();
    m_text->setColor(m_tone == Tone::primary ? colors.onPrimaryContainer : colors.onSurfaceVariant);
    // Only the text colour is stored, so a repaint is enough to bring the fill up to date.
    update();
}

} // namespace tavrik
