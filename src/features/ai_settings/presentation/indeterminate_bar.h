#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace tavrik {

// A linear progress bar for work of unknown length: a 4 px track in the primary colour at low
// opacity with a segment sliding across it while visible. Under reduced motion the segment
// stands still in the middle.
class IndeterminateBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds cycle{1600};

    explicit IndeterminateBar(QWidget *parent = nullptr);

    bool isSliding() const { return m_slide.state() == QAbstractAnimation::Running; }
    QSize sizeHint() const override { return {120, 4}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followSettings();

    QVariantAnimation m_slide;
};

} // namespace tavrik
