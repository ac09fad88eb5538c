/*
 * Paints a filled circle with centred initials, looking up the theme's colours and the text font
 * at each paint, so new initials or a theme change need nothing more than update().
 */
#include "features/auth/presentation/initials_avatar.h"

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

InitialsAvatar::InitialsAvatar(int radius, int fontSize, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fontSize(fontSize)
{
    // sizeHint() reads m_radius, which the initialiser list has already set: a radius of 28 fixes
    // the widget at 56 by 56 pixels.
    setFixedSize(sizeHint());
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this,
            qOverload<>(&InitialsAvatar::update));
}

void InitialsAvatar::setInitials(const QString &initials)
{
    m_initials = initials;
    setAccessibleName(initials);
    update();
}

void InitialsAvatar::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.primary);
    painter.drawEllipse(rect());
    QFont font(AppFonts::textFamily());
    font.setPixelSize(m_fontSize);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(colors.onPrimary);
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

} // namespace tavrik
