#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace tavrik {

// The small floating button with a downward arrow that jumps to the latest message. It fades in
// and out over motionOf(200 ms) and takes no space (and no focus) while hidden.
class ScrollToEndButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int diameter = 40;

    explicit ScrollToEndButton(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    double opacity() const { return m_opacity; }

    QSize sizeHint() const override { return {diameter + 8, diameter + 8}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_shown = false;
    double m_opacity = 0.0;
    QVariantAnimation m_fade;
};

} // namespace tavrik
