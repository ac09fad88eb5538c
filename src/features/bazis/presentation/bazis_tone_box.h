#pragma once

#include <QWidget>

namespace tavrik {

// A rounded box: the result's banner, the warning and the neutral notes of an imported product,
// the preview's file header.
class BazisToneBox : public QWidget
{
public:
    enum class Tone { primary, warning, neutral };

    explicit BazisToneBox(Tone tone);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
};

} // namespace tavrik
