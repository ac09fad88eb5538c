#include "core/design/controls/focus_ring.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tavrik {

namespace {

constexpr char ringName[] = "tavrikFocusRing";

// What the ring goes around: the control, or the box it draws as one field with.
QWidget *ringed(QWidget *target)
{
    QWidget *parent = target->parentWidget();
    return parent && !target->isWindow() && target->property(design::ringAroundParent).toBool()
               ? parent
               : target;
}

// A box the ring goes around draws its own focus only while the ring does not: it is drawn
// again whenever the ring comes, goes or moves.
void repaintBoxOf(QWidget *control)
{
    if (QWidget *box = control ? ringed(control) : nullptr; box && box != control)
        box->update();
}

bool takesKeyboardFocus(const QWidget *widget)
{
    return widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

// Decides, for the whole application, where the ring stands: it follows focus while the
// keyboard is in use, and goes away with the mouse.
class FocusRingTracker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!m_keyboard) {
                m_keyboard = true;
                showOn(QApplication::focusWidget());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (m_keyboard) {
                m_keyboard = false;
                hideAll();
            }
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) {
                // Judged by the last input, not the reason: Qt also moves focus "by Tab" when
                // a focused widget is hidden under the mouse.
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                if (m_keyboard && reason != Qt::MouseFocusReason)
                    showOn(static_cast<QWidget *>(watched));
                else
                    hideAll();
            }
            break;
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                hideOn(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static FocusRing *ringOf(QWidget *window)
    {
        return window->findChild<FocusRing *>(QLatin1String(ringName), Qt::FindDirectChildrenOnly);
    }

    void showOn(QWidget *widget)
    {
        if (!takesKeyboardFocus(widget))
            return;
        hideAll();
        QWidget *window = widget->window();
        FocusRing *ring = ringOf(window);
        if (!ring)
            ring = m_factory(window);
        ring->follow(widget);
    }

    static void hideOn(QWidget *widget)
    {
        if (FocusRing *ring = ringOf(widget->window()); ring && ring->target() == widget)
            ring->follow(nullptr);
    }

    static void hideAll()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (FocusRing *ring = ringOf(window))
                ring->follow(nullptr);
    }

public:
    std::function<FocusRing *(QWidget *)> m_factory;

private:
    bool m_keyboard = false;
};

// Watches the followed widget and its ancestors: any of them moving, resizing or scrolling moves
// the ring along.
class RingPlacer : public QObject
{
public:
    explicit RingPlacer(FocusRing *ring)
        : QObject(ring)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, ring, &FocusRing::place);
    }

    void watch(QWidget *target)
    {
        for (const QPointer<QWidget> &w : std::as_const(m_watched))
            if (w)
                w->removeEventFilter(this);
        m_watched.clear();
        for (QWidget *w = target; w && !w->isWindow(); w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched << w;
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            m_timer.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QTimer m_timer;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace

FocusRing::FocusRing(QWidget *window)
    : QWidget(window)
{
    setObjectName(QLatin1String(ringName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    new RingPlacer(this);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { update(); });
    hide();
}

void FocusRing::install()
{
    static QPointer<QObject> installed;
    if (installed)
        return;
    auto *tracker = new FocusRingTracker(qApp);
    tracker->m_factory = [](QWidget *window) { return new FocusRing(window); };
    qApp->installEventFilter(tracker);
    installed = tracker;
}

FocusRing *FocusRing::shownIn(QWidget *window)
{
    auto *ring =
        window->findChild<FocusRing *>(QLatin1String(ringName), Qt::FindDirectChildrenOnly);
    return ring && ring->isVisible() && ring->target() ? ring : nullptr;
}

void FocusRing::follow(QWidget *target)
{
    repaintBoxOf(m_target);
    m_target = target;
    findChild<RingPlacer *>()->watch(target);
    place();
}

void FocusRing::place()
{
    repaintBoxOf(m_target);
    if (!m_target || !m_target->isVisible() || m_target->window() != window()) {
        m_ringRect = {};
        hide();
        return;
    }
    const int out = gap + width;
    const QWidget *around = ringed(m_target);
    m_ringRect =
        QRect(around->mapTo(window(), QPoint(0, 0)), around->size()).adjusted(-out, -out, out, out);
    // A control scrolled partly out of its view shows the ring only where the view shows it.
    QRect clip = window()->rect();
    for (QWidget *w = m_target->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
            area && area->viewport() == w)
            clip &= QRect(w->mapTo(window(), QPoint(0, 0)), w->size());
    }
    const QRect shown = m_ringRect & clip;
    if (shown.isEmpty()) {
        hide();
        return;
    }
    setGeometry(shown);
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-geometry().topLeft());
    const QRectF outer = m_ringRect;
    const QRectF centre = outer.adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    // Round controls get a round ring; others follow the controls' corners, gap included.
    const QWidget *around = m_target ? ringed(m_target.data()) : nullptr;
    const bool round = around && around->width() == around->height();
    const double radius = round ? centre.height() / 2 : std::min(12.0, centre.height() / 2);
    // In the primary colour of the surface the control stands on: the theme's would vanish on
    // the splash's brand green or a message bar.
    painter.setPen(QPen(colorsOn(around).primary, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(centre, radius, radius);
}

} // namespace tavrik
