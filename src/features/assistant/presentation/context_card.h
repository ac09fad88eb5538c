#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/motion/count_up.h"
#include "features/assistant/domain/chat_enums.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

namespace tavrik {

class AppLocalizations;
class AppTheme;
class Router;

// The attention figure: overdue tasks and pending actions added, those present; none when
// neither is (or there is no summary) and when the sum leaves the range of figures.
std::optional<qint64> contextCardSum(const std::optional<DashboardSummary> &summary);
// The figure a card of that kind shows from the summary.
std::optional<qint64> contextCardFigure(ContextCardKind kind,
                                        const std::optional<DashboardSummary> &summary);
QString contextCardLabel(ContextCardKind kind, const AppLocalizations &l10n);
// Attention and production push their screen; deals and tasks switch the shell to their branch.
void openContextCard(ContextCardKind kind, Router &router);

// The dashboard card an answer carries, drawn inside the answer's row: the label, the figure
// counting up in the figure's colour ("—" without one), and "Open" with a chevron. The whole
// card is one pressable part of its row.
class ContextCard
{
public:
    static constexpr int maxWidth = 360;
    static constexpr int padding = 16;
    static constexpr int chevronSize = 16;

    explicit ContextCard(ContextCardKind kind);

    ContextCardKind kind() const { return m_kind; }
    // A new figure counts from the one shown; false when it is the figure held.
    bool setFigure(std::optional<qint64> figure);
    // Counting begins the first time the card shows.
    void startCounting() { m_count->start(); }
    CountUp &counter() const { return *m_count; }
    QString figureText() const { return m_count->text(); }

    int height(const AppTheme &theme) const;
    int width(int available) const { return std::min(available, maxWidth); }
    void paint(QPainter &painter, const QRect &rect, const AppTheme &theme,
               const AppLocalizations &l10n, const RowPaintState &state) const;
    // The one node assistive technology reads: label, figure and "Open".
    QString accessibleName(const AppLocalizations &l10n) const;

private:
    QColor figureColour(const AppTheme &theme) const;

    ContextCardKind m_kind;
    std::unique_ptr<CountUp> m_count;
};

} // namespace tavrik
