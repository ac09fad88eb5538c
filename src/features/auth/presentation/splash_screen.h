#pragma once

#include "core/state/subscription.h"

#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace tavrik {

class AppLogo;
template<typename T> class AsyncValue;
class Container;
class KeyringLockedNotice;
struct Session;
class SlowStartIndicator;

// The page shown while the stored session is restored and checked: the brand colour, the mark
// above the lockup in the middle and a slow progress bar near the bottom, fading in. The router
// leaves it once the session is known. Given the container, it also says when the stored session
// cannot be read because the keyring is locked, and offers to read it again: that notice is built
// only once the keyring is found locked, as a start that reads it never shows it.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    static const QColor background; // #2B382A
    static const QColor foreground; // #DEDAD0

    explicit SplashScreen(Container *container = nullptr, QWidget *parent = nullptr);

    bool isOpening() const { return m_opening.state() == QAbstractAnimation::Running; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply(std::chrono::milliseconds elapsed);
    // The logos (the mark grows with each frame) and the bar.
    void place();
    // The notice, between the lockup and the bar; its texts are measured only when it moves.
    void placeNotice();
    void showNoticeIfLocked(const AsyncValue<Session> &session);

    AppLogo *m_mark;
    AppLogo *m_lockup;
    SlowStartIndicator *m_bar;
    Container *m_container;
    KeyringLockedNotice *m_lockedNotice = nullptr;
    // Holds the notice back until the screen has faded in: its light texts would otherwise
    // stand on the window's own page, showing through a splash not yet there.
    QWidget *m_noticeArea;
    QGraphicsOpacityEffect *m_markFade;
    QGraphicsOpacityEffect *m_lockupFade;
    QGraphicsOpacityEffect *m_barFade;
    double m_screenOpacity = 0.0;
    double m_markScale = 1.0;
    bool m_started = false;
    QVariantAnimation m_opening;
    Subscription m_session;
};

} // namespace tavrik
