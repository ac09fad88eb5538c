/*
 * Shows one message bar at a time per window. Every call resolves the widget's window and finds or
 * creates a small host object there, which remembers the current bar, replaces it and keeps it in
 * place as the window changes. The host is a child of the window and is deleted with it.
 */
#include "core/design/overlays/app_feedback.h"

#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_message.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

// Returned by reference, so setDisplayTime() can write the same static that showDone() reads.
std::chrono::milliseconds &displayTime()
{
    static std::chrono::milliseconds time = 4000ms;
    return time;
}

// Keeps a window's message bar at its bottom edge and above the window's other children.
class MessageHost : public QObject
{
public:
    // Searches the direct children, so a window gets one host, made on first use, even when only
    // current() asks. The class has no Q_OBJECT, hence dynamic_cast rather than qobject_cast.
    static MessageHost &of(QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *host = dynamic_cast<MessageHost *>(child))
                return *host;
        return *new MessageHost(window);
    }

    MessageBar *current() const { return m_bar; }

    void show(MessageBar *bar)
    {
        if (m_bar) {
            // deleteLater() waits for the event loop; hiding first keeps the old bar from showing
            // beside the new one.
            m_bar->hide();
            m_bar->deleteLater();
        }
        m_bar = bar;
        bar->place();
        bar->show();
        // The control the user works with stays in view above the message.
        giveRoomAbove(bar);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
            // After the child has been added and laid out.
            QTimer::singleShot(0, this, [this] {
                // The bar may have been deleted between the event and this call; the QPointer is
                // then null.
                if (m_bar)
                    m_bar->place();
            });
        // The window still handles the event itself.
        return false;
    }

private:
    explicit MessageHost(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    // Turns null by itself when the bar is deleted.
    QPointer<MessageBar> m_bar;
};

} // namespace

void AppFeedback::showDone(QWidget *anyWidget, const QString &message)
{
    showDone(anyWidget, message, displayTime());
}

void AppFeedback::showDone(QWidget *anyWidget, const QString &message,
                           std::chrono::milliseconds displayTime)
{
    QWidget *window = anyWidget->window();
    MessageHost::of(window).show(new MessageBar(message, std::nullopt, displayTime, window));
}

void AppFeedback::showFailure(QWidget *anyWidget, std::exception_ptr error)
{
    // The failure stays for the default display time and has no button.
    showDone(anyWidget, errorMessageOf(error));
}

MessageBar *AppFeedback::showUndoable(QWidget *anyWidget, const QString &message,
                                      std::function<void()> undo, const QString &undoLabel,
                                      std::chrono::milliseconds displayTime)
{
    QWidget *window = anyWidget->window();
    auto *bar = new MessageBar(message, MessageBar::Action{undoLabel, std::move(undo)}, displayTime,
                               window);
    MessageHost::of(window).show(bar);
    return bar;
}

MessageBar *AppFeedback::current(QWidget *anyWidget)
{
    MessageBar *bar = MessageHost::of(anyWidget->window()).current();
    // A bar that was hidden but not yet deleted no longer counts as on screen.
    return bar && !bar->isHidden() ? bar : nullptr;
}

void AppFeedback::setDisplayTime(std::chrono::milliseconds time)
{
    // Affects later messages without a time of their own; a bar already shown keeps its time.
    displayTime() = time;
}

} // namespace tavrik
