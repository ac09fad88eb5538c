#pragma once

#include "core/design/controls/brand_picture.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace tavrik {

// The brand image drawn in one colour (the primary colour unless another is given). size is the
// height of the mark, or the width of the lockup.
class AppLogo : public QWidget
{
    Q_OBJECT
public:
    AppLogo(LogoLayout layout, double size, std::optional<QColor> color = std::nullopt,
            QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The device pixels of the picture drawn at that device pixel ratio: the logo's own size, or
    // more when it is given more room.
    QSize picturePixels(double ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour() const;

    LogoLayout m_layout;
    double m_size;
    std::optional<QColor> m_color;
    // The tinted picture for the pixels it was made for, in that colour.
    QPixmap m_tinted;
    QSize m_tintedFor;
    QColor m_tintedColour;
};

} // namespace tavrik
