#pragma once

#include "core/design/lists/row_parts.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;

namespace tavrik {

// How a row of a list is to be drawn now.
struct RowPaintState
{
    bool hovered = false;
    bool focused = false; // the current row, reached with the keyboard
    bool tappable = false;
    double pressed = 0.0;  // 0 resting … 1 pressed
    bool selected = false; // the row the screen shows beside the list
    // The row's pressable part (index into ListRowPainter::parts) in each state; -1: none.
    int focusedPart = -1;
    int hoveredPart = -1;
    int pressedPart = -1;

    // How much of onSurface paintRowCard lays over the card: 10 % while a row that opens is
    // pressed or on the current row the keyboard reached, else 8 % on a row that opens under the
    // pointer, else none.
    double stateLayer() const;
    // Whether the card in this state looks otherwise with the pointer over it than without.
    bool showsHover() const;
};

// What a list screen gives PagedListView to draw its rows: the list draws every row through
// this one object instead of building a widget per row, so a list of thousands scrolls as fast
// as one of twenty. A painter that knows all rows are the same height says so, and the list
// then measures none of them.
template<typename Row> class ListRowPainter
{
public:
    virtual ~ListRowPainter() = default;

    // The height of every row at the installed theme, when all rows share one.
    virtual std::optional<int> uniformHeight() const { return std::nullopt; }
    // The height of that row at that width; asked only when there is no uniform height.
    virtual int height(const Row &row, int width) const
    {
        Q_UNUSED(row);
        Q_UNUSED(width);
        return uniformHeight().value_or(0);
    }
    // Draws the row into rect (the row's own box; the gaps between rows are the list's).
    virtual void paint(QPainter &painter, const QRect &rect, const Row &row,
                       const RowPaintState &state) const = 0;
    // The row's pressable parts (RowPart: a click on one, or Enter or Space once Tab has reached
    // it, presses the part and never activates the row) when drawn into rect, in the list's
    // coordinates and in Tab order; none by default.
    virtual QList<RowPart> parts(const Row &row, const QRect &rect) const
    {
        Q_UNUSED(row);
        Q_UNUSED(rect);
        return {};
    }
    // Where the row drawn into rect in that state looks otherwise with the pointer over it than
    // without (the state's own `hovered` aside): what a scroll that brings another row under a
    // still pointer repaints of the row it leaves and of the one it reaches. By default the
    // card's state layer: its box while the pointer sets that layer, nothing where the card
    // looks the same either way (a row that opens nothing, or one pressed or reached with the
    // keyboard). A painter that shows the pointer otherwise says where.
    virtual QRect hoverLayer(const Row &row, const QRect &rect, const RowPaintState &state) const
    {
        Q_UNUSED(row);
        return state.showsHover() ? rect : QRect();
    }
    // What assistive technology reads for the row: its texts whole, however they are cut.
    virtual QString accessibleText(const Row &row) const = 0;
    // The tool tip over the row drawn into rect: the whole of each text from outside the
    // painter cut to its room (textRoom), one a line; none when every text is shown whole.
    virtual QString toolTip(const Row &row, const QRect &rect) const
    {
        Q_UNUSED(row);
        Q_UNUSED(rect);
        return {};
    }
};

} // namespace tavrik
