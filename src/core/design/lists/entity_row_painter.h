#pragma once

#include "core/design/cards/entity_card.h"
#include "core/design/lists/list_row_painter.h"
#include "core/design/theme/painted_text.h"

#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrik {

// What a painted entity row shows: EntityCard's content without the widgets. Screens build it
// when their rows arrive (formatting dates and amounts there, never while painting).
struct EntityRow
{
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> statusLabel;
    std::optional<StatusIntent> statusIntent;
    StatusPlacement statusPlacement = StatusPlacement::header;
    QList<EntityMeta> meta;
    // An icon of the icon font before everything else (24 px, the primary colour), as the
    // leading view of EntityCard.
    std::optional<char32_t> leadingIcon;
    // The side of a square control the screen draws itself before the title, in the title's
    // row, as EntityCard's leading widget (entityRowLeadingSlot tells where); 0: none.
    int leadingSlot = 0;

    friend bool operator==(const EntityRow &, const EntityRow &) = default;
};

// The painted twin of EntityCard, at the same sizes: the title in titleMedium (two lines at
// most, cut with an ellipsis) after the leading icon when there is one, the status chip beside it
// (keeping its width up to its share, textRoom) or first among the metadata (only when it has
// both label and intent), the subtitle in bodyMedium (two lines), and the metadata items wrapping
// under them, all inside the row card of paintRowCard.
int entityRowHeight(const EntityRow &row, int width);
void paintEntityRow(QPainter &painter, const QRect &rect, const EntityRow &row,
                    const RowPaintState &state);
// The same card at one height for every row, for lists long enough that measuring each row
// would cost a frame (catalogues of thousands): the title and the subtitle on one line each
// (the subtitle's line kept also when there is none), the metadata on one line, an item that
// does not fit cut with an ellipsis and those after it left out.
int compactEntityRowHeight();
void paintCompactEntityRow(QPainter &painter, const QRect &rect, const EntityRow &row,
                           const RowPaintState &state);
// Where a row drawn into rect has its leading slot; null when it has none.
QRect entityRowLeadingSlot(const EntityRow &row, const QRect &rect);
// The whole of each text a row drawn into rect cuts (title, status, subtitle, metadata), one a
// line; empty when every text is shown whole.
QString entityRowToolTip(const EntityRow &row, const QRect &rect);
// Title, status, subtitle and metadata, as assistive technology reads the card.
QString entityRowText(const EntityRow &row);

// A list's row painter for rows that carry an EntityRow.
template<typename Row> class EntityRowPainter : public ListRowPainter<Row>
{
public:
    using Describe = std::function<const EntityRow &(const Row &)>;

    explicit EntityRowPainter(Describe describe)
        : m_describe(std::move(describe))
    {
    }

    int height(const Row &row, int width) const override
    {
        return entityRowHeight(m_describe(row), width);
    }
    void paint(QPainter &painter, const QRect &rect, const Row &row,
               const RowPaintState &state) const override
    {
        paintEntityRow(painter, rect, m_describe(row), state);
    }
    QString accessibleText(const Row &row) const override { return entityRowText(m_describe(row)); }
    QString toolTip(const Row &row, const QRect &rect) const override
    {
        return entityRowToolTip(m_describe(row), rect);
    }

private:
    Describe m_describe;
};

} // namespace tavrik
