#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// Shows its child with a staggered fade and rise the first time it appears: after 20 ms per step
// of its index (clamped to 0 … 6) the child fades in from transparent and rises from 0.12 of its
// height below its place, over motionOf(300 ms) on an ease-out cubic curve. Under reduced motion
// the child is shown unchanged. Later shows do not replay it. A child taller than its window (a
// long preview) is shown unchanged too: fading it would draw the whole of it into one picture
// every frame.
class Entrance : public QWidget
{
    Q_OBJECT
public:
    Entrance(QWidget *child, int index, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isPlaying() const;
    // The wait before the entrance plays.
    std::chrono::milliseconds delay() const { return m_delay.intervalAsDuration(); }
    // The eased progress of the entrance, 1 once it has been shown.
    double progress() const { return m_progress; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool tallerThanWindow() const;
    void finish();
    void start();
    void apply(double v);

    QPointer<QWidget> m_child;
    int m_index;
    bool m_played = false;
    double m_progress = 0.0;
    QTimer m_delay;
    QVariantAnimation m_animation;
};

} // namespace tavrik
