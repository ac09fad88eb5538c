#pragma once

#include "core/design/detail/record_view.h"

namespace tavrik {

// A line of a work order's facts, its header's or an operation's: a 14-unit icon and the text 8
// apart, 4 below; both in the error colour for the danger intent, else muted.
inline QWidget *workOrderField(char32_t icon, const QString &text, bool danger = false)
{
    static const RecordView::IconLineLook look{14, 4, QStringLiteral("workOrderField")};
    return RecordView::iconLine(icon, text, look, danger);
}

} // namespace tavrik
