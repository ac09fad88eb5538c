#pragma once

#include "core/design/theme/theme_color.h"

#include <QPixmap>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrik {

// The picture above a state message: a soft radial glow of the colour, the brand ring tinted
// faintly in the text colour, and the icon in the colour; 148 px square (84 when compact). The
// first time it is shown it fades in and grows from 0.85 over motionOf(500 ms), ease-out cubic.
class StateIllustration : public QWidget
{
    Q_OBJECT
public:
    // Without a colour the theme's outline colour is used.
    StateIllustration(char32_t icon, ThemeColor color = {}, bool compact = false,
                      QWidget *parent = nullptr);

    char32_t icon() const { return m_icon; }
    QColor color() const;
    bool isCompact() const { return m_compact; }
    // 0 … 1: how far the appearance has come; 1 once shown.
    double appearance() const { return m_appearance; }
    bool isAppearing() const { return m_animation.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The glow, the ring and the icon at full size and opacity, for the theme and the screen's
    // pixel ratio of now.
    QPixmap picture();

    char32_t m_icon;
    ThemeColor m_color;
    bool m_compact;
    bool m_shown = false;
    double m_appearance = 0.0;
    QVariantAnimation m_animation;
    // What the picture was drawn for (the icon and the size never change).
    struct PictureInputs
    {
        QRgb colour = 0;
        QRgb ringTint = 0;
        double ratio = 0.0;
        bool operator==(const PictureInputs &) const = default;
    };
    QPixmap m_picture;
    PictureInputs m_pictureInputs;
};

} // namespace tavrik
