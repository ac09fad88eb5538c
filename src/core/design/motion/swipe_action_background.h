#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace tavrik {

// What lies behind a card being swiped: a rounded box in the colour at 12 % × progress, and the
// icon at the start edge at opacity progress, so both fade in as the card moves further.
class SwipeActionBackground : public QWidget
{
    Q_OBJECT
public:
    SwipeActionBackground(char32_t icon, const QColor &color, QWidget *parent = nullptr);

    void setProgress(double progress);
    double progress() const { return m_progress; }
    void setColor(const QColor &color);

    // The same look drawn into a box of another widget (a painted list row).
    static void paint(QPainter &painter, const QRectF &box, char32_t icon, const QColor &color,
                      double progress, Qt::LayoutDirection direction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
    QColor m_color;
    double m_progress = 0.0;
};

} // namespace tavrik
