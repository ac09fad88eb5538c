/*
 * Shows a failure message in a box that opens and closes by animating the banner's own height.
 * setText() swaps the boxes and restarts the animation; each step changes m_progress and makes the
 * layout ask sizeHint() again, which answers with shownHeight(). A replaced box is deleted at
 * once, while a cleared one stays in m_leaving until the space has closed. When the motion
 * duration is zero, setText() does the closing work itself.
 */
#include "features/auth/presentation/failure_banner.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/motion/entrance.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/auth/presentation/failure_reveal.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds resizeDuration = 200ms;

// The rounded box with the icon and the text, in the error-container colours of the theme.
class FailureBox : public QWidget
{
public:
    explicit FailureBox(const QString &text)
        : m_icon(new AppIcon(glyph::errorOutline, 20))
        , m_text(new TextBlock(text, TextRole::bodySmall))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        row->addWidget(m_icon, 0, Qt::AlignTop);
        row->addWidget(m_text, 1);
        setAccessibleName(text);
        connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { follow(); });
        // Sets the first colours; the signal reports later changes only.
        follow();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), tokens::cardRadius, tokens::cardRadius);
        painter.fillPath(shape, ThemeHost::current().colors().errorContainer);
    }

private:
    void follow()
    {
        const QColor on = ThemeHost::current().colors().onErrorContainer;
        m_icon->setColor(on);
        m_text->setColor(on);
        update();
    }

    AppIcon *m_icon;
    TextBlock *m_text;
};

} // namespace

FailureBanner::FailureBanner(int topGap, QWidget *parent)
    : QWidget(parent)
    , m_topGap(topGap)
{
    // With a fixed vertical policy the layout gives the banner exactly the height of sizeHint(),
    // which is what lets the animation drive it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        updateGeometry();
        place();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_leaving)
            m_leaving->deleteLater();
        // Grown to its full height, the banner is brought into view whole.
        if (m_text)
            scrollIntoView(this);
    });
    hide();
}

void FailureBanner::setText(const std::optional<QString> &text)
{
    if (text == m_text)
        return;
    // Must be read before m_text, the box or m_progress change, since shownHeight() depends on all
    // three. A change in mid-animation then goes on from the height on screen.
    m_fromHeight = shownHeight();
    m_text = text;
    // Stopping an animation early does not emit finished, so a box left from an interrupted
    // closing is deleted here.
    if (m_leaving)
        m_leaving->deleteLater();
    if (text) {
        if (m_box)
            m_box->deleteLater();
        // A new entrance for every new text, so the change is noticed, seen and heard.
        auto *box = new FailureBox(*text);
        m_box = new Entrance(box, 0, this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_box->show();
        announceFailure(box);
    } else {
        m_leaving = m_box; // shown while the space closes
        m_box = nullptr;
    }
    if (text)
        show();
    const auto duration = motionOf(resizeDuration);
    m_animation.stop();
    // Without motion the progress starts at its end, so the full or zero height applies at once.
    m_progress = duration.count() > 0 ? 0.0 : 1.0;
    place();
    updateGeometry();
    if (duration.count() > 0) {
        m_animation.setDuration(static_cast<int>(duration.count()));
        m_animation.start();
    } else {
        // No animation runs here, so the work of the finished handler is done directly.
        if (m_leaving)
            m_leaving->deleteLater();
        if (text)
            scrollIntoView(this);
    }
    if (!text && duration.count() == 0)
        hide();
}

int FailureBanner::targetHeight() const
{
    // Without a text the target is zero, even while the old box is still shown in m_leaving.
    if (!m_text || !m_box)
        return 0;
    // A width of zero is asked as 1, so the height is always computed for a positive width.
    return m_topGap + m_box->heightForWidth(std::max(width(), 1));
}

int FailureBanner::shownHeight() const
{
    if (!isVisible() && !m_text)
        return 0;
    // Interpolates from the starting height to the target: from 0 to 60 at progress 0.5 gives 30.
    // Cleared at that point, the banner closes from 30, and half-way through it is 15 high.
    return static_cast<int>(
        std::lround(m_fromHeight + (targetHeight() - m_fromHeight) * m_progress));
}

QSize FailureBanner::sizeHint() const
{
    return {0, shownHeight()};
}

void FailureBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    // The text wraps anew at another width.
    if (shownHeight() != height())
        updateGeometry();
}

void FailureBanner::place()
{
    // The box keeps its full height and is uncovered from the top as the banner grows.
    for (Entrance *box : {m_box.data(), m_leaving.data()}) {
        if (box)
            box->setGeometry(0, m_topGap, width(), box->heightForWidth(std::max(width(), 1)));
    }
    // Once the closing has ended the banner hides, so it no longer takes part in the layout.
    if (!m_text && m_progress >= 1.0)
        hide();
}

} // namespace tavrik
