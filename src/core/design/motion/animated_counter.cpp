/*
 * Paints the number that CountUp currently shows and reserves room for the widest text of the
 * count. Showing the widget starts the count; each change of the shown number then asks for a
 * repaint and a new layout. Measuring and painting share one cached text helper, so both use the
 * same font.
 */
#include "core/design/motion/animated_counter.h"

#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace tavrik {

AnimatedCounter::AnimatedCounter(std::optional<long long> value, const QString &placeholder,
                                 TextRole role, QWidget *parent)
    : QWidget(parent)
    , m_count(placeholder)
    , m_role(role)
{
    // Before start() the count holds the final text, so the accessible name taken next is the
    // final number or the placeholder.
    m_count.setValue(value);
    setAccessibleName(m_count.text());
    connect(&m_count, &CountUp::changed, this, [this] {
        update();
        updateGeometry();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AnimatedCounter::setValue(std::optional<long long> value)
{
    m_count.setValue(value);
    // Readers get the final number, never the frames on the way.
    setAccessibleName(value ? QString::number(*value) : m_count.text());
}

void AnimatedCounter::setColor(const QColor &color)
{
    m_color = color;
    update();
}

TextStyle AnimatedCounter::style() const
{
    // Digits of equal width keep the number steady while it counts and let widestText() judge
    // width by length.
    TextStyle s = AppTypography::tabular(ThemeHost::current().textStyle(m_role));
    if (m_color)
        s.color = *m_color;
    return s;
}

const TabularText &AnimatedCounter::tabular() const
{
    const QFont font = style().font(ThemeHost::current().textScale());
    // Only the font decides on a rebuild, so a new colour keeps the helper. A rebuild ends the
    // life of references returned earlier.
    if (!m_tabular || font != m_tabularFont) {
        m_tabular.emplace(font);
        m_tabularFont = font;
    }
    return *m_tabular;
}

QSize AnimatedCounter::sizeHint() const
{
    const double scale = ThemeHost::current().textScale();
    return {static_cast<int>(std::ceil(tabular().width(m_count.widestText()))),
            static_cast<int>(std::ceil(style().lineHeight(scale)))};
}

void AnimatedCounter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_count.start();
}

void AnimatedCounter::paintEvent(QPaintEvent *)
{
    const TextStyle s = style();
    const double scale = ThemeHost::current().textScale();
    const TabularText &text = tabular();
    const QFontMetricsF &metrics = text.metrics();
    // Centres the glyphs in the line: with line height 20, ascent 12 and descent 4 the lead is 2
    // and the baseline lies at 14.
    const double lead = (s.lineHeight(scale) - (metrics.ascent() + metrics.descent())) / 2.0;
    QPainter painter(this);
    painter.setPen(s.color);
    text.draw(painter, QPointF(0, lead + metrics.ascent()), m_count.text());
}

void AnimatedCounter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The size hint depends on the theme's font and scale. The helper needs no reset, as tabular()
    // compares fonts itself.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrik
