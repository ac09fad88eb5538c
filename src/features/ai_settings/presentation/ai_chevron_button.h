#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// The toggle of a provider tile: a chevron pointing along the reading direction that turns a
// quarter turn while the tile is open.
class AiChevronButton : public QWidget
{
    Q_OBJECT
public:
    explicit AiChevronButton(QWidget *parent = nullptr);
    void setOpen(bool open);
    // 0 collapsed … 1 expanded.
    double turn() const { return m_turn; }
    QSize sizeHint() const override { return {40, 40}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double m_turn = 0.0;
    bool m_hovered = false;
    QVariantAnimation m_animation;
};

} // namespace tavrik
