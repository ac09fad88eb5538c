/*
 * Pairs the titles of two pages by tag and animates each pair with an overlay of its own over the
 * window. The start records both ends in window coordinates, then the constructor conceals the
 * real titles and starts the animation. Each step of the animation stores a new value and
 * repaints, and painting derives the rectangle and style from that value. When the animation
 * finishes, the titles are revealed and the overlay deletes itself.
 */
#include "core/design/controls/hero_flight.h"

#include "core/design/controls/hero_title.h"
#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tavrik {

namespace {

QRectF lerpRect(const QRectF &a, const QRectF &b, double t)
{
    // Between widths of 200 and 300, t = 0.25 gives 225.
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()),
            mix(a.height(), b.height())};
}

} // namespace

int HeroFlight::start(QWidget *lowerPage, QWidget *upperPage, bool push,
                      std::chrono::milliseconds duration)
{
    // Without a duration no overlay is made, so no title gets concealed either.
    const auto flightTime = motionOf(duration);
    if (!lowerPage || !upperPage || flightTime.count() == 0)
        return 0;
    QWidget *window = upperPage->window();
    int flights = 0;
    for (HeroTitle *upper : upperPage->findChildren<HeroTitle *>()) {
        // Visibility is asked relative to the page, so a title counts even if its page is not
        // shown at this moment.
        HeroTitle *lower = HeroTitle::findIn(lowerPage, upper->tag());
        if (!lower || !upper->isVisibleTo(upperPage))
            continue;
        auto endOf = [window](HeroTitle *t) {
            return End{t, QRectF(t->mapTo(window, QPoint(0, 0)), QSizeF(t->size())),
                       t->resolvedStyle(), t->maxLines()};
        };
        // Nobody keeps the pointer: the overlay is a child of the window and removes itself in
        // land().
        new HeroFlight(window, endOf(lower), endOf(upper), upper->text(), push, flightTime);
        ++flights;
    }
    return flights;
}

HeroFlight::HeroFlight(QWidget *window, End lower, End upper, QString text, bool push,
                       std::chrono::milliseconds duration)
    : QWidget(window)
    , m_lower(std::move(lower))
    , m_upper(std::move(upper))
    , m_text(std::move(text))
    , m_maxLines(motion::flightMaxLines(m_lower.maxLines, m_upper.maxLines))
    , m_textScale(ThemeHost::current().textScale())
    , m_value(push ? 0.0 : 1.0)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Covering the window from its origin lets paintEvent use the recorded window coordinates
    // unchanged.
    setGeometry(window->rect());
    m_lower.title->setConcealed(true);
    m_upper.title->setConcealed(true);
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(push ? 1.0 : 0.0);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    m_animation.setDuration(static_cast<int>(duration.count()));
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        update();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, &HeroFlight::land);
    raise();
    show();
    m_animation.start();
}

QRectF HeroFlight::currentRect() const
{
    return lerpRect(m_lower.rect, m_upper.rect, m_value);
}

TextStyle HeroFlight::currentStyle() const
{
    return TextStyle::lerp(m_lower.style, m_upper.style, m_value);
}

void HeroFlight::land()
{
    // The pointers are guarded, as a page may be destroyed together with its title during the
    // flight.
    for (const auto &title : {m_lower.title, m_upper.title})
        if (title)
            title->setConcealed(false);
    // Deferred, because this runs inside a signal of m_animation, a member that an immediate
    // delete would destroy while it is still emitting.
    deleteLater();
}

void HeroFlight::paintEvent(QPaintEvent *)
{
    const QRectF rect = currentRect();
    const TextStyle style = currentStyle();
    const double lineHeight = style.lineHeight(m_textScale);
    QTextLayout layout(m_text, style.font(m_textScale));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(layout.font());
    // Centres the glyphs in the line height: with a line height of 24, an ascent of 15 and a
    // descent of 4, the text starts 2.5 below the line's top.
    const double lead = (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0;
    // Lay out first, then draw: the last allowed line carries the rest of the text, elided.
    layout.beginLayout();
    int lines = 0;
    QString tail;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        ++lines;
        // Without a limit the loop runs until the text is used up. With one it stops at the last
        // allowed line, and a tail is made only if text remains after that line.
        if (m_maxLines && lines == *m_maxLines) {
            if (line.textStart() + line.textLength() < m_text.size())
                tail =
                    metrics.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, rect.width());
            break;
        }
    }
    layout.endLayout();
    QPainter painter(this);
    painter.setPen(style.color);
    painter.setFont(layout.font());
    for (int i = 0; i < lines; ++i) {
        // Lines are stepped by the style's line height, not by the layout's own positions.
        const double top = rect.top() + i * lineHeight + lead;
        if (i == lines - 1 && !tail.isEmpty()) {
            // Drawing text at a point takes the baseline, hence the added ascent; QTextLine::draw
            // below takes the line's top.
            painter.drawText(QPointF(rect.left(), top + metrics.ascent()), tail);
            break;
        }
        const QTextLine line = layout.lineAt(i);
        // The line adds its own y when drawn, so it is subtracted here.
        line.draw(&painter, QPointF(rect.left(), top - line.y()));
    }
}

} // namespace tavrik
