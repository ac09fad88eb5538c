#include "core/design/cards/contact_action.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int glyphSize = 20;
constexpr int leadingPadding = 16; // an outlined button with an icon starts closer to its edge
constexpr int gap = 8;
} // namespace

ContactAction::ContactAction(char32_t icon, const QString &label, std::function<void()> onPressed,
                             QWidget *parent)
    : QPushButton(label, parent)
    , m_icon(icon)
{
    setProperty(design::buttonVariant, QStringLiteral("outlined"));
    setAccessibleName(label);
    // A channel the record has no value for stays on screen, disabled.
    setEnabled(static_cast<bool>(onPressed));
    if (onPressed)
        setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

QSize ContactAction::sizeHint() const
{
    const QFont font = ThemeHost::current().font(TextRole::labelLarge);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    return {static_cast<int>(std::ceil(leadingPadding + glyphSize + gap + textWidth +
                                       tokens::buttonHorizontalPadding)),
            tokens::buttonHeight};
}

void ContactAction::paintEvent(QPaintEvent *)
{
    // The style draws the outline and the hover and press states; icon and label are
    // drawn here so they keep the spacing of the design.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const AppTheme &theme = ThemeHost::current();
    const QColor colour =
        isEnabled() ? theme.colors().primary : color::withOpacity(theme.colors().onSurface, 0.38);
    const double top = (height() - glyphSize) / 2.0;
    paintIcon(painter, QRectF(leadingPadding, top, glyphSize, glyphSize), m_icon, glyphSize,
              colour);
    painter.setPen(colour);
    painter.setFont(theme.font(TextRole::labelLarge));
    const double left = leadingPadding + glyphSize + gap;
    painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

} // namespace tavrik
