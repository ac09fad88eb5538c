#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrik {

// The one keyboard focus indicator of the application: a 2 px ring in the primary colour of the
// surface the control stands on (colorsOn), 2 px outside the focused control, over whatever
// surrounds it. It shows only while the keyboard is the last input used (Tab, a shortcut, any
// key); a mouse click hides it until the next key. One ring per window, drawn above its pages and
// open dialogs, clipped where a scrolled view cuts its control off.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 2;
    static constexpr int gap = 2;

    // Starts following the keyboard focus of every window; once per application.
    static void install();

    // The ring shown in that window, or null while none is shown there.
    static FocusRing *shownIn(QWidget *window);

    QWidget *target() const { return m_target; }
    // The ring's outer edge in its window's coordinates (before clipping).
    QRect ringRect() const { return m_ringRect; }

    void follow(QWidget *target);
    void place();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusRing(QWidget *window);

    QPointer<QWidget> m_target;
    QRect m_ringRect;
};

} // namespace tavrik
