/*
 * Builds a popup of focusable entry widgets, places it within the window or screen and runs the
 * chosen entry's action once it has closed. An entry reports a click or key through a callback to
 * choose(), which finds the action by value. Keys an entry does not use travel up to the menu,
 * which moves the focus or closes. Closing also deletes the menu, so the action is queued on the
 * application instead.
 */
#include "core/design/overlays/card_menu.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

namespace {

constexpr int entryHeight = 48;
constexpr int menuWidth = 220;
constexpr int entryMargin = 16;
constexpr int iconSize = 20;
constexpr int iconGap = 12;

// The menu's width: 220 px, wider when an entry's label needs it, so no label is cut.
int widthFor(const QList<CardMenu::Entry> &entries)
{
    const QFontMetricsF metrics(ThemeHost::current().font(TextRole::bodyLarge));
    qreal widest = 0;
    for (const CardMenu::Entry &entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.label));
    // The margins, icon and gap take 2 * 16 + 20 + 12 = 64. A label 200.3 px wide gives 64 + 201 +
    // 1 = 266; one of 100 px gives 165, so 220 is used. Rounding up and the extra pixel keep
    // fractional text widths from being cut.
    return std::max(menuWidth,
                    2 * entryMargin + iconSize + iconGap + static_cast<int>(std::ceil(widest)) + 1);
}

// One entry: highlighted while hovered or focused; a click, Enter or Space chooses it.
class MenuEntry : public QWidget
{
public:
    MenuEntry(const CardMenu::Entry &entry, std::function<void()> choose)
        : m_choose(std::move(choose))
    {
        // popup() finds the first entry by this name, so the prefix must match there.
        setObjectName(QStringLiteral("cardMenu:") + entry.value);
        setAccessibleName(entry.label);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(entryHeight);
        const ColorScheme &colors = ThemeHost::current().colors();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(entryMargin, 0, entryMargin, 0);
        row->setSpacing(iconGap);
        auto *icon = new AppIcon(entry.icon, iconSize);
        auto *label = new TextBlock(entry.label, TextRole::bodyLarge);
        label->setMaxLines(1);
        if (entry.danger) {
            icon->setColor(colors.error);
            label->setColor(colors.error);
        } else {
            icon->setColor(colors.onSurface);
        }
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(label, 1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), color::withOpacity(ThemeHost::current().colors().onSurface, 0.08));
    }
    // Hovering takes the focus, so the arrow keys go on from the entry under the pointer.
    void enterEvent(QEnterEvent *) override { setFocus(Qt::MouseFocusReason); }
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *) override { m_choose(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_choose();
            return;
        default:
            // The base class ignores the event, which lets it reach CardMenu::keyPressEvent for
            // the arrows and Esc.
            QWidget::keyPressEvent(event);
        }
    }

private:
    std::function<void()> m_choose;
};

} // namespace

CardMenu::CardMenu(QList<Entry> entries, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("cardMenu"));
    // The menu deletes itself after closing; a caller must not use its pointer beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(widthFor(m_entries));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    // The value is copied into the callback, so it does not depend on the loop's reference.
    for (const Entry &entry : m_entries)
        column->addWidget(new MenuEntry(entry, [this, value = entry.value] { choose(value); }));
}

void CardMenu::popup(const QPoint &globalPosition, Qt::Alignment side)
{
    // The final size is needed before the position can be worked out.
    adjustSize();
    QPoint at = globalPosition;
    if (side & Qt::AlignRight)
        at.rx() -= width();
    // Within the window when it has room, else within the screen.
    QRect area;
    if (parentWidget())
        area = QRect(parentWidget()->window()->mapToGlobal(QPoint(0, 0)),
                     parentWidget()->window()->size());
    // Without a parent the area is still empty, so this leads to the screen too. Where no screen
    // holds the point, the area may stay invalid and the position is not clamped.
    if (area.width() < width() || area.height() < height())
        if (const QScreen *screen = QGuiApplication::screenAt(globalPosition))
            area = screen->availableGeometry();
    if (area.isValid()) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // forbids, when the menu is larger than the area. For an area from 0 to 999 and a width of
        // 220, a wish for 900 becomes 779.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
    // Focus on the first entry makes the keyboard work at once; value(0) is also valid on an empty
    // list.
    if (auto *first = findChild<QWidget *>(QStringLiteral("cardMenu:") + m_entries.value(0).value))
        first->setFocus(Qt::PopupFocusReason);
}

// The first entry with this value wins; an unknown value leaves the menu open.
void CardMenu::choose(const QString &value)
{
    for (const Entry &entry : m_entries) {
        if (entry.value != value)
            continue;
        // Deletion is deferred, so `entry` can still be read below.
        close();
        // After this event: the action opens a dialog, which must not start inside the popup.
        QTimer::singleShot(0, QCoreApplication::instance(), entry.onChosen);
        return;
    }
}

void CardMenu::paintEvent(QPaintEvent *)
{
    // An opaque popup: no window of this application is translucent.
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.fillRect(rect(), colors.surfaceContainer);
    painter.setPen(colors.outlineVariant);
    // The half-pixel inset centres the 1 px line on the outermost pixels, so the border is not cut
    // at the edge.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void CardMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Down:
        // Moves along Qt's focus chain, as Tab does.
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CardMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Emitted on hiding, so Esc, a choice and a click outside are all reported the same way.
    Q_EMIT closed();
}

} // namespace tavrik
