#include "core/design/theme/drop_down_style.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/field_style.h"
#include "core/design/theme/theme_host.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace tavrik {

namespace {

// The arrow's square, and the room at the field's right end it is centred in.
constexpr int arrowSize = 24;
constexpr int arrowRoom = 40;
// The label is drawn a pixel inside each end of its field.
constexpr int labelRoom = 2;
// The list's rows, and the room above its first and below its last.
constexpr int listRowHeight = 40;
constexpr int listEndRoom = 4;
constexpr int listFrame = 1;

// The window a drop-down opens its list in (Qt's own frame around the list): the only frame
// whose parent is a drop-down.
bool isListWindow(const QWidget *widget)
{
    return widget && widget->isWindow() && qobject_cast<const QFrame *>(widget) &&
           qobject_cast<const QComboBox *>(widget->parentWidget());
}

bool isInsideList(const QWidget *widget)
{
    return widget && !widget->isWindow() && isListWindow(widget->window());
}

const QIcon &arrow(bool dark)
{
    static const QIcon light(QStringLiteral(":/assets/design/drop_down_arrow_light.svg"));
    static const QIcon darkArrow(QStringLiteral(":/assets/design/drop_down_arrow_dark.svg"));
    return dark ? darkArrow : light;
}

QRect arrowRect(const QRect &rect)
{
    const int border = AppTheme::fieldBorder(false).width;
    return {rect.right() - border - arrowRoom + 1, rect.top() + border, arrowRoom,
            rect.height() - 2 * border};
}

} // namespace

// The list takes the field's colours. Given to the list itself: the drop-down gives its own
// palette to the window around the list whenever its palette changes. Given to every widget
// inside that window (the list's viewport and scroll bar too).
void DropDownStyle::followTheme(QWidget *widget, const AppTheme &theme) const
{
    if (isInsideList(widget))
        widget->setPalette(FieldStyle::palette(theme));
}

void DropDownStyle::unpolish(QWidget *widget) const
{
    if (isInsideList(widget))
        widget->setPalette(QPalette());
}

bool DropDownStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                                  const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (!isInsideList(widget))
        return false;
    // The chosen row is filled flat, edge to edge; the keyboard's row is that same row.
    if (element == QStyle::PE_PanelItemViewItem) {
        if (option->state & QStyle::State_Selected)
            painter->fillRect(option->rect, option->palette.brush(QPalette::Highlight));
        return true;
    }
    return element == QStyle::PE_FrameFocusRect;
}

bool DropDownStyle::drawControl(const QStyle &, QStyle::ControlElement element,
                                const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element != QStyle::CE_ShapedFrame || !isListWindow(widget))
        return false;
    const AppTheme &theme = ThemeHost::current();
    painter->fillRect(option->rect, theme.components().cardFill);
    const QColor frame = theme.colors().outlineVariant;
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    return true;
}

bool DropDownStyle::drawComplexControl(const QStyle &, QStyle::ComplexControl control,
                                       const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control != QStyle::CC_ComboBox || !box || !box->frame)
        return false;
    FieldStyle::paintPanel(painter, option->rect, option->palette, option->state, false);
    const QRect room = arrowRect(option->rect);
    const QRect square(room.center().x() - arrowSize / 2 + 1, room.center().y() - arrowSize / 2 + 1,
                       arrowSize, arrowSize);
    arrow(ThemeHost::current().isDark()).paint(painter, square);
    return true;
}

std::optional<QRect> DropDownStyle::subElementRect(const QStyle &, QStyle::SubElement element,
                                                   const QStyleOption *option,
                                                   const QWidget *widget) const
{
    // The list stands inside the frame, with some room above its first row and below its last.
    if (element == QStyle::SE_ShapedFrameContents && isListWindow(widget))
        return option->rect.adjusted(listFrame, listFrame + listEndRoom, -listFrame,
                                     -listFrame - listEndRoom);
    return std::nullopt;
}

std::optional<QRect> DropDownStyle::subControlRect(const QStyle &, QStyle::ComplexControl control,
                                                   const QStyleOptionComplex *option,
                                                   QStyle::SubControl subControl,
                                                   const QWidget *) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control != QStyle::CC_ComboBox || !box || !box->frame)
        return std::nullopt;
    switch (subControl) {
    case QStyle::SC_ComboBoxArrow:
        return arrowRect(option->rect);
    case QStyle::SC_ComboBoxEditField:
        // The text keeps clear of the arrow's room.
        return FieldStyle::contentsRect(option->rect).adjusted(0, 0, -arrowRoom, 0);
    case QStyle::SC_ComboBoxFrame:
    case QStyle::SC_ComboBoxListBoxPopup:
        return option->rect;
    default:
        return std::nullopt;
    }
}

std::optional<QSize> DropDownStyle::sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                                     const QStyleOption *option,
                                                     const QSize &contentsSize,
                                                     const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (type == QStyle::CT_ComboBox && box && box->frame)
        return contentsSize + FieldStyle::chrome() + QSize(arrowRoom + labelRoom, 0);
    if (type == QStyle::CT_ItemViewItem && isInsideList(widget)) {
        QSize size = base.sizeFromContents(type, option, contentsSize, widget);
        size.setHeight(std::max(size.height(), listRowHeight));
        return size;
    }
    return std::nullopt;
}

std::optional<int> DropDownStyle::styleHint(const QStyle &, QStyle::StyleHint hint,
                                            const QStyleOption *, const QWidget *,
                                            QStyleHintReturn *) const
{
    // The list opens below the field with its first item at the top, not over the field.
    if (hint == QStyle::SH_ComboBox_Popup)
        return 0;
    if (hint == QStyle::SH_ComboBox_PopupFrameStyle)
        return int(QFrame::StyledPanel) | int(QFrame::Plain);
    return std::nullopt;
}

} // namespace tavrik
