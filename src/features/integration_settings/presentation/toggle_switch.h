#pragma once

#include <QAbstractButton>

namespace tavrik {

// An on/off switch: a rounded track, filled in the primary colour while on, with its thumb at
// the end. Space or a click flips it; Tab reaches it and the shared focus ring shows it.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrik
