/*
 * Takes the frame away from scroll areas by claiming to have drawn it and by reporting it as 0 px
 * wide. Both answers rest on the same test, so a widget never loses the line yet keeps its room,
 * or the reverse.
 */
#include "core/design/theme/scroll_area_frame_style.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tavrik {

namespace {

bool isFramelessScrollArea(const QWidget *widget)
{
    // The cast of a null widget is null as well, so a call without a widget is left to the next
    // part.
    if (!qobject_cast<const QAbstractScrollArea *>(widget))
        return false;
    if (qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return false;
    // A drop-down's list lives in a popup the drop-down owns.
    const QWidget *popup = widget->parentWidget();
    // The list's parent is the popup's container, and the container's parent is the combo box,
    // hence two steps up.
    return !(popup && qobject_cast<const QComboBox *>(popup->parentWidget()));
}

} // namespace

bool ScrollAreaFrameStyle::drawControl(const QStyle &, QStyle::ControlElement element,
                                       const QStyleOption *, QPainter *,
                                       const QWidget *widget) const
{
    // True with nothing painted means handled, which keeps Fusion from drawing its frame.
    return element == QStyle::CE_ShapedFrame && isFramelessScrollArea(widget);
}

std::optional<int> ScrollAreaFrameStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                                     const QStyleOption *,
                                                     const QWidget *widget) const
{
    if ((metric == QStyle::PM_DefaultFrameWidth ||
         metric == QStyle::PM_ScrollView_ScrollBarSpacing) &&
        isFramelessScrollArea(widget))
        return 0;
    return std::nullopt;
}

} // namespace tavrik
