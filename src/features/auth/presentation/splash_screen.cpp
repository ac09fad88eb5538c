/*
 * Plays the opening once: the first show starts an animation whose value is the elapsed
 * milliseconds, and apply() turns each value into a SplashFrame, sets the fades and lays the parts
 * out again. Separately, the session listener may add a notice to an area that stays hidden until
 * the screen is fully opaque. place() runs with each frame and resize, while placeNotice() runs
 * only when the notice is built or the size changes.
 */
#include "features/auth/presentation/splash_screen.h"

#include "core/auth/session_controller.h"
#include "core/design/controls/app_logo.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/surface_colors.h"
#include "features/auth/presentation/keyring_locked_notice.h"
#include "features/auth/presentation/slow_start_indicator.h"
#include "features/auth/presentation/splash_motion.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {
using namespace std::chrono_literals;
constexpr auto fadeDuration = 500ms;
constexpr double markHeight = 132;
constexpr double lockupWidth = 208;
constexpr int logoGap = 32;
constexpr int barBottomGap = 48;
constexpr int noticeMargin = 24;
constexpr int noticeMaxWidth = 480;
} // namespace

const QColor SplashScreen::background = brandSurfaceColor();
const QColor SplashScreen::foreground(0xDE, 0xDA, 0xD0);

SplashScreen::SplashScreen(Container *container, QWidget *parent)
    : QWidget(parent)
    , m_mark(new AppLogo(LogoLayout::mark, markHeight, foreground, this))
    , m_lockup(new AppLogo(LogoLayout::lockup, lockupWidth, foreground, this))
    , m_bar(new SlowStartIndicator(foreground, this))
    , m_container(container)
    , m_noticeArea(new QWidget(this))
    , m_markFade(new QGraphicsOpacityEffect(this))
    , m_lockupFade(new QGraphicsOpacityEffect(this))
    , m_barFade(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    // Dark in both themes: the notice's button and the focus ring take colours that read on it.
    setProperty(design::surface, QStringLiteral("brand"));
    // A widget takes ownership of its graphics effect, so each effect lives as long as the part it
    // fades.
    m_mark->setGraphicsEffect(m_markFade);
    m_lockup->setGraphicsEffect(m_lockupFade);
    m_bar->setGraphicsEffect(m_barFade);
    auto *noticeLayout = new QVBoxLayout(m_noticeArea);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    m_opening.setStartValue(0);
    // The value counts milliseconds, here 0 to 600 + 500 = 1100, and the duration is the same
    // number. The animation itself stays linear because SplashFrame does the easing.
    m_opening.setEndValue(static_cast<int>(SplashFrame::totalFor(fadeDuration).count()));
    m_opening.setDuration(m_opening.endValue().toInt());
    connect(&m_opening, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { apply(std::chrono::milliseconds(value.toInt())); });
    // Sets the first frame before the widget can be shown, so the logos don't flash at full
    // opacity.
    apply(0ms);
    if (m_container)
        m_session = m_container->listen(
            sessionProvider,
            [this](const AsyncValue<Session> &session) { showNoticeIfLocked(session); }, true);
}

void SplashScreen::showNoticeIfLocked(const AsyncValue<Session> &session)
{
    // The listener can call this repeatedly; the pointer test keeps a second notice from being
    // built.
    if (m_lockedNotice || !storedSessionUnreadable(session))
        return;
    // Built once, and kept: it shows and hides itself with the session from then on.
    m_lockedNotice = new KeyringLockedNotice(*m_container, foreground, m_noticeArea);
    m_noticeArea->layout()->addWidget(m_lockedNotice);
    // Earlier resizes skipped the area because there was no notice to measure, so it gets its
    // first geometry here.
    placeNotice();
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A splash that is hidden and shown again does not replay its opening.
    if (m_started)
        return;
    m_started = true;
    // Under reduced motion everything is simply there.
    if (motionOf(fadeDuration) == 0ms) {
        // Reduced motion may have been switched on since the constructor applied its frame, so the
        // end state is applied again.
        apply(SplashFrame::totalFor(fadeDuration));
        return;
    }
    m_opening.start();
}

void SplashScreen::apply(std::chrono::milliseconds elapsed)
{
    // The motion setting is read for each frame, so turning on reduced motion midway jumps to the
    // finished state at the next one.
    const SplashFrame frame = SplashFrame::at(elapsed, motionOf(fadeDuration));
    m_screenOpacity = frame.screenOpacity;
    m_markScale = frame.markScale;
    // The parts fade with the screen they stand on.
    m_markFade->setOpacity(frame.screenOpacity * frame.markOpacity);
    // The screen's opacity is used only for the background fill, so it is multiplied in here. At
    // 300 ms the screen is at 0.6 and the lockup's eased progress of 0.1 gives 0.271, so the
    // lockup shows at about 0.16.
    m_lockupFade->setOpacity(frame.screenOpacity * frame.lockupOpacity);
    m_barFade->setOpacity(frame.screenOpacity * frame.barOpacity);
    // This turns true at 500 ms, while the lockup and bar are still fading in.
    m_noticeArea->setVisible(frame.screenOpacity >= 1.0);
    place();
    update();
}

void SplashScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    placeNotice();
}

void SplashScreen::place()
{
    const QSize markFull = m_mark->sizeHint();
    const QSize lockup = m_lockup->sizeHint();
    // Measured with the mark at full size, so the lockup stays put while the mark grows.
    const int groupHeight = markFull.height() + logoGap + lockup.height();
    const int top = (height() - groupHeight) / 2;
    // The mark grows about its own centre.
    const QSize mark(static_cast<int>(std::lround(markFull.width() * m_markScale)),
                     static_cast<int>(std::lround(markFull.height() * m_markScale)));
    const QPoint markCentre(width() / 2, top + markFull.height() / 2);
    m_mark->setGeometry(QRect(markCentre - QPoint(mark.width() / 2, mark.height() / 2), mark));
    m_lockup->setGeometry((width() - lockup.width()) / 2, top + markFull.height() + logoGap,
                          lockup.width(), lockup.height());
    const QSize bar = m_bar->sizeHint();
    m_bar->setGeometry((width() - bar.width()) / 2, height() - barBottomGap - bar.height(),
                       bar.width(), bar.height());
}

void SplashScreen::placeNotice()
{
    if (!m_lockedNotice)
        return;
    // Between the lockup and the bar, as wide as reads well.
    const int groupHeight = m_mark->sizeHint().height() + logoGap + m_lockup->sizeHint().height();
    // Repeats the sum in place(); the two must agree, or the notice drifts from the lockup.
    const int top = (height() - groupHeight) / 2;
    // A window 400 wide gives 400 - 48 = 352; one 1000 wide stops at 480.
    const int noticeWidth = std::min(width() - 2 * noticeMargin, noticeMaxWidth);
    const int noticeTop = top + groupHeight + logoGap;
    const int forWidth = m_lockedNotice->heightForWidth(noticeWidth);
    // heightForWidth() gives -1 for a widget whose height doesn't depend on its width; the size
    // hint then stands in.
    const int noticeHeight = forWidth > 0 ? forWidth : m_lockedNotice->sizeHint().height();
    m_noticeArea->setGeometry((width() - noticeWidth) / 2, noticeTop, noticeWidth, noticeHeight);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Below full opacity the window behind shows through, which makes the fade-in.
    painter.setOpacity(m_screenOpacity);
    painter.fillRect(rect(), background);
}

} // namespace tavrik
