#include "core/design/layout/vertical_scroll.h"

#include "core/design/layout/focus_place.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace tavrik {

namespace {

// A page's scroll area that keeps the page where it is when a control inside is hidden or
// disabled with the keyboard focus on it (a card drawn anew on a press, a button made busy): Qt
// would hand the focus on down the chain, to a control anywhere on the page, and scroll the page
// to it. The focus waits instead where every focus waits for its control. While a message
// covers the window's bottom, the page's view ends above it (giveRoomAbove).
class FocusKeepingScrollArea : public QScrollArea
{
public:
    // Ends the view above `cover`, something floating over the bottom of the window, for as long
    // as it shows (following it when the window is resized), and brings the control with the
    // focus up above it when it would stand under it.
    void keepClearOf(QWidget *cover)
    {
        if (m_cover)
            m_cover->removeEventFilter(this);
        m_cover = cover;
        cover->installEventFilter(this);
        followCover();
        revealFocus();
        // Once more after the layout that follows.
        QTimer::singleShot(0, this, [this] { revealFocus(); });
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        QWidget *focused = QApplication::focusWidget();
        if (focused && widget() && widget()->isAncestorOf(focused) &&
            (!focused->isVisible() || !focused->isEnabled())) {
            if (QWidget *place = FocusPlace::waitingPlace(focused)) {
                place->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return QScrollArea::focusNextPrevChild(next);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_cover) {
            switch (event->type()) {
            case QEvent::Hide:
            case QEvent::DeferredDelete:
                releaseCover();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                followCover();
                break;
            default:
                break;
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Between the view and what covers the window's bottom.
    static constexpr int coverGap = 8;

    void followCover()
    {
        if (!m_cover)
            return;
        const int bottom = mapTo(window(), QPoint(0, height())).y();
        const int coverTop = m_cover->mapTo(window(), QPoint()).y() - coverGap;
        // Never the whole view: a page too short for both keeps half of itself.
        setBottomRoom(std::clamp(bottom - coverTop, 0, height() / 2));
    }
    void releaseCover()
    {
        if (m_cover)
            m_cover->removeEventFilter(this);
        m_cover = nullptr;
        setBottomRoom(0);
    }
    void setBottomRoom(int room)
    {
        if (room == m_room)
            return;
        m_room = room;
        setViewportMargins(0, 0, 0, room);
    }
    // Only a control the view's end cuts (one that fits): the page moves just enough to show it
    // whole, and not at all for a control in view.
    void revealFocus()
    {
        QWidget *focused = QApplication::focusWidget();
        if (!m_cover || !widget() || !widget()->isAncestorOf(focused) ||
            focused->height() > viewport()->height())
            return;
        const int below =
            focused->mapTo(viewport(), QPoint(0, focused->height())).y() - viewport()->height();
        if (below > -revealMargin)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + below + revealMargin);
    }

    static constexpr int revealMargin = 16;
    QPointer<QWidget> m_cover;
    int m_room = 0;
};

} // namespace

QScrollArea *verticalScroll(QWidget *page)
{
    auto *scroll = new FocusKeepingScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    makeFocusContainer(scroll);
    return scroll;
}

void makeFocusContainer(QScrollArea *area)
{
    area->setFocusPolicy(Qt::ClickFocus);
    // Only keyboard focus coming in from elsewhere in the window: within the area Qt scrolls by
    // itself, a clicked control is in view already, and focus passed on from a removed control
    // must not move the page.
    // While the area is being destroyed its QWidget part still hears of focus changes: only a
    // whole scroll area takes part (asked through QObject, which stays valid to the end).
    QObject *const watched = area;
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [watched](QWidget *old, QWidget *now) {
                         auto *area = qobject_cast<QScrollArea *>(watched);
                         if (!area)
                             return;
                         QWidget *content = area->widget();
                         // A control taller than the view (a long list holding its own
                         // current row) shows its own place: Qt would scroll to its middle.
                         if (now && old && content && content->isAncestorOf(now) &&
                             !content->isAncestorOf(old) && old->window() == now->window() &&
                             QApplication::mouseButtons() == Qt::NoButton &&
                             now->height() <= area->viewport()->height())
                             area->ensureWidgetVisible(now, 16, 16);
                     });
}

namespace {

void revealInScrollNow(QWidget *widget)
{
    // Inner areas first, so an outer one then brings the inner one (now showing it) into view.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 16, 16);
    }
}

} // namespace

void revealInScroll(QWidget *widget)
{
    if (!widget)
        return;
    revealInScrollNow(widget);
    QTimer::singleShot(0, widget, [guarded = QPointer<QWidget>(widget)] {
        if (guarded)
            revealInScrollNow(guarded);
    });
}

void giveRoomAbove(QWidget *cover)
{
    QWidget *focused = QApplication::focusWidget();
    if (!cover || !focused || focused->window() != cover->window())
        return;
    // The page the focus is on: its own scroll area, the innermost around the focus.
    for (QWidget *up = focused->parentWidget(); up; up = up->parentWidget()) {
        auto *area = dynamic_cast<FocusKeepingScrollArea *>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(focused)) {
            if (area->isVisible())
                area->keepClearOf(cover);
            return;
        }
    }
}

QAbstractScrollArea *scrollAreaIn(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        return area;
    return widget->findChild<QAbstractScrollArea *>();
}

namespace {

// The place a bar is held at while its content grows back to it.
const char *const heldPlace = "tavrikHeldScrollPlace";

} // namespace

int scrollPlace(const QScrollBar *bar)
{
    if (!bar)
        return 0;
    const QVariant held = bar->property(heldPlace);
    return held.isValid() ? held.toInt() : bar->value();
}

void holdScrollValue(QScrollBar *bar, int value)
{
    if (!bar || value <= 0)
        return;
    bar->setValue(value);
    if (bar->value() == value)
        return;
    bar->setProperty(heldPlace, value);
    // Held until the new content has grown back to the place, however many turns its layout
    // takes (a busy computer lays a long page out slowly), or until something else moves the
    // bar (the user scrolls, the focus brings a control into view): from then on the place is
    // theirs.
    auto held = std::make_shared<QMetaObject::Connection>();
    auto moved = std::make_shared<QMetaObject::Connection>();
    const auto release = [bar, held, moved] {
        QObject::disconnect(*held);
        QObject::disconnect(*moved);
        bar->setProperty(heldPlace, QVariant());
    };
    *held = QObject::connect(bar, &QScrollBar::rangeChanged, bar,
                             [bar, value, release](int, int maximum) {
                                 bar->setValue(std::min(value, maximum));
                                 if (maximum >= value)
                                     release();
                             });
    *moved = QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar, value, release](int now) {
        if (now != std::min(value, bar->maximum()))
            release();
    });
}

} // namespace tavrik
