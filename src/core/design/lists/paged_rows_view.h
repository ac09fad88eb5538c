#pragma once

#include <QListView>
#include <QVariantAnimation>

namespace tavrik {

// The scrolling item view of PagedListView: rows scroll by pixel with 16 px around them (the
// scroll bar runs in the right margin), hovering marks a row, pressing one plays the press
// (motionOf(100 ms)), and a click or Enter/Space on the current row activates it. The focus mark
// shows only on a row reached with the keyboard.
class PagedRowsView : public QListView
{
    Q_OBJECT
public:
    // The rows' outer margins not carried by the rows themselves: each row holds half of the
    // 12 px gap above and below its box.
    static constexpr int rowGap = 12;
    static constexpr int sideMargin = 16;
    static constexpr int endMargin = 16 - rowGap / 2;

    explicit PagedRowsView(QWidget *parent = nullptr);

    void setTappable(bool tappable);
    bool isTappable() const { return m_tappable; }
    // 0 … 1: how far the row's press has come.
    double pressAmount(int row) const;
    bool showsKeyboardFocus(int row) const;

Q_SIGNALS:
    void rowActivated(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isItemRow(const QModelIndex &index) const;
    void animatePress(double to);
    void updateRow(int row);

    bool m_tappable = false;
    bool m_keyboardFocus = false;
    int m_pressedRow = -1;
    double m_press = 0.0;
    QVariantAnimation m_pressAnimation;
};

} // namespace tavrik
