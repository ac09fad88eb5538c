#pragma once

#include "core/navigation/location.h"
#include "core/state/container.h"

#include <QWidget>

class QLabel;

namespace tavrik {

class WatchScope;

// The page of a location that no route matches.
class NotFoundPage : public QWidget
{
    Q_OBJECT
public:
    NotFoundPage(Container &container, Location location, QWidget *parent = nullptr);

private:
    void render();

    Location m_location;
    WatchScope *m_scope;
    QLabel *m_title;
    QLabel *m_body;
};

} // namespace tavrik
