#pragma once

#include <QWidget>

namespace tavrik {

// A line 1 px thick across the room it is given, in the outline colour at 30 % opacity, read
// when painting so that it follows the theme: the divider between a list and its detail
// (vertical), or between the parts of a card (horizontal).
class Hairline : public QWidget
{
public:
    explicit Hairline(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrik
