/*
 * Puts a list of style parts in front of Fusion. Each drawing or measuring request goes through
 * the parts in list order, and the first one to answer ends the search; if none does, QProxyStyle
 * passes it to Fusion. Where two parts could answer the same request, their order in the list
 * decides. Widgets are set up in polish and brought up to date through followTheme when a theme is
 * installed.
 */
#include "core/design/theme/theme_style.h"

#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"
#include "core/design/theme/theme_style_parts.h"

#include <QStyleFactory>
#include <QWidget>

namespace tavrik {

// QProxyStyle takes ownership of the Fusion style it is given.
ThemeStyle::ThemeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_parts(themeStyleParts())
{
}

ThemeStyle::~ThemeStyle() = default;

// Class-wide settings such as a part's font for tab bars; settings for a single widget go through
// followTheme.
void ThemeStyle::applyTheme(const AppTheme &theme) const
{
    for (const auto &part : m_parts)
        part->applyTheme(theme);
}

// Runs from polish for a widget being set up and from ThemeHost::install for those that exist, so
// it must bear being repeated on one widget. The surface is filled first, so the parts meet a
// widget whose window colour is already right.
void ThemeStyle::followTheme(QWidget *widget, const AppTheme &theme) const
{
    fillSurface(widget);
    for (const auto &part : m_parts)
        part->followTheme(widget, theme);
}

void ThemeStyle::polish(QWidget *widget)
{
    // Fusion goes first so that the theme and then the parts can override what it sets on the
    // widget.
    QProxyStyle::polish(widget);
    followTheme(widget, ThemeHost::current());
    for (const auto &part : m_parts)
        part->polish(widget);
}

void ThemeStyle::unpolish(QWidget *widget)
{
    // The reverse of polish: the parts undo their settings before Fusion undoes its own.
    for (const auto &part : m_parts)
        part->unpolish(widget);
    QProxyStyle::unpolish(widget);
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        // A part gets the base style, so it can have Fusion draw a changed option. Sending the
        // same request to this style instead would lead back to the same part.
        if (part->drawPrimitive(*baseStyle(), element, option, painter, widget))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        if (part->drawControl(*baseStyle(), element, option, painter, widget))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        if (part->drawComplexControl(*baseStyle(), control, option, painter, widget))
            return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ThemeStyle::subElementRect(SubElement element, const QStyleOption *option,
                                 const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        // The condition tests whether the optional holds a rectangle, not what the rectangle is,
        // so an empty one still counts as an answer.
        if (const auto rect = part->subElementRect(*baseStyle(), element, option, widget))
            return *rect;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                 SubControl subControl, const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        if (const auto rect =
                part->subControlRect(*baseStyle(), control, option, subControl, widget))
            return *rect;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                   const QSize &contentsSize, const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        if (const auto size =
                part->sizeFromContents(*baseStyle(), type, option, contentsSize, widget))
            return *size;
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    for (const auto &part : m_parts) {
        // Zero is an answer too: TabStyle returns 0 for the tab spacing metrics, and that stops
        // the search before Fusion's own value is asked for.
        if (const auto value = part->pixelMetric(*baseStyle(), metric, option, widget))
            return *value;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    for (const auto &part : m_parts) {
        if (const auto value = part->styleHint(*baseStyle(), hint, option, widget, returnData))
            return *value;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ThemeStyle::fillSurface(QWidget *widget)
{
    // Filled from the palette: Qt takes only a widget that fills itself in an opaque colour for
    // opaque. What stands on the surface sees its colour as the window's.
    const std::optional<QColor> fill = wholeSurfaceFill(widget);
    // A widget without a surface fill keeps its palette and background settings as they are.
    if (!fill)
        return;
    // A page's colour is the window's already: only a surface in another colour is given a
    // palette of its own, which every widget inside it is then told of.
    if (widget->palette().color(QPalette::Window) != *fill) {
        // Starts from the widget's own palette so that its other roles survive; setColor without a
        // group changes the active, inactive and disabled colours together.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, *fill);
        widget->setPalette(palette);
    }
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace tavrik
