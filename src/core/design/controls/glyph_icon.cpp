#include "core/design/controls/glyph_icon.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace tavrik {

namespace {

QPixmap glyphPixmap(char32_t codePoint, int size, const QColor &color)
{
    constexpr double ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, size, size), codePoint, size, color);
    painter.end();
    return pixmap;
}

// The label colour of each button variant, as the theme's style sheet sets it.
QColor buttonLabelColour(const QPushButton &button)
{
    const auto &colors = ThemeHost::current().colors();
    const QString variant = button.property(design::buttonVariant).toString();
    if (variant == QLatin1String("tonal"))
        return colors.onSecondaryContainer;
    if (variant == QLatin1String("outlined") || variant == QLatin1String("text"))
        return colors.primary;
    if (variant == QLatin1String("danger"))
        return colors.onError;
    if (variant == QLatin1String("inverse"))
        return colors.inversePrimary;
    return colors.onPrimary;
}

} // namespace

QIcon glyphIcon(char32_t codePoint, int size, const QColor &color)
{
    return QIcon(glyphPixmap(codePoint, size, color));
}

QIcon buttonGlyphIcon(const QPushButton &button, char32_t codePoint, int size)
{
    QColor disabled = ThemeHost::current().colors().onSurface;
    disabled.setAlphaF(0.38f);
    QIcon icon(glyphPixmap(codePoint, size, buttonLabelColour(button)));
    icon.addPixmap(glyphPixmap(codePoint, size, disabled), QIcon::Disabled);
    return icon;
}

void setButtonGlyph(QPushButton *button, char32_t codePoint, int size)
{
    auto draw = [button, codePoint, size] {
        button->setIcon(buttonGlyphIcon(*button, codePoint, size));
        button->setIconSize(QSize(size, size));
    };
    QObject::connect(&ThemeHost::instance(), &ThemeHost::themeChanged, button, draw);
    draw();
}

} // namespace tavrik
