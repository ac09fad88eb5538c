#pragma once

#include "core/state/container.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrik {

class Router;
class WatchScope;
struct ChatThread;

// The sidebar's history of the assistant's conversations in day bands (today, yesterday,
// earlier), each with a menu to rename or delete it. Absent when there is no conversation.
class ConversationHistory : public QWidget
{
    Q_OBJECT
public:
    ConversationHistory(Container &container, Router &router, std::function<void()> onNavigate,
                        QWidget *parent = nullptr);

    // What the thread tiles' menus do (also used by tests).
    void rename(const ChatThread &thread);
    void remove(const ChatThread &thread);

private:
    void render();
    void open(const QString &id);

    Container &m_container;
    Router &m_router;
    std::function<void()> m_onNavigate;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
};

} // namespace tavrik
