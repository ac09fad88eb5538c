/*
 * Holds the current theme and pushes it to the application and its widgets. A text role is stored
 * as a property on the widget itself, so install can find it again and set the font anew.
 */
#include "core/design/theme/theme_host.h"

#include "core/design/theme/theme_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace tavrik {

namespace {

constexpr char textRoleProperty[] = "tavrikTextRole";

void applyTextRole(QWidget *widget, const AppTheme &theme)
{
    const QVariant role = widget->property(textRoleProperty);
    if (role.isValid())
        widget->setFont(theme.font(static_cast<TextRole>(role.toInt())));
}

} // namespace

ThemeHost::ThemeHost(QObject *parent)
    : QObject(parent)
    , m_theme(AppTheme::light())
{
}

ThemeHost &ThemeHost::instance()
{
    static QPointer<ThemeHost> host;
    // The host is a child of the application object and is deleted with it; the QPointer then
    // reads null and the next call makes another.
    if (!host)
        host = new ThemeHost(QCoreApplication::instance());
    return *host;
}

void ThemeHost::install(const AppTheme &theme)
{
    // Stored before the style is set, since polishing widgets reads the current theme.
    m_theme = theme;
    if (!m_style) {
        m_style = new ThemeStyle;
        QApplication::setStyle(m_style);
    }
    QApplication::setPalette(theme.palette());
    QApplication::setFont(theme.font(TextRole::bodyMedium));
    // Must follow the application-wide font and palette, which override those set earlier for
    // single classes.
    m_style->applyTheme(theme);
    for (QWidget *widget : QApplication::allWidgets()) {
        applyTextRole(widget, theme);
        m_style->followTheme(widget, theme);
    }
    Q_EMIT themeChanged();
}

void ThemeHost::styleText(QWidget *widget, TextRole role)
{
    widget->setProperty(textRoleProperty, static_cast<int>(role));
    applyTextRole(widget, current());
}

} // namespace tavrik
