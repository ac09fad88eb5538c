#pragma once

#include "core/state/container.h"
#include "features/assistant/domain/chat_thread.h"

#include <QAbstractButton>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class IconButton;
class ThreadMenu;
class WatchScope;

// One conversation in the chat's pane: its title on one line, cut with an ellipsis, the time
// label under it, and its menu at the end. The open one is filled with the secondary container
// (over 200 ms) and its title is bold. Enter or Space opens it; a right-click opens the menu.
class ChatThreadTile : public QAbstractButton
{
    Q_OBJECT
public:
    ChatThreadTile(const ChatThread &thread, const QString &timeLabel, const AppLocalizations &l10n,
                   QWidget *parent = nullptr);

    const ChatThread &thread() const { return m_thread; }
    QString timeLabel() const { return m_time; }
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    IconButton *menuButton() const { return m_menuButton; }
    ThreadMenu *menu() const { return m_menu; }
    // The title as drawn at the current width.
    QString shownTitle() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void renameChosen();
    void deleteChosen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect textRect() const;

    ChatThread m_thread;
    QString m_time;
    IconButton *m_menuButton;
    ThreadMenu *m_menu;
    bool m_open = false;
    bool m_firstShow = true;
    double m_fill = 0.0;
    QVariantAnimation m_animation;
};

// The pane beside the chat on a large window: "New chat", then every stored conversation in
// day bands, or a note that there are none yet. It redraws when the stored list, the open
// conversation's identifier or the language changes, never with the pieces of a streamed answer,
// so a menu opened meanwhile stays open; hidden (the chat left for another page, a narrow window),
// it redraws once it shows again.
class ChatThreadPane : public QWidget
{
    Q_OBJECT
public:
    using OpenAction = std::function<void(const QString &id)>;

    ChatThreadPane(Container &container, OpenAction open, std::function<void()> startNew,
                   QWidget *parent = nullptr);

    QPushButton *newChatButton() const { return m_newChat; }
    QList<ChatThreadTile *> tiles() const;
    ChatThreadTile *tile(const QString &id) const;
    // How many times the tiles were built (tests watch that streaming does not rebuild them).
    int builds() const { return m_builds; }

private:
    void render();
    void rebuild(const QList<ChatThread> &threads, const QDateTime &now,
                 const AppLocalizations &l10n);

    Container &m_container;
    OpenAction m_open;
    std::function<void()> m_startNew;
    WatchScope *m_scope;
    QPushButton *m_newChat;
    QVBoxLayout *m_content;
    QScrollArea *m_scroll;
    QWidget *m_list = nullptr;
    QList<ChatThread> m_shownThreads;
    QDate m_shownDay;
    std::shared_ptr<const AppLocalizations> m_l10n;
    int m_builds = 0;
};

} // namespace tavrik
