/*
 * Draws one approval as a card: the skill beside a status chip, the record's line, a preview box,
 * the expiry and, while a decision is still possible, two buttons. One private step works out the
 * whole geometry from the row, the rectangle and the clock. Measuring the height, listing the
 * pressable parts and painting each run it anew, so they agree as long as they get the same width
 * and the same state of the row. No layout is kept between calls: a row that expires loses its
 * buttons, and with them some height, the next time it is laid out.
 */
#include "features/approvals/presentation/approval_row_painter.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/row_card.h"
#include "core/design/motion/motion_formulas.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "features/approvals/presentation/approval_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

// How the list draws a part of this row now.
RowPartLook partLookOf(const RowPaintState &state, int part)
{
    return {state.hoveredPart == part, state.pressedPart == part, state.focusedPart == part};
}

// A line limit meant not to be reached, for texts that are shown in full; only the skill has a
// real limit, titleLines.
constexpr int unlimitedLines = 1000;
constexpr double dotDiameter = 4.0;
constexpr double dotGap = 4.0;

int lineOf(TextRole role)
{
    // Rounded up because rows are stacked in whole pixels: a line height of 19.2 takes 20, so a
    // line is not cut.
    return int(std::ceil(ThemeHost::current().lineHeight(role)));
}

QFont fontOf(TextRole role, std::optional<int> weight = std::nullopt)
{
    QFont font = ThemeHost::current().font(role);
    if (weight)
        font.setWeight(static_cast<QFont::Weight>(*weight));
    return font;
}

int advanceOf(const QString &text, const QFont &font)
{
    return int(std::ceil(textAdvance(text, font)));
}

// Draws lines that are already broken, one below the other, without wrapping again. The font and
// pen stay set on the painter afterwards, so a caller that draws next sets its own.
void drawLines(QPainter &painter, const QStringList &lines, const QFont &font, int lineHeight,
               QPoint topLeft, int width, const QColor &colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    int y = topLeft.y();
    for (const QString &line : lines) {
        painter.drawText(QRect(topLeft.x(), y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += lineHeight;
    }
}

} // namespace

// The measured card, in the coordinates of the rectangle given to layOut. A part that is not shown
// keeps its default: an empty text or list, or a null rectangle. Painting and the list of parts
// test for exactly that instead of deciding again from the row.
struct ApprovalRowPainter::Layout
{
    struct Field
    {
        QStringList label;
        QStringList value;
        int top = 0;
    };

    int height = 0;
    QStringList title;
    QString chip;
    StatusIntent intent = StatusIntent::neutral;
    QRectF chipRect;
    QStringList entity;
    int entityTop = 0;
    int entityWidth = 0;
    QRect previewBox;
    QStringList previewTitle;
    int previewTitleTop = 0;
    QList<Field> fields;
    int labelWidth = 0;
    QString expiry;
    bool expired = false;
    int expiryTop = 0;
    QRect reject;
    QRect approve;
};

ApprovalRowPainter::ApprovalRowPainter(Context context)
    : m_context(std::move(context))
{
}

bool ApprovalRowPainter::isExpired(const PendingAction &row) const
{
    // The clock is asked on each call, so the answer for the same row can change between two
    // calls.
    return row.isExpiredAt(m_context.clock());
}

QString ApprovalRowPainter::chipLabel(const PendingAction &row) const
{
    // The server may still say pending after the expiry has passed; the chip then says expired. An
    // approved or rejected row keeps its own label however old it is.
    if (row.status == PendingActionStatus::pending && isExpired(row))
        return m_context.l10n->approvalsStatusExpired();
    return pendingActionStatusLabel(row.status, *m_context.l10n);
}

QString ApprovalRowPainter::expiryText(const PendingAction &row) const
{
    if (!row.expiry)
        return {};
    const QDateTime local = row.expiry->toLocalTime();
    const QString word = isExpired(row) ? m_context.l10n->approvalsStatusExpired()
                                        : m_context.l10n->approvalsExpires();
    return word + QStringLiteral(": ") + m_context.formats->monthDay(local) + u' ' +
           m_context.formats->hourMinute(local);
}

QString ApprovalRowPainter::shownValue(const ActionPreviewField &field) const
{
    // A number is written in the language's pattern, so its width can differ from that of the sent
    // digits; layout and accessible text both come through here to use the same form.
    return field.number ? m_context.formats->decimal(*field.number) : field.value.trimmed();
}

// Walks down the card with y as the top of the next free space, each block adding its own height
// and the gap before it. The rectangle's height is not used, which lets height() pass zero.
ApprovalRowPainter::Layout ApprovalRowPainter::layOut(const PendingAction &row,
                                                      const QRect &rect) const
{
    Layout layout;
    const QRect content = rect.adjusted(padding, padding, -padding, -padding);
    // At least one pixel, so that a very narrow rectangle does not give the line breaker a zero or
    // negative width.
    const int width = std::max(1, content.width());
    const bool expired = isExpired(row);
    int y = content.top();

    // The skill beside its status chip, both at the top. Without a skill the record's line
    // stands there instead: the card opens with what it is about, not with an empty line.
    layout.chip = chipLabel(row);
    // Follows the same rule as chipLabel, so the chip's colour and word agree: an overdue pending
    // row is neutral, not a warning.
    layout.intent = row.status == PendingActionStatus::pending && expired
                        ? StatusIntent::neutral
                        : pendingActionStatusIntent(row.status);
    const QSize chip = StatusChip::sizeFor(layout.chip, true);
    const int titleWidth = std::max(1, width - chip.width() - gap);
    // QRect's right() is the last pixel inside, hence the added one. With content from 10 and 100
    // wide, right() is 109 and a chip 30 wide starts at 80, ending at the true edge, 110.
    layout.chipRect = QRectF(content.right() + 1 - chip.width(), y, chip.width(), chip.height());
    const QString skill = row.agentSkill.trimmed();
    const std::optional<QString> entity = row.entityLine();
    const bool entityOnTop = skill.isEmpty() && entity;
    int titleHeight = 0;
    if (!skill.isEmpty()) {
        layout.title = clampedLines(skill, fontOf(TextRole::titleMedium), titleWidth, titleLines);
        titleHeight = int(layout.title.size()) * lineOf(TextRole::titleMedium);
    }
    if (entity) {
        // Below a skill the record's line starts under the taller of title and chip. On top it
        // keeps the first y and shares the row with the chip, which is why it then gets the
        // narrower title width.
        if (!entityOnTop)
            y += std::max(titleHeight, chip.height()) + gap;
        layout.entityTop = y;
        layout.entityWidth = entityOnTop ? titleWidth : width;
        layout.entity =
            clampedLines(*entity, fontOf(TextRole::bodyMedium), layout.entityWidth, unlimitedLines);
        const int lines = int(layout.entity.size()) * lineOf(TextRole::bodyMedium);
        // Beside the chip the row must be at least as tall as the chip: one line of 20 next to a
        // chip of 24 takes 24.
        y += entityOnTop ? std::max(lines, chip.height()) : lines;
    } else {
        y += std::max(titleHeight, chip.height());
    }

    if (row.preview) {
        const QString title = row.preview->title.value_or(QString()).trimmed();
        QList<ActionPreviewField> shown;
        for (const ActionPreviewField &field : row.preview->fields) {
            // Lines without a label or a value are dropped before measuring, so they neither widen
            // the label column nor leave a gap.
            if (!field.label.trimmed().isEmpty() && !field.value.trimmed().isEmpty())
                shown.append(field);
        }
        // A preview with nothing left to show gets no box, and previewBox stays null.
        if (!title.isEmpty() || !shown.isEmpty()) {
            y += gap;
            const int inner = std::max(1, width - 2 * previewPadding);
            int boxY = y + previewPadding;
            if (!title.isEmpty()) {
                layout.previewTitleTop = boxY;
                layout.previewTitle =
                    clampedLines(title, fontOf(TextRole::titleSmall, 600), inner, unlimitedLines);
                boxY += int(layout.previewTitle.size()) * lineOf(TextRole::titleSmall);
                if (!shown.isEmpty())
                    boxY += 4;
            }
            const QFont labelFont = fontOf(TextRole::bodyMedium);
            const QFont valueFont = fontOf(TextRole::bodyMedium, 500);
            // The four pixels taken off are the indent that painting adds before the labels; the
            // two must change together.
            const int table = std::max(1, inner - 4);
            int widest = 0;
            for (const ActionPreviewField &field : shown)
                widest = std::max(widest, advanceOf(field.label.trimmed(), labelFont));
            // The labels' column is as wide as its widest label, leaving the values room.
            // (A pixel more than measured: the line breaker must never find it a hair short.)
            layout.labelWidth = std::max(1, std::min(widest + 1, table * 2 / 5));
            const int valueWidth = std::max(1, table - layout.labelWidth - labelGap);
            const int line = lineOf(TextRole::bodyMedium);
            for (const ActionPreviewField &field : shown) {
                Layout::Field placed;
                placed.top = boxY;
                placed.label = clampedLines(field.label.trimmed(), labelFont, layout.labelWidth,
                                            unlimitedLines);
                placed.value =
                    clampedLines(shownValue(field), valueFont, valueWidth, unlimitedLines);
                // Label and value start at the same top, and the taller one sets the step. A label
                // of one line and a value of three, at 20 a line, move the next row down by 64.
                boxY += int(std::max(placed.label.size(), placed.value.size())) * line + 4;
                layout.fields.append(placed);
            }
            boxY += previewPadding;
            // The box is built last because its height is known only after its rows; until here y
            // still holds its top.
            layout.previewBox = QRect(content.left(), y, width, boxY - y);
            y = boxY;
        }
    }

    if (row.expiry) {
        y += gap;
        layout.expiryTop = y;
        layout.expiry = expiryText(row);
        layout.expired = expired;
        y += std::max(expiryIconSize, lineOf(TextRole::labelSmall));
    }

    // A row that cannot be decided leaves both button rectangles null, and the card ends above
    // them.
    if (row.isDecidableAt(m_context.clock())) {
        y += 12;
        // The division drops an odd pixel. Since approve is placed from the right edge, that pixel
        // widens the space between the buttons: a width of 301 with a gap of 8 gives two buttons
        // of 146, 9 apart.
        const int half = (width - buttonGap) / 2;
        layout.reject = QRect(content.left(), y, half, tokens::buttonHeight);
        layout.approve = QRect(content.right() + 1 - half, y, half, tokens::buttonHeight);
        y += tokens::buttonHeight;
    }
    // The walk began one padding below the rectangle's top, so both paddings are added back.
    layout.height = y - content.top() + 2 * padding;
    return layout;
}

int ApprovalRowPainter::height(const PendingAction &row, int width) const
{
    return layOut(row, QRect(0, 0, width, 0)).height;
}

// Gives the list its pressable areas from the same layout that painting uses; the rectangle must
// be the painted one for presses to meet the buttons. While a decision on the row is under way,
// both parts are still listed, but disabled.
QList<RowPart> ApprovalRowPainter::parts(const PendingAction &row, const QRect &rect) const
{
    const Layout layout = layOut(row, rect);
    if (layout.approve.isNull())
        return {};
    const bool enabled = !m_context.isBusy(row.name);
    return {RowPart{rejectPart, layout.reject, m_context.l10n->approvalsReject(), enabled},
            RowPart{approvePart, layout.approve, m_context.l10n->approvalsApprove(), enabled}};
}

void ApprovalRowPainter::paintButton(QPainter &painter, const QRect &rect, Part part, bool enabled,
                                     RowPartLook look, bool busy) const
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    const bool filled = part == approvePart;
    const QColor content = filled ? colors.onPrimary : colors.error;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Fades everything drawn up to the restore: the shape, the label and the dots.
    if (!enabled)
        painter.setOpacity(0.38);
    QPainterPath shape;
    // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and stays
    // inside the rectangle.
    shape.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), tokens::controlRadius,
                         tokens::controlRadius);
    if (filled) {
        painter.fillPath(shape, colors.primary);
    } else {
        painter.setPen(QPen(colors.outline, 1));
        painter.drawPath(shape);
    }
    // A pressed button is usually hovered too; the stronger tint of the press wins.
    if (enabled && (look.pressed || look.hovered))
        painter.fillPath(shape, color::withOpacity(content, look.pressed ? 0.12 : 0.08));
    if (busy && filled) {
        // Without a phase callback the value is negative, and the three dots are drawn still and
        // fully opaque.
        const double phase = m_context.busyPhase ? m_context.busyPhase() : -1.0;
        // Three dots of 4 and two gaps of 4 make a row of 20, so it starts 10 left of the middle.
        const double row = 3 * dotDiameter + 2 * dotGap;
        const double left = rect.center().x() + 0.5 - row / 2.0;
        const double top = rect.center().y() + 0.5 - dotDiameter / 2.0;
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            const double opacity = phase < 0 ? 1.0 : motion::busyDotOpacity(phase, i);
            painter.setBrush(color::withOpacity(content, opacity));
            painter.drawEllipse(
                QRectF(left + i * (dotDiameter + dotGap), top, dotDiameter, dotDiameter));
        }
    } else {
        const QString label =
            filled ? m_context.l10n->approvalsApprove() : m_context.l10n->approvalsReject();
        const QFont font = theme.font(TextRole::labelLarge);
        painter.setFont(font);
        painter.setPen(content);
        const QRect inside = rect.adjusted(12, 0, -12, 0);
        painter.drawText(inside, Qt::AlignCenter, elidedLine(label, font, inside.width()));
    }
    painter.restore();
    // Drawn after the restore so that a disabled button's fading does not reach the ring.
    if (look.focused)
        paintPartFocusRing(painter, rect, tokens::controlRadius);
}

void ApprovalRowPainter::paint(QPainter &painter, const QRect &rect, const PendingAction &row,
                               const RowPaintState &state) const
{
    const Layout layout = layOut(row, rect);
    RowPaintState card = state;
    // Only the buttons act on this row, so the card itself is passed on as not tappable.
    card.tappable = false;
    // The insets given as the last argument must equal the padding used in layOut: the drawing
    // combines the content rectangle's left edge with tops taken from the layout.
    paintRowCard(
        painter, rect, card,
        [&](QPainter &p, const QRect &content) {
            const AppTheme &theme = ThemeHost::current();
            const ColorScheme &colors = theme.colors();
            // The width comes out as the title width the lines were broken for: up to the chip,
            // less the gap.
            drawLines(p, layout.title, fontOf(TextRole::titleMedium), lineOf(TextRole::titleMedium),
                      content.topLeft(), int(layout.chipRect.left()) - gap - content.left(),
                      colors.onSurface);
            StatusChip::paint(p, layout.chipRect, layout.chip, layout.intent, true);
            if (!layout.entity.isEmpty())
                drawLines(p, layout.entity, fontOf(TextRole::bodyMedium),
                          lineOf(TextRole::bodyMedium), QPoint(content.left(), layout.entityTop),
                          layout.entityWidth, colors.onSurfaceVariant);
            if (!layout.previewBox.isNull()) {
                // Saved and restored so the box's brush and missing pen do not carry over to what
                // follows.
                p.save();
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(colors.surfaceContainerHigh);
                p.drawRoundedRect(layout.previewBox, 8, 8);
                p.restore();
                const int left = layout.previewBox.left() + previewPadding;
                const int inner = layout.previewBox.width() - 2 * previewPadding;
                if (!layout.previewTitle.isEmpty())
                    drawLines(p, layout.previewTitle, fontOf(TextRole::titleSmall, 600),
                              lineOf(TextRole::titleSmall), QPoint(left, layout.previewTitleTop),
                              inner, colors.onSurface);
                const int line = lineOf(TextRole::bodyMedium);
                const int labelX = left + 4;
                // Repeats the columns of layOut: indent, label width, label gap. What remains up
                // to the inner edge is the width the values were broken for.
                const int valueX = labelX + layout.labelWidth + labelGap;
                for (const Layout::Field &field : layout.fields) {
                    drawLines(p, field.label, fontOf(TextRole::bodyMedium), line,
                              QPoint(labelX, field.top), layout.labelWidth,
                              colors.onSurfaceVariant);
                    drawLines(p, field.value, fontOf(TextRole::bodyMedium, 500), line,
                              QPoint(valueX, field.top), left + inner - valueX, colors.onSurface);
                }
            }
            if (!layout.expiry.isEmpty()) {
                const QColor danger = theme.statusColors().danger;
                // The same height that layOut reserved; icon and text are both centred in it,
                // whichever is taller.
                const int lineHeight = std::max(expiryIconSize, lineOf(TextRole::labelSmall));
                paintIcon(
                    p,
                    QRectF(content.left(), layout.expiryTop + (lineHeight - expiryIconSize) / 2.0,
                           expiryIconSize, expiryIconSize),
                    glyph::accessTime, expiryIconSize, layout.expired ? danger : colors.outline);
                const int textX = content.left() + expiryIconSize + 6;
                const QFont small = fontOf(TextRole::labelSmall);
                p.setFont(small);
                p.setPen(layout.expired ? danger : colors.onSurface);
                p.drawText(QRect(textX, layout.expiryTop, content.right() + 1 - textX, lineHeight),
                           Qt::AlignLeft | Qt::AlignVCenter,
                           elidedLine(layout.expiry, small, content.right() + 1 - textX));
            }
        },
        {padding, padding, padding, padding});
    // The buttons are drawn outside the card's transformation: they keep still while it does.
    if (!layout.approve.isNull()) {
        // Both buttons are disabled while busy, but only approve is told so and shows the dots;
        // reject keeps its label, faded.
        const bool busy = m_context.isBusy(row.name);
        paintButton(painter, layout.reject, rejectPart, !busy, partLookOf(state, rejectPart),
                    false);
        paintButton(painter, layout.approve, approvePart, !busy, partLookOf(state, approvePart),
                    busy);
    }
}

// Reads the card out in the order it is drawn, with the chip's word, the formatted values and the
// expiry text taken from the same helpers, so what is heard matches what is seen. The buttons are
// not included; they carry their own labels in parts().
QString ApprovalRowPainter::accessibleText(const PendingAction &row) const
{
    // No empty part where the server sent no skill.
    QStringList parts;
    if (!row.agentSkill.trimmed().isEmpty())
        parts.append(row.agentSkill.trimmed());
    parts.append(chipLabel(row));
    if (const std::optional<QString> entity = row.entityLine())
        parts.append(*entity);
    if (row.preview) {
        if (row.preview->title && !row.preview->title->trimmed().isEmpty())
            parts.append(row.preview->title->trimmed());
        for (const ActionPreviewField &field : row.preview->fields)
            parts.append(field.label.trimmed() + QStringLiteral(": ") + shownValue(field));
    }
    if (row.expiry)
        parts.append(expiryText(row));
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
