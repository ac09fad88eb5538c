#pragma once

#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// The placeholder of a list that is loading: rows of rounded boxes (radius 12, 12 px apart, 16 px
// around) pulsing between 0.4 and 0.7 of the highest surface container, 1200 ms each way. The
// pulse stops under reduced motion and runs only while the skeleton is visible. As high as its
// rows; it does not scroll.
class ListSkeleton : public QWidget
{
    Q_OBJECT
public:
    explicit ListSkeleton(int rows = 5, int rowHeight = 88, QWidget *parent = nullptr);

    int rows() const { return m_rows; }
    // The pulse position, 0 … 1.
    double pulse() const { return m_pulse; }
    bool isPulsing() const { return m_animation.state() == QAbstractAnimation::Running; }
    // The fill opacity of the rows now.
    double rowOpacity() const { return 0.4 + 0.3 * m_pulse; }
    // Where the rows are drawn within the skeleton: all that a step of the pulse changes.
    QRegion rowsRegion() const;

    QSize sizeHint() const override;
    // In a smaller space the rows are cut at its bottom rather than pushing it open.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followSettings();
    void setPulse(double pulse);
    // The rows' colour over the surface behind them at the pulse's present opacity.
    QRgb shownRowColour() const;
    QRect rowRect(int row) const;

    int m_rows;
    int m_rowHeight;
    double m_pulse = 0.0;
    QRgb m_paintedColour = 0;
    QVariantAnimation m_animation;
};

} // namespace tavrik
