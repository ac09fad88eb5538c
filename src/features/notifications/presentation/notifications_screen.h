#pragma once

#include "core/state/container.h"
#include "features/notifications/presentation/notification_row.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <memory>

class QPushButton;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class DisplayFormats;
class Router;
class WatchScope;
class WriteRun;
template<typename Row> class PagedListView;

// The signed-in user's notifications ("/dashboard/notifications"): one card per notification,
// newest first, more loaded as the list is scrolled; "Mark all read" while anything is unread.
// A click or Enter marks the notification read and opens the CRM record it is about. An unread
// card is marked read by dragging it from its start edge (it springs back) or from its context
// menu. Failures of marking are not shown: the row simply returns to unread.
class NotificationsScreen : public QWidget
{
    Q_OBJECT
public:
    NotificationsScreen(Container &container, Router &router, QWidget *parent = nullptr);

    PagedListView<NotificationRow> *list() const { return m_list; }
    QPushButton *markAllButton() const { return m_markAll; }

    // What a click or Enter does: pushes the record's page, if it is about one, and marks the
    // row read behind it (a refusal is ignored). Nothing while that row's marking runs.
    void open(const AppNotification &notification);
    // Marks one row read, a refusal ignored; nothing while that row's marking runs.
    QCoro::Task<> markRead(AppNotification notification);
    QCoro::Task<> markAllRead();

private:
    // Runs the marking in the row's own run; false when one was already running.
    QCoro::Task<bool> runMarkRead(AppNotification notification);
    void render();
    void build(const AppLocalizations &l10n);
    // After "Mark all read": the focus left on no control goes to the list.
    void focusListAfterMarkingAll();
    QString timeOf(const AppNotification &notification);

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    std::shared_ptr<const DisplayFormats> m_formats;
    QHash<qint64, QString> m_times; // formatted creation times by their instant
    AppScreen *m_screen = nullptr;
    PagedListView<NotificationRow> *m_list = nullptr;
    QPushButton *m_markAll = nullptr;
    WriteRun *m_markAllRun;                    // "Mark all read", until list and count landed
    QHash<QString, WriteRun *> m_markReadRuns; // by notification
};

} // namespace tavrik
