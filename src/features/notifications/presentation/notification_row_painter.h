#pragma once

#include "core/design/lists/list_row_painter.h"
#include "features/notifications/presentation/notification_row.h"

namespace tavrik {

// The card of one notification, painted: the kind's icon (20 px; primary while unread, else the
// outline colour), the subject (body text, semi-bold while unread, two lines at most) and below
// it the time and the document's name (small labels in the outline colour, one line, cut with
// an ellipsis), and an 8 px primary dot at the end while unread.
class NotificationRowPainter : public ListRowPainter<NotificationRow>
{
public:
    static constexpr int subjectLines = 2;

    int height(const NotificationRow &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const NotificationRow &row,
               const RowPaintState &state) const override;
    QString accessibleText(const NotificationRow &row) const override;
};

} // namespace tavrik
