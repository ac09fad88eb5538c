/*
 * Paints a key figure in a single widget: an icon with a wrapping label beside it, and below them
 * a counting number or a placeholder box. Measuring and painting share the label layout and the
 * row height, so a layout that grants the reported height gets room for the whole label. The
 * number is held by the counter, whose change signal asks for repaints and which starts when the
 * widget is shown. Changes of value or loading also rewrite the accessible name.
 */
#include "core/design/cards/kpi_body.h"

#include "core/design/cards/kpi_tile.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tavrik {

namespace {

constexpr int kpiIconSize = 20;
constexpr int kpiIconGap = 8;
constexpr int rowGap = 8;
constexpr double placeholderWidth = 72;
constexpr double placeholderHeight = 44;

// The first row has to hold both the icon and one label line, so the taller one decides: a 16 px
// line gives 20, a 26 px line gives 26.
double rowHeight(const AppTheme &theme)
{
    return std::max<double>(kpiIconSize, theme.lineHeight(TextRole::labelMedium));
}

// The label laid out in lines of the given width; measuring and painting share it, so the tile is
// as tall as what it paints.
class LabelLines
{
public:
    LabelLines(const QString &text, const QFont &font, double width)
        : m_layout(text, font)
    {
        QTextOption option(Qt::AlignLeft);
        // A single word wider than the line is broken inside the word instead of running past the
        // edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        // An invalid line means the text is used up and ends the loop. In a widget narrower than
        // the icon column the width passed in is negative, so it is held at 1 or more.
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine())
            line.setLineWidth(std::max(1.0, width));
        m_layout.endLayout();
    }

    // At least 1, so that count() - 1 in labelHeight cannot turn negative and take height off the
    // first row.
    int count() const { return std::max(1, m_layout.lineCount()); }

    double widest() const
    {
        double width = 0;
        for (int i = 0; i < m_layout.lineCount(); ++i)
            width = std::max(width, m_layout.lineAt(i).naturalTextWidth());
        return width;
    }

    // Each line centred in a row of the style's line height.
    void draw(QPainter &painter, QPointF topLeft, double lineHeight) const
    {
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            QTextLine line = m_layout.lineAt(i);
            // The rows come from the line index, as the layout step gives the lines no positions.
            // A 14 px line in 20 px rows gets a lead of 3, so the second line starts at 20 + 3 =
            // 23.
            const double lead = (lineHeight - line.height()) / 2.0;
            line.draw(&painter, topLeft + QPointF(0, i * lineHeight + lead - line.y()));
        }
    }

private:
    QTextLayout m_layout;
};

} // namespace

KpiBody::KpiBody(QString label, std::optional<long long> value, char32_t icon,
                 std::optional<StatusIntent> intent, bool loading, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_icon(icon)
    , m_intent(intent)
    , m_loading(loading)
    , m_count(QStringLiteral("—"))
{
    m_count.setValue(value);
    connect(&m_count, &CountUp::changed, this, qOverload<>(&QWidget::update));
    // The hint is a floor and the widget may stretch above it; paintEvent uses the spare height to
    // move the figure down. Without the height-for-width flag a layout would not ask
    // heightForWidth and wrapped labels would get too little room.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    describe();
}

void KpiBody::setValue(std::optional<long long> value)
{
    m_count.setValue(value);
    describe();
}

void KpiBody::setLoading(bool loading)
{
    m_loading = loading;
    describe();
    update();
}

// The accessible name is a stored string, so this has to run after each change of value or
// loading. A label "Open" with the value 12 becomes "Open 12", and plain "Open" while loading.
void KpiBody::describe()
{
    // The placeholder box is not read out; the figure is read as its final value.
    const std::optional<long long> value = m_count.value();
    setAccessibleName(m_loading ? m_label
                                : m_label + QLatin1Char(' ') +
                                      (value ? QString::number(*value) : QStringLiteral("—")));
}

QColor KpiBody::colour() const
{
    const AppTheme &theme = ThemeHost::current();
    return m_intent ? theme.statusColors().forIntent(*m_intent) : theme.colors().primary;
}

// Built on first use and again once the theme's font differs from the one it was built with. The
// reference points into that cache, so it must not be kept across a font change.
const TabularText &KpiBody::figures() const
{
    const QFont font = ThemeHost::current().font(TextRole::displaySmall);
    if (!m_figures || font != m_figuresFont) {
        m_figures.emplace(font);
        m_figuresFont = font;
    }
    return *m_figures;
}

double KpiBody::labelLeft() const
{
    return kpiIconSize + kpiIconGap;
}

// The first line takes the whole row and each further one a line height. At a width of 128 the
// label gets 128 - 28 = 100 px; if that makes three 16 px lines, the result is 20 + 2 × 16 = 52.
double KpiBody::labelHeight(double width) const
{
    const AppTheme &theme = ThemeHost::current();
    const LabelLines lines(m_label, theme.font(TextRole::labelMedium), width - labelLeft());
    return rowHeight(theme) + (lines.count() - 1) * theme.lineHeight(TextRole::labelMedium);
}

QSize KpiBody::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    // Measured as painted, so the label stands on one line at this width.
    const double labelWidth =
        LabelLines(m_label, theme.font(TextRole::labelMedium), QWIDGETSIZE_MAX).widest();
    // KpiTile::heightFor includes the card's padding above and below, which lies outside this
    // widget and therefore comes off again.
    const int height = static_cast<int>(std::ceil(KpiTile::heightFor(theme.textScale()))) -
                       2 * tokens::cardPadding;
    return {static_cast<int>(std::ceil(labelLeft() + labelWidth)), height};
}

