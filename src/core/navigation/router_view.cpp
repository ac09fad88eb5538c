#include "core/navigation/router_view.h"

#include "core/design/layout/focus_place.h"
#include "core/design/motion/still_arrival.h"
#include "core/design/overlays/modal_panel.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router_page_host.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace tavrik {

namespace {

bool isRefreshKey(QKeyEvent *key)
{
    return key->matches(QKeySequence::Refresh) && !key->isAutoRepeat();
}

bool refreshes(const QList<QKeySequence> &keys)
{
    return keys.contains(QKeySequence(QKeySequence::Refresh));
}

// The widget a page's refresh command (F5, heard while the focus is inside it) belongs to, when
// the command is one and can run now; else null.
QWidget *refreshOwner(QObject *command)
{
    if (auto *shortcut = qobject_cast<QShortcut *>(command)) {
        QWidget *owner = qobject_cast<QWidget *>(shortcut->parent());
        return shortcut->isEnabled() && refreshes({shortcut->key()}) ? owner : nullptr;
    }
    auto *action = qobject_cast<QAction *>(command);
    if (!action || !action->isEnabled() || !refreshes(action->shortcuts()))
        return nullptr;
    for (QObject *object : action->associatedObjects())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isVisible())
            return widget;
    return nullptr;
}

// Runs the refresh commands of the page, as F5 with the focus on the page would: the outermost
// of those shown (a page's own before its lists'; side by side lists each).
void refreshPage(QWidget *page)
{
    QList<QPair<QObject *, QWidget *>> commands;
    for (QObject *command : page->findChildren<QObject *>())
        if (QWidget *owner = refreshOwner(command); owner && owner->isVisible())
            commands.append({command, owner});
    for (const QPair<QObject *, QWidget *> &command : std::as_const(commands)) {
        QWidget *owner = command.second;
        const bool inner = std::any_of(commands.cbegin(), commands.cend(), [owner](const auto &o) {
            return o.second != owner && o.second->isAncestorOf(owner);
        });
        if (inner)
            continue;
        if (auto *action = qobject_cast<QAction *>(command.first))
            action->trigger();
        else
            QMetaObject::invokeMethod(command.first, "activated");
    }
}

// A text field the user typed into and has not sent: its text would go with the page.
bool holdsTypedText(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly() && line->isModified() && !line->text().isEmpty();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly() && plain->document()->isModified() &&
               !plain->document()->isEmpty();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly() && rich->document()->isModified() &&
               !rich->document()->isEmpty();
    return false;
}

} // namespace

RouterView::RouterView(Router &router, PageFactory pageFactory, ShellFactory shellFactory,
                       QWidget *parent)
    : QStackedWidget(parent)
    , m_router(router)
    , m_pageFactory(std::move(pageFactory))
    , m_shellFactory(std::move(shellFactory))
{
    setObjectName(QStringLiteral("routerView"));
    auto *altLeft = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    altLeft->setContext(Qt::WindowShortcut);
    connect(altLeft, &QShortcut::activated, this, &RouterView::back);
    auto *backKey = new QShortcut(QKeySequence(Qt::Key_Back), this);
    backKey->setContext(Qt::WindowShortcut);
    connect(backKey, &QShortcut::activated, this, &RouterView::back);
    // Esc leaves a pushed page; on a branch root it only closes the drawer (it is no back). It
    // is heard only when it reaches the window unused: what is on top (an open drop-down or
    // menu, a dialog drawn in the window) takes it first. A shortcut would come before them.
    // In a field holding typed text it first leaves the field.
    watchKeysOf(window());
    m_pageHost = new RouterPageHost(*this);
    connect(&m_router, &Router::changed, this, &RouterView::sync);
    sync();
}

bool RouterView::back()
{
    if (m_router.canPop())
        return m_router.pop();
    if (m_router.topPages().empty() && m_branchRootBack)
        return m_branchRootBack();
    return false;
}

bool RouterView::escape()
{
    if (m_router.topPages().empty() && m_shellEscape && m_shellEscape())
        return true;
    return m_router.pop();
}

void RouterView::watchKeysOf(QWidget *window)
{
    if (window == m_keyWindow)
        return;
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = window;
    window->installEventFilter(this);
}

bool RouterView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchKeysOf(window());
    return QStackedWidget::event(event);
}

