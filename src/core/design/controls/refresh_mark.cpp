/*
 * Floats a pill with busy dots over a view, placing itself by hand. It filters the view's events
 * to stay centred when the view is resized, and on a theme change recolours the dots and repaints
 * the pill. setRefreshing shows and hides it.
 */
#include "core/design/controls/refresh_mark.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPainter>

namespace tavrik {

RefreshMark::RefreshMark(const QString &name, QWidget *view)
    : QWidget(view)
    , m_dots(new AppBusyIndicator(pillSize.width() - 16, this))
{
    setObjectName(QStringLiteral("refreshMark"));
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(pillSize);
    m_dots->setGeometry(rect());
    // Hidden explicitly, so that showing the view does not show the mark with it.
    hide();
    view->installEventFilter(this);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &RefreshMark::followTheme);
    followTheme();
    place();
}

void RefreshMark::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    if (refreshing) {
        place();
        // Views added to the parent later lie above it.
        raise();
    }
    setVisible(refreshing);
}

bool RefreshMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    return QWidget::eventFilter(watched, event);
}

void RefreshMark::place()
{
    const QWidget *view = parentWidget();
    // In a view 300 px wide the 48 px pill starts at x 126; in one narrower than the pill x turns
    // negative and both ends are cut alike.
    move((view->width() - width()) / 2, topGap);
}

void RefreshMark::followTheme()
{
    QPalette palette = m_dots->palette();
    palette.setColor(QPalette::WindowText, ThemeHost::current().colors().onSurfaceVariant);
    m_dots->setPalette(palette);
    update();
}

void RefreshMark::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(colors.surfaceContainerHighest);
    // Half a pixel in, the 1 px outline covers whole pixels: the pill is 47 by 19, its radius 9.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2.0;
    painter.drawRoundedRect(pill, radius, radius);
}

} // namespace tavrik
