#pragma once

#include "core/state/container.h"

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class Router;
class WatchScope;
struct ChatThread;

// The sidebar's history of the assistant's conversations in day bands (today, yesterday,
// earlier), each with a menu to rename or delete it. Absent when there is no conversation.
// Under its label the bands scroll inside it: the sidebar gives it a bounded height (its
// maximum), so that the application's areas below it stay in view however many there are.
class ConversationHistory : public QWidget
{
    Q_OBJECT
public:
    ConversationHistory(Container &container, Router &router, std::function<void()> onNavigate,
                        QWidget *parent = nullptr);

    // What the thread tiles' menus do (also used by tests).
    void rename(const ChatThread &thread);
    void remove(const ChatThread &thread);

    QScrollArea *bands() const { return m_scroll; }
    // Every conversation shown.
    QSize sizeHint() const override;
    // The label, the first band's heading and its first conversation.
    QSize minimumSizeHint() const override;

private:
    void render();
    void open(const QString &id);
    int labelHeight() const;

    Container &m_container;
    Router &m_router;
    std::function<void()> m_onNavigate;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QWidget *m_labelSlot;
    QWidget *m_label = nullptr;
    QWidget *m_content;
    QVBoxLayout *m_bandsLayout;
    QScrollArea *m_scroll;
};

} // namespace tavrik
