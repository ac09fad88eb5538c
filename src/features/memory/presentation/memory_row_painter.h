#pragma once

#include "core/design/lists/list_row_painter.h"
#include "features/memory/presentation/memory_row.h"

#include <functional>
#include <memory>

namespace tavrik {

class AppLocalizations;

// The rows of the memory list, painted. A section's heading is the overline of a section label;
// an empty section is a card with one italic line in the muted colour. A fact is a card: its
// text (medium weight, wrapped to a passage's lines) beside the "Confirmed" or "System inferred"
// chip, the info icon and the source on one elided line, a divider, and under it "Confirm"
// (while unconfirmed) and the fact's menu button as pressable parts; the whole of a cut fact or
// source is in the card's tool tip. The busy state of a fact lives outside the row (by its
// name): while it is busy both parts are off.
class MemoryRowPainter : public ListRowPainter<MemoryRow>
{
public:
    enum class Part { confirm, menu };

    struct Context
    {
        std::shared_ptr<const AppLocalizations> l10n;
        std::function<bool(const QString &name)> isBusy;
    };

    static constexpr int padding = 16;
    static constexpr int bottomPadding = 8;
    static constexpr int chipGap = 12;
    static constexpr int sourceGap = 8;
    static constexpr int infoIconSize = 14;
    static constexpr int infoGap = 6;
    static constexpr int dividerGap = 12;
    static constexpr int actionsGap = 4;
    static constexpr int confirmIconSize = 18;
    static constexpr int menuButtonSize = 40;
    static constexpr int menuIconSize = 20;
    // The space above the second section's heading, on top of the list's gap between rows.
    static constexpr int sectionGap = 12;

    explicit MemoryRowPainter(Context context);

    int height(const MemoryRow &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const MemoryRow &row,
               const RowPaintState &state) const override;
    QList<RowPart> parts(const MemoryRow &row, const QRect &rect) const override;
    QString accessibleText(const MemoryRow &row) const override;
    QString toolTip(const MemoryRow &row, const QRect &rect) const override;

    // Which part the row's part at that index (in the order of parts()) is.
    static Part partAt(const MemoryRow &row, int index);

private:
    // What every fact row shares, measured once per text scale: a list of hundreds measures
    // each row, and these never change with the fact.
    struct Measures
    {
        double textScale = -1;
        QSize confirmedChip;
        QSize inferredChip;
        int confirmWidth = 0;
    };
    struct FactLayout;
    const Measures &measures() const;
    FactLayout layOutFact(const MemoryFact &fact, const QRect &rect) const;
    QString chipLabel(const MemoryFact &fact) const;
    void paintFact(QPainter &painter, const QRect &rect, const MemoryFact &fact,
                   const RowPaintState &state) const;
    void paintConfirm(QPainter &painter, const QRect &rect, bool enabled, RowPartLook look) const;
    void paintMenuButton(QPainter &painter, const QRect &rect, bool enabled,
                         RowPartLook look) const;

    Context m_context;
    mutable Measures m_measures;
};

} // namespace tavrik
