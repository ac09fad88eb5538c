#include "core/design/states/state_illustration.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QRadialGradient>

#include <chrono>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr auto appearDuration = 500ms;
constexpr double startScale = 0.85;

struct Sizes
{
    int box;
    int ring;
    int icon;
};

Sizes sizesOf(bool compact)
{
    return compact ? Sizes{84, 64, 24} : Sizes{148, 112, 48};
}

const QImage &ringImage()
{
    static const QImage image(QStringLiteral(":/assets/brand/tavrik_ring.png"));
    return image;
}

} // namespace

StateIllustration::StateIllustration(char32_t icon, ThemeColor color, bool compact, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(std::move(color))
    , m_compact(compact)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_appearance = v.toDouble();
        update();
    });
}

QColor StateIllustration::color() const
{
    const AppTheme &theme = ThemeHost::current();
    return m_color ? m_color(theme) : theme.colors().outline;
}

QSize StateIllustration::sizeHint() const
{
    const int box = sizesOf(m_compact).box;
    return {box, box};
}

void StateIllustration::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    const auto duration = motionOf(appearDuration);
    if (duration.count() == 0) {
        m_appearance = 1.0;
        return;
    }
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.start();
}

const QPixmap &StateIllustration::tintedRing(int size, const QColor &tint)
{
    const double ratio = devicePixelRatioF();
    const int pixels = static_cast<int>(size * ratio);
    if (m_ring.width() != pixels || m_ringTint != tint) {
        // The ring's alpha in one colour, made once per size and colour.
        QImage scaled = ringImage()
                            .scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tinter(&scaled);
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(scaled.rect(), tint);
        tinter.end();
        m_ring = QPixmap::fromImage(scaled);
        m_ring.setDevicePixelRatio(ratio);
        m_ringTint = tint;
    }
    return m_ring;
}

void StateIllustration::paintEvent(QPaintEvent *)
{
    if (m_appearance <= 0.0)
        return;
    const AppTheme &theme = ThemeHost::current();
    const Sizes sizes = sizesOf(m_compact);
    const QColor colour = color();
    const QPointF centre = QRectF(rect()).center();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_appearance);
    const double scale = startScale + (1.0 - startScale) * m_appearance;
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);

    const double radius = sizes.box / 2.0;
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, color::withOpacity(colour, 0.07));
    glow.setColorAt(1.0, color::withOpacity(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);

    const QColor ringTint =
        color::withOpacity(theme.colors().onSurface, theme.isDark() ? 0.24 : 0.12);
    const double half = sizes.ring / 2.0;
    painter.drawPixmap(QPointF(centre.x() - half, centre.y() - half),
                       tintedRing(sizes.ring, ringTint));

    const double iconHalf = sizes.icon / 2.0;
    paintIcon(painter, QRectF(centre.x() - iconHalf, centre.y() - iconHalf, sizes.icon, sizes.icon),
              m_icon, sizes.icon, colour);
}

} // namespace tavrik
