#pragma once

#include "core/design/controls/chip_button.h"

namespace tavrik {

// A small outlined chip that runs an action: a 16 px icon and its label, 32 px high, radius 8.
// It does not take the keyboard focus, so pressing it leaves the focus where it was.
class ActionChip : public ChipButton
{
    Q_OBJECT
public:
    ActionChip(char32_t icon, const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
};

} // namespace tavrik
