#pragma once

#include "core/design/controls/press_guard.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

class QKeyEvent;
class QPainter;

namespace tavrik {

// A pressable part of a painted row (a button, a card drawn inside it): where it lies, what
// assistive technology calls it, and whether it can be pressed now. Lists that tell their parts
// by position in the row's list leave the id 0.
struct RowPart
{
    int id = 0;
    QRect rect;
    QString accessibleName;
    bool enabled = true;
};

// How a part is to be drawn now.
struct RowPartLook
{
    bool hovered = false;
    bool pressed = false;
    bool focused = false; // reached with the keyboard
};

// One part of one row, as the keyboard reaches it.
struct RowPartRef
{
    int row = -1;
    int id = 0;
    friend bool operator==(const RowPartRef &, const RowPartRef &) = default;
};

// A part the keyboard can reach, with its row.
struct ReachablePart
{
    int row = -1;
    RowPart part;
};

// The pointer and keyboard of the pressable parts inside a view's painted rows. The view asks
// its rows for their parts and passes every event through here first: an event on a part is
// taken (true) and never reaches the row itself, so pressing a part never also activates its
// row. A part is pressed by a click that begins and ends on it, or by Enter/Space while it has
// the keyboard; Tab and Shift+Tab move the keyboard among the parts the view offers (the parts
// of its current row), and past the last or first part leave them.
class RowPartsInput : public QObject
{
    Q_OBJECT
public:
    explicit RowPartsInput(QObject *parent = nullptr);

    // Pointer events at a point in the row's own coordinates, with that row's parts.
    bool press(int row, const QList<RowPart> &parts, QPoint position);
    bool release(int row, const QList<RowPart> &parts, QPoint position);
    void hover(int row, const QList<RowPart> &parts, QPoint position);
    void leave();

    // Tab (forward) or Shift+Tab among the reachable parts in order, skipping disabled ones;
    // false when the move leaves them (the keyboard part is then cleared).
    bool moveFocus(const QList<ReachablePart> &reachable, bool forward);
    // Enter/Space: presses the keyboard part when it is reachable and enabled; true when taken.
    bool key(QKeyEvent *event, const QList<RowPart> &partsOfFocusedRow);
    // Forgets the keyboard part (the view lost the focus, or its current row changed).
    void clearFocus();
    // Forgets everything about rows (the rows were replaced).
    void reset();

    std::optional<RowPartRef> focused() const { return m_focused; }
    std::optional<RowPartRef> hovered() const { return m_hovered; }
    std::optional<RowPartRef> pressed() const { return m_pressed; }
    RowPartLook look(int row, int id) const;
    // The name of the part with the keyboard, for the view to announce.
    QString focusedName() const { return m_focusedName; }

Q_SIGNALS:
    // A part was pressed.
    void activated(int row, int id);
    // The look of parts of the row changed: the view draws it again.
    void rowChanged(int row);
    void focusChanged();

private:
    void setHovered(std::optional<RowPartRef> part);
    void setFocused(std::optional<RowPartRef> part, const QString &name);
    static const RowPart *partAt(const QList<RowPart> &parts, QPoint position);

    std::optional<RowPartRef> m_hovered;
    std::optional<RowPartRef> m_pressed;
    std::optional<RowPartRef> m_focused;
    QString m_focusedName;
    // The second click of a double click on a part, or Enter pressed twice, is part of the first.
    PartPresses<RowPartRef> m_presses;
};

// The keyboard's ring around a painted part: 2 px of primary, 2 px outside its rounded box,
// as the focus ring of widgets looks.
void paintPartFocusRing(QPainter &painter, const QRectF &part, double radius);

// A round icon button painted as a row's part: its state layer when hovered or pressed, the
// glyph in `ink` (faded when off), and the keyboard's ring.
void paintRoundIconPart(QPainter &painter, const QRect &part, char32_t glyph, double iconSize,
                        const QColor &ink, bool enabled, RowPartLook look);

} // namespace tavrik
