/*
 * Draws a checkable button as a label on the left and a track with a round thumb on the right.
 * QAbstractButton keeps the checked state and handles input; the code here supplies the size and
 * the painting. sizeHint() and paintEvent() use the same font, track and gap constants, so a label
 * at the hinted width is not elided.
 */
#include "core/design/controls/switch_button.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int trackWidth = 40;
constexpr int trackHeight = 22;
constexpr int labelGap = 12;
} // namespace

SwitchButton::SwitchButton(const QString &label, QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    plainText::setButtonText(this, label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A label 80 px wide gives 80 + 12 + 40 + 2 = 134. The 2 spare pixels cover the 1 px margin right
// of the track and leave the label one to spare. The height is at least 30, or the line height if
// that is larger.
QSize SwitchButton::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const QFontMetricsF metrics(theme.font(TextRole::bodyLarge));
    const int textWidth =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(plainText::shownText(text()))));
    const int height = std::max(trackHeight + 8,
                                static_cast<int>(std::ceil(theme.lineHeight(TextRole::bodyLarge))));
    return {textWidth + labelGap + trackWidth + 2, height};
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applied to label, track and thumb alike, so a disabled switch fades as a whole.
    const double opacity = isEnabled() ? 1.0 : 0.38;

    painter.setFont(theme.font(TextRole::bodyLarge));
    painter.setPen(color::withOpacity(theme.components().defaultText, opacity));
    const QRectF label(0, 0, width() - trackWidth - labelGap, height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(plainText::shownText(text()), Qt::ElideRight,
                                                      static_cast<int>(label.width())));

    const QRectF track(width() - trackWidth - 1, (height() - trackHeight) / 2.0, trackWidth,
                       trackHeight);
    const double radius = trackHeight / 2.0;
    const bool on = isChecked();
    painter.setPen(on ? Qt::NoPen : QPen(color::withOpacity(c.outline, opacity), 2));
    painter.setBrush(on ? color::withOpacity(c.primary, opacity) : QColor(Qt::transparent));
    // A 2 px pen reaches 1 px to either side of its path, so the shape is inset by 1 to keep the
    // outline within the track. That leaves 38×20, whose fully round ends need a radius of 10.
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    // The thumb is 14 px while on and 10 px while off. Centred in the 22 px track this leaves 4 or
    // 6 px above and below, the same distance as to the near end of the track.
    const double thumb = on ? trackHeight - 8 : trackHeight - 12;
    const double x = on ? track.right() - 4 - thumb : track.left() + 6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(on ? c.onPrimary : c.outline, opacity));
    painter.drawEllipse(QRectF(x, track.center().y() - thumb / 2, thumb, thumb));
}

} // namespace tavrik
