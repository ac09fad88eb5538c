#pragma once

#include <QWidget>

namespace tavrik {

// A line 1 px thick across the room it is given, in a colour of the theme read when painting so
// that it follows the theme: the divider between a list and its detail (vertical), or between
// the parts of a card (horizontal).
class Hairline : public QWidget
{
public:
    enum class Tone {
        faint,   // the outline colour at 30 % opacity
        divider, // the divider colour of lists, cards and the navigation
        outline, // the variant outline colour, as beside a side pane
    };

    explicit Hairline(Qt::Orientation orientation, QWidget *parent = nullptr);
    Hairline(Qt::Orientation orientation, Tone tone, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
};

} // namespace tavrik
