/*
 * Chooses the dashboard figure, label and destination for a kind of context card, and measures,
 * paints and names the card. A figure picked by contextCardFigure goes into the card through
 * setFigure, which hands it to the CountUp the card owns. paint and accessibleName both read that
 * counter's text, so the drawn number and the spoken one agree. height and paint add up the same
 * lines, gaps and padding separately, so a change to one needs the same change in the other.
 */
#include "features/assistant/presentation/context_card.h"

#include "core/design/lists/row_card.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int lineGap = 4;
const QString placeholder = QStringLiteral("—");

// Rounded up to whole pixels, so a line height of 19.2 takes 20 and the text is not cut. height
// and paint both measure with it, which keeps their sums equal.
int lineOf(const AppTheme &theme, TextRole role)
{
    return int(std::ceil(theme.lineHeight(role)));
}

} // namespace

// With 3 overdue tasks and no value for pending actions the result is 3. Two zeros give 0, which
// is a figure, while two missing values give none, so the card can tell "nothing to do" from "not
// known".
std::optional<qint64> contextCardSum(const std::optional<DashboardSummary> &summary)
{
    if (!summary)
        return std::nullopt;
    const std::optional<qint64> overdue = (*summary)[MetricKey::overdueTasks];
    const std::optional<qint64> pending = (*summary)[MetricKey::pendingActions];
    if (!overdue && !pending)
        return std::nullopt;
    return overdue.value_or(0) + pending.value_or(0);
}

std::optional<qint64> contextCardFigure(ContextCardKind kind,
                                        const std::optional<DashboardSummary> &summary)
{
    // Handled before the check for a summary because contextCardSum makes that check itself.
    if (kind == ContextCardKind::attention)
        return contextCardSum(summary);
    if (!summary)
        return std::nullopt;
    switch (kind) {
    case ContextCardKind::deals:
        return (*summary)[MetricKey::openDeals];
    case ContextCardKind::tasks:
        return (*summary)[MetricKey::myOpenTasks];
    case ContextCardKind::production:
        return (*summary)[MetricKey::workOrdersInProgress];
    // Already answered above. The case is listed, and there is no default, so that a compiler can
    // warn when a new kind is missing here.
    case ContextCardKind::attention:
        break;
    }
    return std::nullopt;
}

QString contextCardLabel(ContextCardKind kind, const AppLocalizations &l10n)
{
    switch (kind) {
    case ContextCardKind::attention:
        return l10n.chatCardAttention();
    case ContextCardKind::deals:
        return l10n.chatCardDeals();
    case ContextCardKind::tasks:
        return l10n.chatCardTasks();
    case ContextCardKind::production:
        return l10n.chatCardProduction();
    }
    return {};
}

void openContextCard(ContextCardKind kind, Router &router)
{
    switch (kind) {
    case ContextCardKind::attention:
        router.push(QStringLiteral("/dashboard/approvals"));
        return;
    case ContextCardKind::production:
        router.push(QStringLiteral("/dashboard/production"));
        return;
    case ContextCardKind::deals:
        // goBranch takes an index, so the path is first turned into one; the pushed screens above
        // go by their path.
        router.goBranch(branchIndexOf(QStringLiteral("/sales")));
        return;
    case ContextCardKind::tasks:
        router.goBranch(branchIndexOf(QStringLiteral("/tasks")));
        return;
    }
}

ContextCard::ContextCard(ContextCardKind kind)
    : m_kind(kind)
    , m_count(std::make_unique<CountUp>(placeholder))
{
}

bool ContextCard::setFigure(std::optional<qint64> figure)
{
    // Two missing figures compare as equal, so setting none twice returns false, while going from
    // 12 to none returns true.
    if (figure == m_count->value())
        return false;
    // A missing figure stays missing instead of becoming 0, which would show as a real number.
    m_count->setValue(figure ? std::optional<long long>(*figure) : std::nullopt);
    return true;
}

// With lines of 16, 44 and 20 pixels this is 32 + 16 + 4 + 44 + 4 + 20 = 120. The last line is at
// least as high as the chevron.
int ContextCard::height(const AppTheme &theme) const
{
    return 2 * padding + lineOf(theme, TextRole::labelMedium) + lineGap +
           lineOf(theme, TextRole::displaySmall) + lineGap +
           std::max(chevronSize, lineOf(theme, TextRole::labelLarge));
}

QColor ContextCard::figureColour(const AppTheme &theme) const
{
    return m_kind == ContextCardKind::attention ? theme.statusColors().warning
                                                : theme.colors().primary;
}

void ContextCard::paint(QPainter &painter, const QRect &rect, const AppTheme &theme,
                        const AppLocalizations &l10n, const RowPaintState &state) const
{
    const QColor colour = figureColour(theme);
    const QString label = contextCardLabel(m_kind, l10n);
    const QString figure = m_count->text();
    const QString open = l10n.chatCardOpen();
    // The lambda captures the local texts and colour by reference, so it must not be kept beyond
    // this call.
    paintRowCard(
        painter, rect, state,
        [&](QPainter &p, const QRect &content) {
            int y = content.top();
            const int labelLine = lineOf(theme, TextRole::labelMedium);
            p.setFont(theme.font(TextRole::labelMedium));
            p.setPen(theme.colors().onSurfaceVariant);
            p.drawText(QRect(content.left(), y, content.width(), labelLine),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(label, Qt::ElideRight, content.width()));
            y += labelLine + lineGap;
            const int figureLine = lineOf(theme, TextRole::displaySmall);
            p.setFont(theme.font(TextRole::displaySmall));
            p.setPen(colour);
            p.drawText(QRect(content.left(), y, content.width(), figureLine),
                       Qt::AlignLeft | Qt::AlignVCenter, figure);
            y += figureLine + lineGap;
            const int openLine = std::max(chevronSize, lineOf(theme, TextRole::labelLarge));
            const QFont openFont = theme.font(TextRole::labelLarge);
            p.setFont(openFont);
            const QFontMetricsF metrics(openFont);
            // What is left for the text beside the chevron and its gap: 80 of a content width of
            // 100. The clamp keeps a very narrow card from giving a negative width.
            const int room = std::max(0, content.width() - chevronSize - 4);
            // Rounded up plus one pixel, so that fractional glyph widths do not clip the last
            // letter: 40.3 needs 42, and the chevron then starts 46 from the left. Text needing 95
            // in a room of 80 is elided, and the chevron ends at the content's right edge.
            const int needed = int(std::ceil(metrics.horizontalAdvance(open))) + 1;
            const int openWidth = std::min(needed, room);
            // The pen still holds the figure's colour, so this text, the figure and the chevron
            // match.
            p.drawText(QRect(content.left(), y, openWidth, openLine),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       needed <= room ? open : metrics.elidedText(open, Qt::ElideRight, room));
            paintIcon(p,
                      QRectF(content.left() + openWidth + 4, y + (openLine - chevronSize) / 2.0,
                             chevronSize, chevronSize),
                      glyph::chevronRight, chevronSize, colour);
        },
        {padding, padding, padding, padding});
}

QString ContextCard::accessibleName(const AppLocalizations &l10n) const
{
    return contextCardLabel(m_kind, l10n) + QStringLiteral(", ") + m_count->text() +
           QStringLiteral(", ") + l10n.chatCardOpen();
}

} // namespace tavrik