bool RouterView::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses come to the window itself only when no widget inside took them.
    if (watched == m_keyWindow && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Typed text is never dropped by a key: the first Esc leaves the field, the page
            // stays with the text.
            if (leaveFieldWithTypedText()) {
                m_escapeUsed = SteadyClock::now();
                return true;
            }
            // A held Esc, or the second of a double press whose first closed a dialog or left a
            // field, is part of that: it leaves no page.
            if (key->isAutoRepeat())
                return true;
            // The interval counts on from each Esc it holds, as a button's from each press.
            if (isEscapeHeld())
                m_escapeUsed = SteadyClock::now();
            else
                escape();
            return true;
        }
        // F5 with the focus outside the page's own refresh (on the sidebar just chosen, on the
        // page's header, nowhere): the page on view is read again all the same. An open dialog
        // keeps it: the page beneath is not the user's now.
        if (isRefreshKey(key) && !isDialogOpen()) {
            if (QWidget *page = currentPageWidget(); page && page->isVisible())
                refreshPage(page);
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

bool RouterView::leaveFieldWithTypedText()
{
    QWidget *field = QApplication::focusWidget();
    if (!field || !holdsTypedText(field))
        return false;
    if (QWidget *place = FocusPlace::waitingPlace(field))
        place->setFocus(Qt::OtherFocusReason);
    else
        field->clearFocus();
    return true;
}

bool RouterView::isEscapeHeld() const
{
    const SteadyClock::Duration interval = SteadyClock::doubleClickInterval();
    return (m_escapeUsed && SteadyClock::now() - *m_escapeUsed < interval) ||
           ModalPanel::tookEscapeWithin(m_keyWindow, interval);
}

bool RouterView::focusNextPrevChild(bool next)
{
    if (m_holdingFocus)
        return true;
    return QStackedWidget::focusNextPrevChild(next);
}

bool RouterView::isDialogOpen() const
{
    return ModalPanel::isOpenOver(m_keyWindow);
}

void RouterView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        back();
        event->accept();
        return;
    }
    QStackedWidget::mouseReleaseEvent(event);
}

QWidget *RouterView::currentPageWidget() const
{
    return m_pages.value(m_router.currentPage().key);
}

QWidget *RouterView::widgetFor(const RouterPage &page, QStackedWidget *host)
{
    QPointer<QWidget> &widget = m_pages[page.key];
    if (!widget) {
        widget = m_pageFactory(page.page);
        host->addWidget(widget);
    }
    return widget;
}

void RouterView::sync()
{
    // Read before anything changes: showing and dropping pages moves the focus on its own.
    QWidget *const focused = QApplication::focusWidget();
    const int leftKey = m_shownKey;
    const QWidget *const leftPage = m_pages.value(leftKey);
    const bool focusOnLeftPage = focused && leftPage && leftPage->isAncestorOf(focused);

    keepFirstPageStill(); // before the pages show: their entrances start as they do
    // The page left hides as the other shows: Qt would pass the focus on to the window's next
    // control (the sidebar's first entry, which a screen reader then reads) before it is given
    // where the user goes. It stays on the page left until then.
    m_holdingFocus = focusOnLeftPage;
    showPages();
    m_holdingFocus = false;
    followFocus(leftKey, focused, focusOnLeftPage);
    // Only now do the pages look at where they stand: one that hid a control as it went (the
    // back arrow of the page popped, holding the focus) would have sent the focus down the
    // window's chain (to the sidebar) before it was read above.
    Q_EMIT pagesChanged();
}

void RouterView::keepFirstPageStill()
{
    constexpr int passed = -2;
    if (m_firstPageKey == passed)
        return;
    const RouterPage &shown = m_router.currentPage();
    if (shown.page.name == RouteName::splash)
        return;
    if (m_firstPageKey < 0) {
        m_firstPageKey = shown.key;
        StillArrival::hold(this);
    } else if (shown.key != m_firstPageKey) {
        m_firstPageKey = passed;
        StillArrival::release(this);
    }
}

