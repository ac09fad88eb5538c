/*
 * Fills a circle in the state's colours and centres one short text over it; callers get that text
 * from the static letterOf and pass it in, so painting never handles a name.
 */
#include "features/team/presentation/member_avatar.h"

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

MemberAvatar::MemberAvatar(QString letter, bool active, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
    , m_active(active)
{
    setFixedSize(sizeHint());
}

QString MemberAvatar::letterOf(const QString &firstName)
{
    // This test must come first, as at(0) below is out of range on an empty string.
    if (firstName.isEmpty())
        return QStringLiteral("?");
    // A letter outside the basic plane is two code units: take it whole.
    const int length = firstName.at(0).isHighSurrogate() && firstName.size() > 1 ? 2 : 1;
    return firstName.left(length).toUpper();
}

void MemberAvatar::paintEvent(QPaintEvent *)
{
    // The scheme is fetched on every paint and not stored, so a plain repaint takes up whatever
    // theme is current by then.
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_active ? colors.primaryContainer : colors.surfaceContainerHighest);
    painter.drawEllipse(rect());
    QFont font(AppFonts::textFamily());
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(m_active ? colors.onPrimaryContainer : colors.onSurfaceVariant);
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}

} // namespace tavrik
