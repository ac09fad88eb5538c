#pragma once

#include <QAbstractButton>

namespace tavrik {

// A small outlined chip that runs an action: a 16 px icon and its label, 32 px high, radius 8.
// It does not take the keyboard focus, so pressing it leaves the focus where it was.
class ActionChip : public QAbstractButton
{
    Q_OBJECT
public:
    ActionChip(char32_t icon, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    char32_t m_icon;
    bool m_hovered = false;
};

} // namespace tavrik
