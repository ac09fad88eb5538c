#include "core/design/overlays/modal_panel.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/area_presses.h"
#include "core/design/controls/press_guard.h"
#include "core/design/layout/focus_place.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/press_hold.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrik {

namespace {

constexpr double scrimOpacity = 0.32;
constexpr int panelMinWidth = 280;
constexpr int panelMaxWidth = 560;
constexpr int sheetMaxWidth = 640;
constexpr double sheetMaxHeight = 0.7; // of the window's height
// The window's note of the last Esc a dialog over it took (the steady clock's milliseconds).
constexpr char escapeTakenAt[] = "tavrikDialogEscapeAt";

// The panel paints its own rounded background; the dialog around it only the scrim.
class PanelSurface : public QWidget
{
public:
    explicit PanelSurface(bool squareBottom)
        : m_squareBottom(squareBottom)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().dialogBackground);
        const double r = tokens::dialogRadius;
        // A sheet's bottom corners sit on the window's edge: the rounding is drawn below it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_squareBottom ? r : 0), r, r);
    }

private:
    bool m_squareBottom;
};

// A control of the page the dialog was shown for, that the focus may go back to: not one of a
// dialog's.
bool isPageControl(const QWidget *widget)
{
    return !ModalPanel::dialogOf(widget);
}

} // namespace

ModalPanel::ModalPanel(QWidget *parent, Placement placement)
    : QWidget(parent ? parent->window() : nullptr)
    , m_window(parent ? parent->window() : nullptr)
    , m_shownFor(parent)
    , m_placement(placement)
    , m_sheetWidth(sheetMaxWidth)
    , m_panel(new PanelSurface(placement == Placement::bottom))
    // Noted before the dialog's own field may take the focus (a hidden widget takes it too).
    , m_focusReturn(QApplication::focusWidget(), parent, isPageControl)
{
    // Made once every member stands: it tells the dialog of itself as its child.
    m_presses = new AreaPresses(this);
    hide();
    setAttribute(Qt::WA_NoMousePropagation);
    auto *layout = new QGridLayout(this);
    if (placement == Placement::bottom) {
        m_panel->setMaximumWidth(m_sheetWidth);
        m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        layout->setContentsMargins(0, 24, 0, 0);
        layout->addWidget(m_panel, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    } else {
        m_panel->setMinimumWidth(panelMinWidth);
        m_panel->setMaximumWidth(panelMaxWidth);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_panel, 0, 0, Qt::AlignCenter);
    }
    if (m_window)
        m_window->installEventFilter(this);
}

void ModalPanel::setSheetWidth(int width)
{
    m_sheetWidth = width;
    if (m_placement == Placement::bottom) {
        m_panel->setMaximumWidth(width);
        if (m_open)
            cover();
    }
}

ModalPanel::~ModalPanel()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void ModalPanel::cover()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    if (m_placement == Placement::bottom) {
        m_panel->setMinimumWidth(std::min(m_sheetWidth, m_window->width()));
        m_panel->setMaximumHeight(static_cast<int>(m_window->height() * sheetMaxHeight));
    }
}

void ModalPanel::open()
{
    if (m_open || m_done)
        return;
    m_open = true;
    // The control that has the focus now opened the dialog, unless a field of the dialog took it
    // already: then the one noted when the dialog was made did. Noted where it stands on the page,
    // whose controls may be drawn anew while the dialog is open.
    QWidget *opener = m_focusReturn.control();
    if (QWidget *focused = QApplication::focusWidget(); focused && !isAncestorOf(focused))
        opener = focused;
    m_focusReturn = FocusReturn(opener, page(), isPageControl);
    cover();
    raise();
    show();
    // The dialog's own choice (a text field) stands; else its default button.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused)) {
        QWidget *target =
            m_defaultButton && m_defaultButton->isVisibleTo(this) ? m_defaultButton : nullptr;
        if (!target) {
            const QList<QWidget *> stops = focusStops();
            target = stops.isEmpty() ? nullptr : stops.first();
        }
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    // Opened by a press, the dialog has not been seen when the rest of that press comes: the
    // second click of a double click (on the scrim, or on a control of the dialog under it) and
    // Enter or Space pressed again do nothing in it.
    PressHold::holdRestOfPress(m_window);
}

void ModalPanel::accept()
{
    done(Accepted);
}

void ModalPanel::reject()
{
    done(Rejected);
}

bool ModalPanel::closeAfterUnconfirmedWrite(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
        return false;
    } catch (const UnconfirmedWriteFailure &) {
    } catch (...) {
        return false;
    }
    // Noted first: closed, the dialog leaves its window.
    const QPointer<QWidget> window = m_window;
    done(Rejected);
    if (window)
        AppFeedback::showFailure(window, failure);
    return true;
}

void ModalPanel::done(int result)
{
    if (m_done)
        return;
    m_done = true;
    m_open = false;
    // Before hiding: a hidden dialog would otherwise pass the focus on to a control of its own,
    // where it stays unseen and Enter confirms the closed dialog again.
    if (QWidget *target = focusAfterClosing())
        target->setFocus(Qt::OtherFocusReason);
    else if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Closed on a press (or on the answer to the write a press sent, however long that took),
    // the dialog keeps that press's second click at its spot, and Enter or Space pressed again
    // where the focus went, for the double-click interval from now: the page under it does not
    // take them.
    if (m_window && m_presses->lastWasPress())
        new PressHold(m_window, m_presses->lastSpot());
    hide();
    Q_EMIT finished(result);
    Q_EMIT(result == Accepted ? accepted() : rejected());
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        // Out of the window at once, so nothing finds a closed dialog there until it is gone.
        if (m_window) {
            m_window->removeEventFilter(this);
            // Still gone with its window, should that go before the deferred deletion runs.
            connect(m_window, &QObject::destroyed, this, [this] { delete this; });
        }
        setParent(nullptr);
        deleteLater();
    }
}

