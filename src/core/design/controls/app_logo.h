#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace tavrik {

// The brand mark alone, or the mark with the brand name.
enum class LogoLayout { mark, lockup };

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
