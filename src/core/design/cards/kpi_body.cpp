#include "core/design/cards/kpi_body.h"

#include "core/design/cards/kpi_tile.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int kpiIconSize = 20;
constexpr int kpiIconGap = 8;
constexpr int rowGap = 8;
constexpr double placeholderWidth = 72;
constexpr double placeholderHeight = 44;

double rowHeight(const AppTheme &theme)
{
    return std::max<double>(kpiIconSize, theme.lineHeight(TextRole::labelMedium));
}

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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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

const TabularText &KpiBody::figures() const
{
    const QFont font = ThemeHost::current().font(TextRole::displaySmall);
    if (!m_figures || font != m_figuresFont) {
        m_figures.emplace(font);
        m_figuresFont = font;
    }
    return *m_figures;
}

QSize KpiBody::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const double labelWidth =
        QFontMetricsF(theme.font(TextRole::labelMedium)).horizontalAdvance(m_label);
    const int height = static_cast<int>(std::ceil(KpiTile::heightFor(theme.textScale()))) -
                       2 * tokens::cardPadding;
    return {static_cast<int>(std::ceil(kpiIconSize + kpiIconGap + labelWidth)), height};
}

QSize KpiBody::minimumSizeHint() const
{
    // The label may be cut; the figure may not.
    const int figure = static_cast<int>(std::ceil(figures().width(m_count.widestText())));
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

    const double row = rowHeight(theme);
    paintIcon(painter, QRectF(0, (row - kpiIconSize) / 2.0, kpiIconSize, kpiIconSize), m_icon,
              kpiIconSize, accent);
    const QFont labelFont = theme.font(TextRole::labelMedium);
    const QFontMetricsF labelMetrics(labelFont);
    const double labelLeft = kpiIconSize + kpiIconGap;
    const QString label =
        labelMetrics.elidedText(m_label, Qt::ElideRight, std::max(0.0, width() - labelLeft));
    painter.setFont(labelFont);
    painter.setPen(theme.colors().onSurfaceVariant);
    painter.drawText(QRectF(labelLeft, 0, width() - labelLeft, row),
                     Qt::AlignVCenter | Qt::AlignLeft, label);

    const double top = row + rowGap;
    if (m_loading) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors().surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(0, top, placeholderWidth, placeholderHeight), 4, 4);
        return;
    }
    const TabularText &text = figures();
    const double lineHeight = theme.lineHeight(TextRole::displaySmall);
    const QFontMetricsF &metrics = text.metrics();
    const double lead = (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0;
    painter.setPen(accent);
    text.draw(painter, QPointF(0, top + lead + metrics.ascent()), m_count.text());
}

void KpiBody::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrik
