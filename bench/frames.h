#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

// What every benchmark of a screen or list does between its measured steps.
namespace tavrik {

// One frame of the widget, drawn as its window would paint it.
inline void drawFrame(QWidget &widget, QImage &frame)
{
    QPainter painter(&frame);
    widget.render(&painter);
}

// Lets what the last step posted run (deferred layouts, deletions, queued signals), as the event
// loop would between two frames. Screens that post a second round need a third turn.
inline void settle(int turns = 2)
{
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents();
}

} // namespace tavrik
