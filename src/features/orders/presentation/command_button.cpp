#include "features/orders/presentation/command_button.h"

#include "core/design/controls/circular_progress.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPainter>

namespace tavrik {

namespace {

constexpr int glyphSize = 20;
constexpr int ringSize = 14;
// The gap Qt's push button leaves between its icon and its text.
constexpr int iconTextGap = 4;

} // namespace

CommandButton::CommandButton(char32_t icon, const QString &label, const char *variant,
                             ThemeColor iconColor, QWidget *parent)
    : QPushButton(label, parent)
    , m_icon(icon)
    , m_iconColor(std::move(iconColor))
    , m_ring(new CircularProgress(ringSize, 2, this))
{
    setProperty(design::buttonVariant, QString::fromLatin1(variant));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setIconSize(QSize(glyphSize, glyphSize));
    // The ring stands in a disabled button: it takes the disabled label's colour, which keeps
    // its contrast in both themes (the glyph's own colour nearly vanishes on the disabled fill).
    m_ring->setColor(
        [](const AppTheme &theme) { return color::withOpacity(theme.colors().onSurface, 0.38); });
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &CommandButton::paintIconGlyph);
    paintIconGlyph();
}

CommandButton *CommandButton::filled(char32_t icon, const QString &label, const char *objectName)
{
    auto *button = new CommandButton(
        icon, label, "filled", [](const AppTheme &theme) { return theme.colors().onPrimary; });
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

CommandButton *CommandButton::outlined(char32_t icon, const QString &label, const char *objectName)
{
    auto *button = new CommandButton(icon, label, "outlined",
                                     [](const AppTheme &theme) { return theme.colors().primary; });
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

void CommandButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    paintIconGlyph();
    m_ring->setVisible(busy);
    placeRing();
}

void CommandButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeRing();
}

bool CommandButton::event(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        paintIconGlyph();
    return QPushButton::event(event);
}

void CommandButton::paintIconGlyph()
{
    // While busy the glyph's place stays, empty, and the ring stands in it.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(glyphSize, glyphSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (!m_busy) {
        const AppTheme &theme = ThemeHost::current();
        QColor color = m_iconColor(theme);
        if (!isEnabled())
            color = color::withOpacity(theme.colors().onSurface, 0.38);
        QPainter painter(&pixmap);
        paintIcon(painter, QRectF(0, 0, glyphSize, glyphSize), m_icon, glyphSize, color);
    }
    setIcon(QIcon(pixmap));
}

void CommandButton::placeRing()
{
    // The icon and the label stand centred together; the ring takes the icon's centre.
    const int content = glyphSize + iconTextGap + fontMetrics().horizontalAdvance(text());
    const int iconLeft = (width() - content) / 2;
    m_ring->move(iconLeft + (glyphSize - ringSize) / 2, (height() - ringSize) / 2);
}

} // namespace tavrik
