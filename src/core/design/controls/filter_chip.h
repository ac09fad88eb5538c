#pragma once

#include "core/design/controls/chip_button.h"

#include <optional>

namespace tavrik {

// A filter choice as a chip, 32 px high and radius 8: outlined while off; while on, filled in
// the secondary container colour with a check mark in place of its icon. It takes the keyboard
// focus (Space presses it). A press does not turn it on or off by itself: whoever owns the
// filter decides and sets the new state, so the chip always shows the filter as it is.
class FilterChip : public ChipButton
{
    Q_OBJECT
public:
    FilterChip(const QString &label, std::optional<char32_t> icon = std::nullopt,
               QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setIcon(std::optional<char32_t> icon);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::optional<char32_t> m_icon;
};

} // namespace tavrik
