#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// The splash's thin indeterminate progress bar: 48 × 4 with rounded ends, a segment of the
// colour running along a track of the same colour at 12 %. It runs only while visible; under
// reduced motion the segment rests in the middle.
class SlowStartIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit SlowStartIndicator(const QColor &color, QWidget *parent = nullptr);

    bool isRunning() const { return m_cycle.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {48, 4}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QColor m_color;
    double m_phase = 0.5;
    QVariantAnimation m_cycle;
};

} // namespace tavrik
