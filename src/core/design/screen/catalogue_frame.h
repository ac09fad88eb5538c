#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tavrik {

class AppScreen;

// The frame of a catalogue screen (hardware, materials): an app screen with its title,
// subtitle and actions over the search field, the row of filter chips, 4 px and the list,
// which takes all the height it is given, also inside a readable-width frame. The list's keys
// work from anywhere on the screen.
AppScreen *catalogueFrame(const QString &title, const QString &subtitle, QWidget *search,
                          QWidget *chips, QWidget *list, QList<QWidget *> actions);

} // namespace tavrik
