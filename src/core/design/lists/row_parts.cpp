/*
 * Turns pointer and key events on the parts of painted rows into hover, press and focus states and
 * into activations. Each state is held as a row and a part id, not as a pointer, because the part
 * lists come in with the calls. A press is remembered until the release, which activates only the
 * same enabled part. State changes before its signals go out, so a repaint that asks for the look
 * sees the new one.
 */
#include "core/design/lists/row_parts.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QKeyEvent>
#include <QPainter>

namespace tavrik {

RowPartsInput::RowPartsInput(QObject *parent)
    : QObject(parent)
{
}

// The first part containing the point wins where parts overlap; the pointer is good only as long
// as the caller's list.
const RowPart *RowPartsInput::partAt(const QList<RowPart> &parts, QPoint position)
{
    for (const RowPart &part : parts) {
        if (part.rect.contains(position))
            return &part;
    }
    return nullptr;
}

bool RowPartsInput::press(int row, const QList<RowPart> &parts, QPoint position)
{
    const RowPart *part = partAt(parts, position);
    if (!part)
        return false;
    // A disabled part still takes the press: the row under it must not react either.
    if (part->enabled) {
        m_pressed = RowPartRef{row, part->id};
        Q_EMIT rowChanged(row);
    }
    return true;
}

bool RowPartsInput::release(int row, const QList<RowPart> &parts, QPoint position)
{
    const std::optional<RowPartRef> pressed = m_pressed;
    const RowPart *part = partAt(parts, position);
    // No press was remembered, as after one on a disabled part; a release on a part is still kept
    // from the row.
    if (!pressed)
        return part != nullptr;
    m_pressed.reset();
    Q_EMIT rowChanged(pressed->row);
    if (part && part->enabled && pressed->row == row && pressed->id == part->id &&
        m_presses.admits(*pressed))
        Q_EMIT activated(row, part->id);
    // Taken wherever it ends, because the press began on a part: dragging off it must not activate
    // the row.
    return true;
}

void RowPartsInput::hover(int row, const QList<RowPart> &parts, QPoint position)
{
    const RowPart *part = partAt(parts, position);
    setHovered(part && part->enabled ? std::optional(RowPartRef{row, part->id}) : std::nullopt);
}

void RowPartsInput::leave()
{
    setHovered(std::nullopt);
}

void RowPartsInput::setHovered(std::optional<RowPartRef> part)
{
    if (part == m_hovered)
        return;
    const std::optional<RowPartRef> before = m_hovered;
    m_hovered = part;
    if (before)
        Q_EMIT rowChanged(before->row);
    if (part && (!before || before->row != part->row))
        Q_EMIT rowChanged(part->row);
}

void RowPartsInput::setFocused(std::optional<RowPartRef> part, const QString &name)
{
    if (part == m_focused)
        return;
    const std::optional<RowPartRef> before = m_focused;
    m_focused = part;
    // Set before focusChanged, so a listener asking for the name gets the new one.
    m_focusedName = part ? name : QString();
    if (before)
        Q_EMIT rowChanged(before->row);
    if (part && (!before || before->row != part->row))
        Q_EMIT rowChanged(part->row);
    Q_EMIT focusChanged();
}

bool RowPartsInput::moveFocus(const QList<ReachablePart> &reachable, bool forward)
{
    QList<ReachablePart> enabled;
    for (const ReachablePart &candidate : reachable) {
        if (candidate.part.enabled)
            enabled.append(candidate);
    }
    // Stays -1 when nothing has the focus or its part is gone or disabled; the move then enters at
    // the first part going forward, at the last going back.
    qsizetype at = -1;
    for (qsizetype i = 0; i < enabled.size(); ++i) {
        if (m_focused && enabled[i].row == m_focused->row && enabled[i].part.id == m_focused->id)
            at = i;
    }
    qsizetype next = 0;
    if (at < 0)
        next = forward ? 0 : enabled.size() - 1;
    else
        next = forward ? at + 1 : at - 1;
    // With three enabled parts, forward from index 2 gives 3 and leaves; an empty list leaves in
    // either direction.
    if (next < 0 || next >= enabled.size()) {
        setFocused(std::nullopt, {});
        return false;
    }
    const ReachablePart &target = enabled[next];
    setFocused(RowPartRef{target.row, target.part.id}, target.part.accessibleName);
    return true;
}

bool RowPartsInput::key(QKeyEvent *event, const QList<RowPart> &partsOfFocusedRow)
{
    if (!m_focused)
        return false;
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    // A disabled part or a repeated key still takes the event; a part no longer in the list leaves
    // it to the caller.
    for (const RowPart &part : partsOfFocusedRow) {
        if (part.id != m_focused->id)
            continue;
        // A held key is one press.
        if (part.enabled && !event->isAutoRepeat() && m_presses.admits(*m_focused)) {
            // A copy: the action may replace the rows and this state with them.
            const RowPartRef focused = *m_focused;
            Q_EMIT activated(focused.row, focused.id);
        }
        return true;
    }
    return false;
}

void RowPartsInput::clearFocus()
{
    setFocused(std::nullopt, {});
}

void RowPartsInput::reset()
{
    // Once rows are replaced, the old row number may mean another row, so a pending press must not
    // last until a release there.
    m_pressed.reset();
    setHovered(std::nullopt);
    setFocused(std::nullopt, {});
}

RowPartLook RowPartsInput::look(int row, int id) const
{
    const RowPartRef part{row, id};
    return {m_hovered == part, m_pressed == part, m_focused == part};
}

void paintRoundIconPart(QPainter &painter, const QRect &part, char32_t glyph, double iconSize,
                        const QColor &ink, bool enabled, RowPartLook look)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (enabled && (look.hovered || look.pressed)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(colors.onSurface, look.pressed ? 0.10 : 0.08));
        painter.drawEllipse(QRectF(part));
    }
    paintIcon(painter, QRectF(part), glyph, iconSize,
              enabled ? ink : color::withOpacity(colors.onSurface, 0.38));
    painter.restore();
    // Half the width as radius makes the ring a circle around a square part.
    if (look.focused)
        paintPartFocusRing(painter, part, part.width() / 2.0);
}

void paintPartFocusRing(QPainter &painter, const QRectF &part, double radius)
{
    constexpr double ring = 2.0;
    constexpr double gap = 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeHost::current().colors().primary, ring));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so 2 + 1 = 3 px out makes the stroke cover 2 to 4 px; a
    // radius of 20 grows to 23, which keeps the gap even at the corners.
    const double out = gap + ring / 2;
    painter.drawRoundedRect(part.adjusted(-out, -out, out, out), radius + out, radius + out);
    painter.restore();
}

} // namespace tavrik
