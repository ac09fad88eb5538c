#pragma once

#include <QAbstractButton>

namespace tavrik {

// An on/off switch with its label before it: a 40×22 track, filled in the primary colour with
// the thumb at the right while on, outlined with the thumb at the left while off. Space or a
// click flips it (toggled() reports the new state); it takes the keyboard focus.
class SwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwitchButton(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrik
