#pragma once

#include "core/design/theme/theme_color.h"

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace tavrik {

// A small spinning ring for work of unknown length: a three-quarter arc of the given stroke in
// the primary colour, turning once per cycle while visible. Under reduced motion it stands still.
class CircularProgress : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds cycle{1000};

    explicit CircularProgress(int size, double strokeWidth, QWidget *parent = nullptr);

    // The ring's colour, taken from the theme at each paint; the primary colour unless set.
    void setColor(ThemeColor color);

    bool isSpinning() const { return m_spin.state() == QAbstractAnimation::Running; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followSettings();

    ThemeColor m_color;
    int m_size;
    double m_strokeWidth;
    QVariantAnimation m_spin;
};

} // namespace tavrik
