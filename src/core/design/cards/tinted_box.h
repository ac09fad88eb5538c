#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace tavrik {

struct ColorScheme;

// A rounded box (radius 12) filled and, when its border is not transparent, outlined in colours
// the box takes from the installed theme's scheme each time it paints: notes, banners and cards
// tinted by their tone.
class TintedBox : public QWidget
{
public:
    struct Tint
    {
        QColor fill;
        QColor border = Qt::transparent;
    };
    using TintOf = std::function<Tint(const ColorScheme &)>;

    explicit TintedBox(TintOf tint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TintOf m_tint;
};

} // namespace tavrik
