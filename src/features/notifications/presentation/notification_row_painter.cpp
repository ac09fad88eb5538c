/*
 * Measures, paints and describes one notification card: a kind icon, a subject of limited lines,
 * an optional line with time and document name, and a dot while unread. Measuring and painting
 * share the same font, column width and line height helpers, so the height reported to the list
 * matches what is drawn. A change to the layout in one has to be made in the other.
 */
#include "features/notifications/presentation/notification_row_painter.h"

#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int rowPadding = 16;
constexpr int iconSize = 20;
constexpr int iconGap = 12;
constexpr int dotSize = 8;
constexpr int dotGap = 12;
constexpr int lineGap = 4;
constexpr int metaGap = 8;

// Unread subjects are heavier and so usually wider, which means the same text can wrap differently
// once it is read. Measuring must use the weight that will be painted.
QFont subjectFont(bool unread)
{
    QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    font.setWeight(unread ? QFont::DemiBold : QFont::Normal);
    return font;
}

bool hasMetaLine(const NotificationRow &row)
{
    return !row.time.isEmpty() || row.notification.documentName.has_value();
}

// The width of the text column inside a card of that width.
int columnWidth(const NotificationRow &row, int width)
{
    // The dot takes its room only while unread. In a card 360 wide the column is 360 - 32 - 20 -
    // 12 = 296 when read, and 276 when unread. The floor of 1 keeps the width positive in a very
    // narrow card.
    const int dot = row.notification.read ? 0 : dotGap + dotSize;
    return std::max(1, width - 2 * rowPadding - iconSize - iconGap - dot);
}

int lineHeight(TextRole role)
{
    // Rounded up so that a fractional line height never cuts off the bottom of the text.
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

} // namespace

int NotificationRowPainter::height(const NotificationRow &row, int width) const
{
    // Every row of a long list is measured: a subject that fits on one line (most do) is told
    // by its advance alone, without laying it out.
    const QFont font = subjectFont(!row.notification.read);
    const int column = columnWidth(row, width);
    qsizetype lines = 1;
    if (textAdvance(row.notification.subject, font) > column)
        lines = clampedLines(row.notification.subject, font, column, subjectLines).size();
    int content = static_cast<int>(lines) * lineHeight(TextRole::bodyMedium);
    if (hasMetaLine(row))
        content += lineGap + lineHeight(TextRole::labelSmall);
    // The icon sets the least height: content shorter than 20 still gives a card of 32 + 20 = 52.
    return 2 * rowPadding + std::max(content, iconSize);
}

void NotificationRowPainter::paint(QPainter &painter, const QRect &rect, const NotificationRow &row,
                                   const RowPaintState &state) const
{
    paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const ColorScheme &colors = theme.colors();
        const bool unread = !row.notification.read;
        const bool rtl = p.layoutDirection() == Qt::RightToLeft;
        // columnWidth expects the whole card's width, so the padding already taken off the content
        // rectangle is added back to get the column that height() measured.
        const int column = columnWidth(row, content.width() + 2 * rowPadding);
        // Mirrored for a right-to-left layout: x measured from the start edge.
        auto placed = [&](int x, int y, int w, int h) {
            // QRect::right() is left + width - 1, hence the + 1. With content from 16 and 328
            // wide, right() is 343, so the icon (x 0, w 20) starts at 324 and ends at 343.
            return rtl ? QRect(content.right() + 1 - x - w, content.top() + y, w, h)
                       : QRect(content.left() + x, content.top() + y, w, h);
        };

        paintIcon(p, placed(0, 0, iconSize, iconSize), iconOf(row.notification.type), iconSize,
                  unread ? colors.primary : colors.outline);

        const int textX = iconSize + iconGap;
        const QFont font = subjectFont(unread);
        const int subjectLine = lineHeight(TextRole::bodyMedium);
        const QStringList lines =
            clampedLines(row.notification.subject, font, column, subjectLines);
        p.setFont(font);
        p.setPen(colors.onSurface);
        const int align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        int y = 0;
        for (const QString &line : lines) {
            p.drawText(placed(textX, y, column, subjectLine), align, line);
            y += subjectLine;
        }

        if (hasMetaLine(row)) {
            y += lineGap;
            const QFont small = theme.font(TextRole::labelSmall);
            const int metaLine = lineHeight(TextRole::labelSmall);
            p.setFont(small);
            p.setPen(colors.outline);
            int x = textX;
            int left = column;
            if (!row.time.isEmpty()) {
                // The time is measured first and capped at the column, and the document name gets
                // what remains after it and the gap.
                const int timeWidth =
                    std::min(left, static_cast<int>(std::ceil(textAdvance(row.time, small))));
                p.drawText(placed(x, y, timeWidth, metaLine), align, row.time);
                x += timeWidth + metaGap;
                left -= timeWidth + metaGap;
            }
            // A long time can bring the remaining width to zero or below, and then the name is not
            // drawn.
            if (row.notification.documentName && left > 0)
                p.drawText(placed(x, y, left, metaLine), align,
                           elidedLine(*row.notification.documentName, small, left));
        }

        if (unread) {
            // The box spans the full content height at the end edge, so its centre places the dot
            // midway down the card, on the left in a right-to-left layout.
            const QRect box = placed(content.width() - dotSize, 0, dotSize, content.height());
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colors.primary);
            p.drawEllipse(QRectF(box.left(), box.center().y() - dotSize / 2.0, dotSize, dotSize));
        }
    });
}

QString NotificationRowPainter::accessibleText(const NotificationRow &row) const
{
    // Uses the full subject and document name, not the clamped or elided text that is painted.
    QStringList parts{row.notification.subject};
    if (!row.time.isEmpty())
        parts.append(row.time);
    if (row.notification.documentName)
        parts.append(*row.notification.documentName);
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
