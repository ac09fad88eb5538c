#pragma once

class QWidget;

namespace tavrik {

class InstanceChannel;
class LocationOpener;

// A later start of the application asks this one to come forward: the window is raised and
// activated (also out of the task bar), and the location it was given, if any, is opened.
void serveLaterStarts(InstanceChannel &channel, QWidget *window, LocationOpener &opener);

} // namespace tavrik
