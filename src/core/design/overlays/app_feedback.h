#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <functional>

class QWidget;

namespace tavrik {

class MessageBar;

// The short messages after a user action, at the bottom of the window the given widget is in.
// Each new message replaces the one on screen at once (there is no queue), and a message
// belongs to the window, so it outlives the page that raised it.
class AppFeedback
{
public:
    // The message, gone after the display time (4 s) or when replaced.
    static void showDone(QWidget *anyWidget, const QString &message);
    // The same for a message that is only a short confirmation, gone after the given time.
    static void showDone(QWidget *anyWidget, const QString &message,
                         std::chrono::milliseconds displayTime);
    // The text errorMessageOf gives for the failure, shown as a done message.
    static void showFailure(QWidget *anyWidget, std::exception_ptr error);
    // The message with an undo button, for as long as the undo can be made (its display time),
    // or until the button or its close button is pressed, or another message replaces it. The
    // undo action runs only on the button. The bar is answered so that its owner can close it
    // the moment the undo no longer holds.
    static MessageBar *showUndoable(QWidget *anyWidget, const QString &message,
                                    std::function<void()> undo, const QString &undoLabel,
                                    std::chrono::milliseconds displayTime);

    // The message on screen in that widget's window, or null.
    static MessageBar *current(QWidget *anyWidget);

    // How long a done message stays; tests shorten it.
    static void setDisplayTime(std::chrono::milliseconds time);
};

} // namespace tavrik
