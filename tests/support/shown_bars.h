#pragma once

#include "core/design/overlays/message_bar.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace tavrik::test {

// Counts the message bars shown anywhere in the application while it lives.
class ShownBars : public QObject
{
public:
    ShownBars() { qApp->installEventFilter(this); }
    ~ShownBars() override { qApp->removeEventFilter(this); }

    int count() const { return m_count; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<MessageBar *>(watched))
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace tavrik::test
