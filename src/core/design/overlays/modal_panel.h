#pragma once

#include <QDialog>
#include <QPointer>

namespace tavrik {

// A window-modal dialog drawn inside its window: the window is dimmed by the scrim and the
// panel (radius 16, the dialog background) sits in its centre, or, as a bottom sheet, at the
// bottom edge (at most 640 wide and 70 % of the window high, only its top corners rounded).
// A click on the scrim, Esc or closing the window rejects it.
class ModalPanel : public QDialog
{
    Q_OBJECT
public:
    enum class Placement { centre, bottom };

    explicit ModalPanel(QWidget *parent, Placement placement = Placement::centre);

    // The widget the dialog's content goes into.
    QWidget *panel() const { return m_panel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cover();

    QPointer<QWidget> m_window;
    Placement m_placement;
    QWidget *m_panel;
};

} // namespace tavrik
