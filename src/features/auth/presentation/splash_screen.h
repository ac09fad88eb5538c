#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace tavrik {

class AppLogo;
class SlowStartIndicator;

// The page shown while the stored session is restored and checked: the brand colour, the mark
// above the lockup in the middle and a slow progress bar near the bottom, fading in. It has no
// controls; the router leaves it once the session is known.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    static const QColor background; // #2B382A
    static const QColor foreground; // #DEDAD0

    explicit SplashScreen(QWidget *parent = nullptr);

    bool isOpening() const { return m_opening.state() == QAbstractAnimation::Running; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply(std::chrono::milliseconds elapsed);
    void place();

    AppLogo *m_mark;
    AppLogo *m_lockup;
    SlowStartIndicator *m_bar;
    QGraphicsOpacityEffect *m_markFade;
    QGraphicsOpacityEffect *m_lockupFade;
    QGraphicsOpacityEffect *m_barFade;
    double m_screenOpacity = 0.0;
    double m_markScale = 1.0;
    bool m_started = false;
    QVariantAnimation m_opening;
};

} // namespace tavrik
