/*
 * Gives list tests rows whose text follows from a number, and a painter that draws them as cards.
 * The painter keeps no state: height and drawing each read the current theme when called, so both
 * follow a theme change. The two share one layout, title line, gap of 4, subtitle line, and have
 * to be changed together.
 */
#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik::test {

// A row as the list screens have them: a name and a line under it.
struct SampleRow
{
    QString title;
    QString subtitle;
    friend bool operator==(const SampleRow &, const SampleRow &) = default;
};

// Numbers run from `from` up to, but not including, `from + count`: sampleRows(3, 5) gives Order
// 5, 6 and 7. A count of 0 gives an empty list.
inline QList<SampleRow> sampleRows(int count, int from = 0)
{
    QList<SampleRow> rows;
    for (int i = from; i < from + count; ++i)
        rows.append({QStringLiteral("Order %1").arg(i), QStringLiteral("Oak wardrobe, 2 doors")});
    return rows;
}

// Draws a sample row as a card of two lines, every row the same height.
class SampleRowPainter : public ListRowPainter<SampleRow>
{
public:
    std::optional<int> uniformHeight() const override
    {
        const AppTheme &theme = ThemeHost::current();
        // Rounded up after adding, so fractions are not lost: line heights of 22.4 and 19.2 give
        // 45.6, hence 46, and 78 in all.
        return 32 + static_cast<int>(std::ceil(theme.lineHeight(TextRole::titleMedium) + 4 +
                                               theme.lineHeight(TextRole::bodyMedium)));
    }
    void paint(QPainter &painter, const QRect &rect, const SampleRow &row,
               const RowPaintState &state) const override
    {
        paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
            const AppTheme &theme = ThemeHost::current();
            // The fraction is dropped here: 22.4 becomes 22, and the subtitle starts 26 below the
            // top.
            const int titleHeight = static_cast<int>(theme.lineHeight(TextRole::titleMedium));
            p.setFont(theme.font(TextRole::titleMedium));
            p.setPen(theme.components().defaultText);
            p.drawText(QRect(content.left(), content.top(), content.width(), titleHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, row.title);
            p.setFont(theme.font(TextRole::bodyMedium));
            p.setPen(theme.colors().onSurfaceVariant);
            p.drawText(QRect(content.left(), content.top() + titleHeight + 4, content.width(),
                             content.height() - titleHeight - 4),
                       Qt::AlignLeft | Qt::AlignTop, row.subtitle);
        });
    }
    QString accessibleText(const SampleRow &row) const override { return row.title; }
};

} // namespace tavrik::test