int KpiBody::heightForWidth(int width) const
{
    const AppTheme &theme = ThemeHost::current();
    // The hint already covers a label of one line, so only the wrapped lines are added.
    const double extra = labelHeight(width) - rowHeight(theme);
    return sizeHint().height() + static_cast<int>(std::ceil(extra));
}

QSize KpiBody::minimumSizeHint() const
{
    // The label wraps; the figure stays on its line.
    const int figure = static_cast<int>(std::ceil(figures().width(m_count.widestText())));
    // The label column keeps at least 24 px beside the icon, which makes 52 the smallest width; a
    // figure 90 px wide raises it to 90.
    return {std::max(kpiIconSize + kpiIconGap + 24, figure), sizeHint().height()};
}

void KpiBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_count.start();
}

void KpiBody::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const QColor accent = colour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The icon stands by the label's first line.
    const double row = rowHeight(theme);
    const double labelLine = theme.lineHeight(TextRole::labelMedium);
    paintIcon(painter, QRectF(0, (row - kpiIconSize) / 2.0, kpiIconSize, kpiIconSize), m_icon,
              kpiIconSize, accent);
    const LabelLines lines(m_label, theme.font(TextRole::labelMedium), width() - labelLeft());
    painter.setPen(theme.colors().onSurfaceVariant);
    // Only the first line shares the icon's row: with a row of 20 and a line of 16 the text starts
    // 2 px down, level with the icon's middle.
    lines.draw(painter, QPointF(labelLeft(), (row - labelLine) / 2.0), labelLine);

    // In a row of tiles made as tall as the one with the longest label, the figures stand on one
    // line at the foot of each tile.
    const double figureHeight =
        m_loading ? placeholderHeight : theme.lineHeight(TextRole::displaySmall);
    // The foot of the tile is used when there is room, otherwise the figure follows the label. At
    // a height of 96 with a 44 px figure and a one-line label in a 20 px row, top is max(28, 52) =
    // 52.
    const double top = std::max(labelHeight(width()) + rowGap, height() - figureHeight);
    if (m_loading) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors().surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(0, top, placeholderWidth, placeholderHeight), 4, 4);
        return;
    }
    const TabularText &text = figures();
    const double lineHeight = theme.lineHeight(TextRole::displaySmall);
    const QFontMetricsF &metrics = text.metrics();
    // Centres the glyphs in the line and then steps down to the baseline: for a line height of 44,
    // an ascent of 30 and a descent of 8, the lead is 3 and the baseline lies at top + 33.
    const double lead = (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0;
    painter.setPen(accent);
    text.draw(painter, QPointF(0, top + lead + metrics.ascent()), m_count.text());
}

void KpiBody::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Layouts keep the size hints they have read, so a change of font or theme has to tell them to
    // ask again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrik
