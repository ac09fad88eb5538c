#include "core/design/states/state_illustration.h"

#include "core/design/controls/brand_picture.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/pixmap_bands.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPixmapCache>
#include <QRadialGradient>

#include <chrono>
#include <map>
#include <tuple>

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

// The brand ring at the drawn size (its copy at that size where there is one), in one colour;
// the whole image is never kept.
QImage decodedTintedRing(int pixels, const QColor &tint, double ratio)
{
    QImage ring = brandPicture(LogoLayout::ring, QSize(pixels, pixels));
    QPainter tinter(&ring);
    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinter.fillRect(ring.rect(), tint);
    tinter.end();
    ring.setDevicePixelRatio(ratio);
    return ring;
}

// The ring as decodedTintedRing gives it, kept for the process: a page's empty state is made anew
// at each visit, and the shared cache its whole picture is kept in is emptied as Qt's effects put
// page-sized pictures there, so the ring was decoded again at most visits. Two sizes, a tint per
// theme and the screens' resolutions: a handful of small images.
QImage tintedRing(int pixels, const QColor &tint, double ratio)
{
    static std::map<std::tuple<int, QRgb, double>, QImage> rings;
    const std::tuple<int, QRgb, double> key{pixels, tint.rgba(), ratio};
    auto found = rings.find(key);
    if (found == rings.end())
        found = rings.emplace(key, decodedTintedRing(pixels, tint, ratio)).first;
    return found->second;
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

QPixmap StateIllustration::picture()
{
    const AppTheme &theme = ThemeHost::current();
    const Sizes sizes = sizesOf(m_compact);
    const QColor colour = color();
    const QColor ringTint =
        color::withOpacity(theme.colors().onSurface, theme.isDark() ? 0.24 : 0.12);
    const double ratio = devicePixelRatioF();
    // Compared as numbers: the picture is asked for on every frame of the appearance, and
    // writing its key out each time cost more than drawing it.
    const PictureInputs inputs{colour.rgba(), ringTint.rgba(), ratio};
    if (inputs == m_pictureInputs && !m_picture.isNull())
        return m_picture;
    m_pictureInputs = inputs;
    const QString key = QStringLiteral("tavrik.stateIllustration:%1:%2:%3:%4:%5")
                            .arg(uint(m_icon))
                            .arg(sizes.box)
                            .arg(colour.rgba())
                            .arg(ringTint.rgba())
                            .arg(ratio);
    // Illustrations alike (the empty lists of many pages) share one picture.
    if (QPixmapCache::find(key, &m_picture))
        return m_picture;

    m_picture = QPixmap((QSizeF(sizes.box, sizes.box) * ratio).toSize());
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(sizes.box / 2.0, sizes.box / 2.0);

    const double radius = sizes.box / 2.0;
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, color::withOpacity(colour, 0.07));
    glow.setColorAt(1.0, color::withOpacity(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);

    const QImage ring = tintedRing(static_cast<int>(sizes.ring * ratio), ringTint, ratio);
    const double half = sizes.ring / 2.0;
    painter.drawImage(QPointF(centre.x() - half, centre.y() - half), ring);

    const double iconHalf = sizes.icon / 2.0;
    paintIcon(painter, QRectF(centre.x() - iconHalf, centre.y() - iconHalf, sizes.icon, sizes.icon),
              m_icon, sizes.icon, colour);
    painter.end();
    QPixmapCache::insert(key, m_picture);
    return m_picture;
}

void StateIllustration::paintEvent(QPaintEvent *)
{
    if (m_appearance <= 0.0)
        return;
    // Drawn once into a picture; while it appears only that picture fades and grows, instead of
    // the glow, the ring and the icon being drawn again on every frame.
    const QPixmap drawn = picture();
    const QSizeF box = drawn.deviceIndependentSize();
    const QPointF centre = QRectF(rect()).center();
    const QRectF target(centre - QPointF(box.width() / 2.0, box.height() / 2.0), box);

    QPainter painter(this);
    if (m_appearance >= 1.0) {
        painter.drawPixmap(target.topLeft(), drawn);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_appearance);
    const double scale = startScale + (1.0 - startScale) * m_appearance;
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    drawPixmapInBands(painter, target, drawn);
}

} // namespace tavrik
