#pragma once

#include "core/design/lists/list_row_painter.h"

#include <QSize>
#include <QString>

class QPainter;

namespace tavrik {

// A filled button drawn inside a painted list row (a RowPart), looking like the application's
// filled push button: the primary fill with the hover and press layers, the disabled fill while
// busy with a turning ring in the icon's place, and the focus ring 2 px outside once Tab has
// reached it.
class RowButton
{
public:
    static constexpr int height = 40;
    static constexpr int glyphSize = 20;

    // The button's size for that label at the installed theme.
    static QSize sizeFor(const QString &label);

    struct Look
    {
        bool hovered = false;
        bool pressed = false;
        bool focused = false;
        bool busy = false;
        double spin = 0.0; // 0 … 1: where the busy ring has turned to
    };
    // The look of part `part` of a row in that state.
    static Look lookOf(const RowPaintState &state, int part, bool busy, double spin);

    static void paint(QPainter &painter, const QRect &rect, char32_t icon, const QString &label,
                      const Look &look);
};

} // namespace tavrik
