#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QWidget;

namespace tavrik {

class FirstFrame;

// Passes the first frame once the window has painted it: a turn of the event loop after its
// first paint began, when the frame is whole. A window that is not painted soon (not exposed:
// minimised, on another desktop) passes it all the same after a while: what waits for it is
// work the window needs.
class FirstPaintWatch : public QObject
{
    Q_OBJECT
public:
    FirstPaintWatch(QWidget *window, std::shared_ptr<FirstFrame> frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pass();

    QPointer<QWidget> m_window;
    std::shared_ptr<FirstFrame> m_frame;
    QTimer m_latest;
};

} // namespace tavrik
