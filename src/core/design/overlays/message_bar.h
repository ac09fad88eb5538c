#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QPushButton;

namespace tavrik {

// One message at the bottom of a window: the text, and optionally an action button. A bar with
// a display time closes itself after it; a persistent bar (one with an action and no display
// time) stays until its action or its close button is pressed, or another message replaces it.
class MessageBar : public QWidget
{
    Q_OBJECT
public:
    struct Action
    {
        QString label;
        std::function<void()> run;
    };

    MessageBar(const QString &message, std::optional<Action> action,
               std::optional<std::chrono::milliseconds> displayTime, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QPushButton *actionButton() const { return m_actionButton; }
    bool isPersistent() const { return m_persistent; }

    // Lays the bar out at the bottom of its window.
    void place();
    // Closes the bar without running its action.
    void dismiss() { close(); }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void close();

    QString m_message;
    QPushButton *m_actionButton = nullptr;
    QTimer m_timer;
    bool m_closing = false;
    bool m_persistent;
};

} // namespace tavrik
