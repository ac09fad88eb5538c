#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/theme/text_fit.h"
#include "features/production/domain/work_order.h"

#include <QDateTime>
#include <QHash>

#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// A work order as a painted list row: the title (two lines at most) with its state at the
// right; the progress bar with the quantities; a wrapping line of small facts (the planned
// finish, in the danger colour when late, the deal it comes from, the name); "Overdue" when
// late. The selected work order is drawn as a marked card.
class WorkOrderCard : public ListRowPainter<WorkOrder>
{
public:
    void setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now);

    int height(const WorkOrder &order, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const WorkOrder &order,
               const RowPaintState &state) const override;
    QString accessibleText(const WorkOrder &order) const override;

    // What the card says, for the list and its tests.
    struct Fact
    {
        char32_t icon;
        QString text;
        bool danger = false;
    };
    QList<Fact> facts(const WorkOrder &order) const;
    QString quantities(const WorkOrder &order) const;
    bool isLate(const WorkOrder &order) const;

private:
    struct Layout
    {
        int titleLines = 1;
        QList<QPointF> factPlaces; // each fact's top left, from the content's top left
        int factsHeight = 0;
    };
    Layout layOut(const WorkOrder &order, int width) const;
    void followTheme() const;
    int chipWidth(WorkOrderStatus status) const;

    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    QDateTime m_now;
    // Measured once per theme and language: the rows of a long list share them.
    mutable QFont m_titleFont;
    mutable TextFit m_titleFit;
    mutable TextFit m_factFit;
    mutable QHash<int, int> m_chipWidths; // by status
    // Dates repeat across a long list, and reading one in local time costs: the planned finish's
    // text and lateness are kept by its local time (and the state, for lateness).
    using DateKey = std::pair<qint64, int>;
    mutable QHash<DateKey, QString> m_dateTexts;
    mutable QHash<DateKey, bool> m_lateness;
    QString plannedText(const LooseDate &date) const;
};

} // namespace tavrik
