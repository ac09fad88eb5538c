#pragma once

#include <QAbstractButton>

class QPainter;

namespace tavrik {

// What the chips that draw their own label share: a pointing-hand button of fixed size whose
// label is set as plain text and drawn in the theme's large label style, at least 32 px high
// (more where the font's line needs it), with the hover state their painting shows.
class ChipButton : public QAbstractButton
{
    Q_OBJECT
protected:
    explicit ChipButton(QWidget *parent);

    bool isHovered() const { return m_hovered; }
    // The label's width as drawn, in whole pixels.
    int labelWidth() const;
    // The chip's height for its label.
    static int chipHeight();
    // The label at the left of `box`, vertically centred, elided at its right end.
    void paintLabel(QPainter &painter, const QRectF &box, const QColor &color) const;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

} // namespace tavrik
