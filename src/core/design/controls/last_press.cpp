#include "core/design/controls/last_press.h"

#include "core/design/controls/press_guard.h"
#include "core/time/steady_clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tavrik {

namespace {

class LastPressFilter : public QObject
{
public:
    using QObject::QObject;

    std::optional<LastPress::Press> recent() const
    {
        if (!m_at)
            return std::nullopt;
        const SteadyClock::Duration since = SteadyClock::now() - *m_at;
        if (since.count() < 0 || since >= SteadyClock::doubleClickInterval())
            return std::nullopt;
        return LastPress::Press{m_spot};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                break;
            note(mouse->globalPosition().toPoint());
            if (watched->isWidgetType())
                return !followsItsFirstPress(static_cast<QWidget *>(watched), mouse);
            break;
        }
        case QEvent::MouseButtonRelease:
            // The release of a second press kept from where it landed goes with it.
            if (m_droppedRelease && watched->isWidgetType() &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_droppedRelease = false;
                return true;
            }
            break;
        case QEvent::KeyPress:
            // Heard on the widget it goes to first, and again on each one it passes up to.
            if (auto *key = static_cast<QKeyEvent *>(event);
                watched->isWidgetType() && !key->isAutoRepeat() &&
                isPressKey(key, static_cast<QWidget *>(watched)))
                note(std::nullopt);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether a press reaching `widget` may go on: a press always (it is noted as where its
    // gesture began); a double click's second press only to the widget its first press reached.
    // Heard for each widget the event is passed up to: only its first receiver decides.
    bool followsItsFirstPress(QWidget *widget, const QMouseEvent *mouse)
    {
        const bool firstReceiver = mouse->timestamp() != m_stamp || mouse->type() != m_type;
        if (!firstReceiver)
            return true;
        m_stamp = mouse->timestamp();
        m_type = mouse->type();
        if (mouse->type() == QEvent::MouseButtonPress) {
            m_pressedWidget = widget;
            return true;
        }
        if (m_pressedWidget == widget)
            return true;
        m_droppedRelease = true;
        return false;
    }

    void note(std::optional<QPoint> spot)
    {
        m_at = SteadyClock::now();
        m_spot = spot;
    }

    std::optional<SteadyClock::Duration> m_at;
    std::optional<QPoint> m_spot;
    QPointer<QWidget> m_pressedWidget; // where the last press (not a double click's) went
    quint64 m_stamp = 0;               // the event time of the last press heard
    QEvent::Type m_type = QEvent::None;
    bool m_droppedRelease = false;
};

QPointer<LastPressFilter> watchingFilter;

} // namespace

void LastPress::watch()
{
    if (watchingFilter)
        return;
    auto *filter = new LastPressFilter(qApp);
    qApp->installEventFilter(filter);
    watchingFilter = filter;
}

std::optional<LastPress::Press> LastPress::recent()
{
    return watchingFilter ? watchingFilter->recent() : std::nullopt;
}

} // namespace tavrik
