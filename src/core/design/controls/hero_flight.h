#pragma once

#include "core/design/theme/text_style.h"

#include <QPointer>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <optional>

namespace tavrik {

class HeroTitle;

// The flight of a shared title while one page is pushed over another or popped off it. The
// navigation starts it once both pages are laid out. For every title of the upper page whose
// tag is also on the lower page, an overlay over the window draws the upper page's text moving
// from the lower title's place (value 0) to the upper title's (value 1), its style the linear
// mix of the two styles, its line limit the larger of the two (an absent limit counting as one
// line, the upper's on a tie). A push runs the value from 0 to 1, a pop from 1 to 0. Both
// titles are hidden during the flight. Nothing flies under reduced motion.
class HeroFlight : public QWidget
{
    Q_OBJECT
public:
    // Starts the flights between the pages; returns how many titles fly.
    static int start(QWidget *lowerPage, QWidget *upperPage, bool push,
                     std::chrono::milliseconds duration);

    double value() const { return m_value; }
    QRectF currentRect() const;
    TextStyle currentStyle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct End
    {
        QPointer<HeroTitle> title;
        QRectF rect; // in the window's coordinates
        TextStyle style;
        std::optional<int> maxLines;
    };

    HeroFlight(QWidget *window, End lower, End upper, QString text, bool push,
               std::chrono::milliseconds duration);
    void land();

    End m_lower;
    End m_upper;
    QString m_text;
    std::optional<int> m_maxLines;
    double m_textScale;
    double m_value;
    QVariantAnimation m_animation;
};

} // namespace tavrik