bool ModalPanel::tookEscapeWithin(const QWidget *window, std::chrono::milliseconds within)
{
    const QVariant at = window ? window->property(escapeTakenAt) : QVariant();
    return at.isValid() && SteadyClock::now().count() - at.toLongLong() < within.count();
}

void ModalPanel::noteEscapeTaken(QWidget *window)
{
    if (window)
        window->setProperty(escapeTakenAt, qlonglong(SteadyClock::now().count()));
}

const ModalPanel *ModalPanel::dialogOf(const QWidget *inside)
{
    for (const QWidget *w = inside; w; w = w->parentWidget())
        if (auto *panel = qobject_cast<const ModalPanel *>(w))
            return panel;
    return nullptr;
}

bool ModalPanel::isOpenOver(const QWidget *window)
{
    if (!window)
        return false;
    const QList<ModalPanel *> panels = window->findChildren<ModalPanel *>();
    return std::any_of(panels.cbegin(), panels.cend(),
                       [](const ModalPanel *panel) { return panel->isOpen(); });
}

QWidget *ModalPanel::openerOf(const QWidget *inside)
{
    const ModalPanel *panel = dialogOf(inside);
    return panel ? panel->m_focusReturn.control() : nullptr;
}

QWidget *ModalPanel::page() const
{
    return m_shownFor ? m_shownFor.data() : m_window.data();
}

QWidget *ModalPanel::focusAfterClosing() const
{
    // The control that opened the dialog, where it still stands. Made busy by the write the
    // dialog sent, it takes no focus: the focus waits beside it until the write gives it back.
    QWidget *opener = m_focusReturn.control();
    if (opener && opener->isVisible() && !opener->isEnabled())
        return FocusPlace::waitingPlace(opener);
    // Else the control drawn in its place, else the page's first control, so the keyboard goes
    // on from the page (never a control near where the opener stood: another record's).
    return m_focusReturn.resolve(isPageControl, FocusReturn::Fallback::rootStart);
}

void ModalPanel::closeAllOver(QWidget *window)
{
    closeEvery(window, [](const ModalPanel &) { return true; });
}

void ModalPanel::closeAllFor(QWidget *page)
{
    if (!page)
        return;
    closeEvery(page->window(), [page](const ModalPanel &panel) {
        const QWidget *shownFor = panel.m_shownFor;
        return shownFor && (shownFor == page || page->isAncestorOf(shownFor));
    });
}

void ModalPanel::closeEvery(QWidget *window, const std::function<bool(const ModalPanel &)> &closes)
{
    if (!window)
        return;
    // Until none is left: a dialog's finished handler may open another one.
    for (bool closedOne = true; closedOne;) {
        closedOne = false;
        // Guarded: closing one may delete another.
        QList<QPointer<ModalPanel>> panels;
        for (ModalPanel *panel : window->findChildren<ModalPanel *>(Qt::FindDirectChildrenOnly))
            panels << panel;
        for (const QPointer<ModalPanel> &panel : panels) {
            if (panel && !panel->m_done && closes(*panel)) {
                panel->done(Rejected);
                closedOne = true;
            }
        }
    }
}

bool ModalPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        cover();
    return QWidget::eventFilter(watched, event);
}

bool ModalPanel::isOnScrim(const QPoint &point) const
{
    return !m_panel->geometry().contains(point);
}

void ModalPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color::withOpacity(ThemeHost::current().colors().scrim, scrimOpacity));
}

void ModalPanel::mousePressEvent(QMouseEvent *event)
{
    // A click outside the panel dismisses the dialog, as a tap on the scrim does.
    if (isOnScrim(event->position().toPoint())) {
        reject();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ModalPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        noteEscapeTaken(m_window);
        reject();
        return;
    }
    if (isEnterPress(event)) {
        auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        QAbstractButton *button =
            focused && isAncestorOf(focused) ? focused : m_defaultButton.data();
        // The focused button's guard has weighed the key on its way here; Enter elsewhere in the
        // dialog (a field) is a press of the default button, weighed by its guard now.
        if (button && button->isVisible() && button->isEnabled() &&
            (button == focused || PressGuard::admits(button)))
            button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalPanel::event(QEvent *event)
{
    // Closed (or not opened yet), it takes no key: Enter would confirm it unseen.
    if (!m_open && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        event->accept();
        return true;
    }
    // The window's shortcuts (back, refresh, search) do not reach through an open dialog: the
    // keys go to the dialog's own widgets instead.
    if (event->type() == QEvent::ShortcutOverride && m_open) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

QList<QWidget *> ModalPanel::focusStops() const
{
    return FocusPlace::tabStopsIn(this);
}

bool ModalPanel::focusNextPrevChild(bool next)
{
    // Hidden, it hands nothing on among its own controls; the focus leaves it.
    if (!m_open) {
        if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
        return true;
    }
    // Tab goes round the dialog's own controls, never to the page beneath.
    const QList<QWidget *> stops = focusStops();
    if (stops.isEmpty())
        return true;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    const qsizetype target =
        at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tavrik
