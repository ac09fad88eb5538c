#pragma once

#include "core/design/theme/design_tokens.h"

#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// Three dots pulsing one after another in a repeating 1400 ms cycle, in the surrounding text
// colour. Under reduced motion the cycle stops and the dots are fully opaque. The cycle runs only
// while the indicator is visible.
class AppBusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit AppBusyIndicator(int size = tokens::iconSize, QWidget *parent = nullptr);

    bool isCycling() const { return m_cycle.state() == QAbstractAnimation::Running; }
    // The opacity dot i (0 … 2) is drawn with now.
    double dotOpacity(int dot) const;

    QSize sizeHint() const override { return {m_size, 4}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followSettings();

    int m_size;
    QVariantAnimation m_cycle;
};

} // namespace tavrik