void RouterView::showPages()
{
    if (const RouterPage &shown = m_router.currentPage(); m_pageReads && !m_pages.value(shown.key))
        m_pageReads(shown.page);
    QSet<int> live;
    for (const RouterPage &page : m_router.topPages())
        live.insert(page.key);

    if (m_router.hasShell()) {
        if (!m_shell) {
            m_branchPages = new QStackedWidget;
            m_branchPages->setObjectName(QStringLiteral("branchPages"));
            m_shell = m_shellFactory ? m_shellFactory(*this, m_branchPages) : m_branchPages.data();
            insertWidget(0, m_shell);
            m_pageHost->watchShell(m_shell);
        }
        for (int branch = 0; branch < Router::branchCount; ++branch) {
            for (const RouterPage &page : m_router.branchPages(branch))
                live.insert(page.key);
        }
        const auto &current = m_router.branchPages(m_router.currentBranch());
        if (!current.empty())
            m_branchPages->setCurrentWidget(widgetFor(current.back(), m_branchPages));
    } else if (m_shell) {
        // Leaving the shell disposes it with every branch page, and closes the dialogs they
        // drew over the window: nothing shown for the signed-in shell outlives it (a sign-out
        // leaves it so).
        ModalPanel::closeAllOver(window());
        m_shell->deleteLater();
        removeWidget(m_shell);
        m_shell = nullptr;
        m_branchPages = nullptr;
    }

    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (!live.contains(it.key()) || !it.value()) {
            if (QWidget *dropped = it.value()) {
                if (auto *host = qobject_cast<QStackedWidget *>(dropped->parentWidget()))
                    host->removeWidget(dropped);
                // Hidden first, so the focus of a dialog closing with it does not go back there.
                dropped->hide();
                // A dialog drawn over the window for the page (or for a record of it) closes
                // with it: what it would write for, and the run it shows, go with the page.
                ModalPanel::closeAllFor(dropped);
                dropped->deleteLater();
            }
            m_leftFrom.remove(it.key());
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }

    if (!m_router.topPages().empty()) {
        for (const RouterPage &page : m_router.topPages())
            widgetFor(page, this);
        setCurrentWidget(m_pages.value(m_router.topPages().back().key));
    } else if (m_shell) {
        setCurrentWidget(m_shell);
    }
    closeDialogsOfHiddenPages();
}

void RouterView::followFocus(int leftKey, QWidget *focused, bool focusOnLeftPage)
{
    const int shownKey = m_router.currentPage().key;
    m_shownKey = shownKey;
    const bool fromSplash =
        std::exchange(m_splashShown, m_router.currentPage().page.name == RouteName::splash);
    if (shownKey == leftKey)
        return;
    // The page a start lands on holds the focus, as a page the user goes to does, unless a
    // control of it took it on showing (the assistant's field): Tab goes on from it to its first
    // control, not to the window's first (the sidebar).
    if (fromSplash && !focused) {
        focusShownPage();
        return;
    }
    if (m_pages.contains(leftKey)) {
        // Left for a page pushed over it or for another branch: the page stays, and so does
        // the control the user left it from.
        if (focusOnLeftPage) {
            m_leftFrom.insert(leftKey, focused);
            focusShownPage();
        }
        return;
    }
    // The page on top went (back, Esc, the back arrow): the user returns to where they were on
    // the page beneath, unless the focus had gone elsewhere meanwhile (the sidebar, the banner).
    if (focusOnLeftPage || !focused)
        giveFocusBack(shownKey);
    if (focusOnLeftPage)
        focusShownPage();
}

void RouterView::focusShownPage()
{
    QWidget *page = currentPageWidget();
    QWidget *focused = QApplication::focusWidget();
    if (!page || !page->isEnabled() ||
        (focused && (focused == page || page->isAncestorOf(focused))))
        return;
    // No Tab stop of it (its back arrow would take the next Enter off it): Tab goes on from
    // here to the page's first control.
    page->setFocus(Qt::OtherFocusReason);
}

void RouterView::giveFocusBack(int key)
{
    const QPointer<QWidget> control = m_leftFrom.take(key);
    QWidget *page = m_pages.value(key);
    if (!control || !page || !page->isAncestorOf(control))
        return;
    QWidget *target = control;
    if (!FocusPlace::standsShown(control) || !control->isEnabled())
        target = FocusPlace::waitingPlace(control);
    // Not the mouse's reason: a list marks its current row for the keyboard, which acts on it.
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void RouterView::closeDialogsOfHiddenPages()
{
    // A page kept alive off the screen (in another branch, under a page pushed over it, under a
    // page over the shell) takes its dialogs along as it leaves: left over the page that
    // replaced it, a dialog would write for what the user no longer sees, and Enter would send
    // it unseen.
    const QWidget *shown = currentPageWidget();
    for (const QPointer<QWidget> &page : std::as_const(m_pages)) {
        if (page && page != shown)
            ModalPanel::closeAllFor(page);
    }
}

} // namespace tavrik
