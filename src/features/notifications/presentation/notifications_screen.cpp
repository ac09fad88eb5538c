#include "features/notifications/presentation/notifications_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/layout/focus_place.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/notifications/application/notifications_controller.h"
#include "features/notifications/application/unread_notifications_provider.h"
#include "features/notifications/presentation/notification_destination.h"
#include "features/notifications/presentation/notification_row_painter.h"
#include "l10n/display_formats.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

using Rows = PagedList<NotificationRow>;

} // namespace

NotificationsScreen::NotificationsScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_markAllRun(new WriteRun(this))
{
    setObjectName(QStringLiteral("notificationsScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Once "Mark all read" has run and its run has given the focus back where it could.
    connect(m_markAllRun, &WriteRun::busyChanged, this, [this](bool busy) {
        if (!busy)
            focusListAfterMarkingAll();
    });
    m_scope->render();
}

void NotificationsScreen::focusListAfterMarkingAll()
{
    // Nothing is unread, so the button went with the focus on it: the focus would stay where it
    // waited for the write, on no control, with no ring, taking keys the user cannot see. It
    // goes to the list, the page's first control now, on its first row unless the user was on
    // another. Moved by the user meanwhile, it stays.
    QWidget *focused = QApplication::focusWidget();
    if (m_markAll->isVisible() || !focused || !isAncestorOf(focused) ||
        FocusPlace::isTabStop(focused))
        return;
    PagedRowsView *rows = m_list->rowsView();
    if (!rows->isVisibleTo(m_list)) {
        // No rows shown: the list takes it and passes it on to its rows when they come.
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!rows->currentIndex().isValid() && rows->model()->rowCount() > 0)
        rows->setCurrentIndex(rows->model()->index(0, 0));
    rows->setFocus(Qt::OtherFocusReason);
}

void NotificationsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    if (l10n != m_builtFor) {
        m_formats = lookupDisplayFormats(l10n->localeName());
        m_times.clear();
        m_builtFor = l10n;
        build(*l10n);
    }
    const int unread = unreadCountOf(m_scope->watch(unreadNotificationsProvider));
    m_markAll->setVisible(unread > 0);

    const AsyncValue<PagedList<AppNotification>> state =
        m_scope->watch(notificationsControllerProvider);
    m_list->setState(state.shownAs([this](const PagedList<AppNotification> &list) {
        Rows shown{{}, list.hasMore, list.isLoadingMore};
        shown.items.reserve(list.items.size());
        for (const AppNotification &notification : list.items)
            shown.items.append(NotificationRow{notification, timeOf(notification)});
        return shown;
    }));
}

QString NotificationsScreen::timeOf(const AppNotification &notification)
{
    if (!notification.creation)
        return {};
    const qint64 key = notification.creation->toMSecsSinceEpoch();
    auto known = m_times.constFind(key);
    if (known != m_times.constEnd())
        return *known;
    const QString time = NotificationRow::of(notification, *m_formats).time;
    m_times.insert(key, time);
    return time;
}

void NotificationsScreen::build(const AppLocalizations &l10n)
{
    delete m_screen;
    QPointer<NotificationsScreen> self(this);
    auto &controller = m_container.notifier(notificationsControllerProvider);
    QPointer<NotificationsController> controllerGuard(&controller);

    m_markAll = new QPushButton(l10n.notificationsMarkAllRead());
    m_markAll->setObjectName(QStringLiteral("notificationsMarkAll"));
    m_markAll->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_markAll->setCursor(Qt::PointingHandCursor);
    m_markAll->hide();
    m_markAllRun->bind(m_markAll, [button = m_markAll](bool busy) { button->setEnabled(!busy); });
    connect(m_markAll, &QPushButton::clicked, this, [this] {
        const QPointer<NotificationsScreen> self(this);
        m_markAllRun->start([self]() -> QCoro::Task<> {
            if (self)
                co_await self->markAllRead();
        });
    });

    const QString emptyTitle = l10n.notificationsEmptyTitle();
    const QString emptyMessage = l10n.notificationsEmptyMessage();
    Container *container = &m_container;
    auto refresh = [controllerGuard, container]() -> QCoro::Task<> {
        if (!controllerGuard)
            co_return;
        // The unread count (the bell, "Mark all") is read again with the list.
        container->invalidate(unreadNotificationsProvider);
        co_await controllerGuard->refresh();
    };
    auto loadMore = [controllerGuard]() -> QCoro::Task<> {
        if (controllerGuard)
            co_await controllerGuard->loadMore();
    };
    auto empty = [l10nShared = m_builtFor, emptyTitle, emptyMessage, refresh] {
        ListEmptyView::Content content;
        content.icon = glyph::checkCircleOutline;
        content.title = emptyTitle;
        content.message = emptyMessage;
        content.refresh = refresh;
        content.tone = StateTone::success;
        return new ListEmptyView(*l10nShared, std::move(content));
    };
    m_list = new PagedListView<NotificationRow>(
        m_container, std::make_unique<NotificationRowPainter>(), refresh, loadMore, empty);
    m_list->setObjectName(QStringLiteral("notificationsList"));
    m_list->setOnActivated([self](const NotificationRow &row) {
        if (self)
            self->open(row.notification);
    });
    m_list->setRowKey([](const NotificationRow &row) { return row.notification.name; });
    m_list->setSwipeAction(
        {glyph::checkLegacy, [] { return ThemeHost::current().colors().primary; }},
        [](const NotificationRow &row) { return !row.notification.read; },
        [self](const NotificationRow &row) {
            if (self)
                self->markRead(row.notification);
        });
    const QString markReadText = l10n.notificationsMarkRead();
    m_list->setRowMenu([self, markReadText](QMenu &menu, const NotificationRow &row) {
        if (row.notification.read)
            return;
        QAction *action = menu.addAction(markReadText);
        action->setObjectName(QStringLiteral("notificationsMarkRead"));
        const AppNotification notification = row.notification;
        QObject::connect(action, &QAction::triggered, &menu, [self, notification] {
            if (self)
                self->markRead(notification);
        });
    });

    AppScreen::Content content;
    content.title = l10n.notificationsTitle();
    content.body = m_list;
    content.actions = {m_markAll};
    m_screen = new AppScreen(std::move(content));
    layout()->addWidget(m_screen);
}

void NotificationsScreen::open(const AppNotification &notification)
{
    // The record opens at once; the marking goes on behind it (offline it takes the whole
    // time-out), and a marking still on its way is not sent again (its run refuses a second).
    // A second press that reaches this list while the record is already on top (a double
    // click) opens nothing more; after Back the row opens again at once.
    markRead(notification);
    const std::optional<QString> destination = notificationDestination(notification);
    if (destination && m_router.currentLocation().toString() != *destination)
        m_router.push(*destination);
}

QCoro::Task<> NotificationsScreen::markRead(AppNotification notification)
{
    auto marking = runMarkRead(std::move(notification));
    co_await std::move(marking);
}

QCoro::Task<bool> NotificationsScreen::runMarkRead(AppNotification notification)
{
    // One run per notification: a second click, swipe or menu choice while the first is on its
    // way (the row may not show it read yet) sends nothing.
    WriteRun *&run = m_markReadRuns[notification.name];
    if (!run)
        run = new WriteRun(this);
    QPointer<NotificationsController> controller(
        &m_container.notifier(notificationsControllerProvider));
    auto running = run->run([controller, notification]() -> QCoro::Task<> {
        if (!controller)
            co_return;
        // The row is unread again and the count fetched anew; the run tells why in the
        // message bar.
        auto marking = controller->markRead(notification);
        co_await std::move(marking);
    });
    const bool started = co_await std::move(running);
    co_return started;
}

QCoro::Task<> NotificationsScreen::markAllRead()
{
    // A failure goes on to the run, which tells it in the message bar: the list and the count
    // stay as they were, and without a word the press would look ignored.
    QPointer<NotificationsController> controller(
        &m_container.notifier(notificationsControllerProvider));
    if (!controller)
        co_return;
    auto marking = controller->markAllRead();
    co_await std::move(marking);
}

} // namespace tavrik
