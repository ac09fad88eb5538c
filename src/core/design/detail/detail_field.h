#pragma once

#include "core/design/controls/hover_tracking.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrik {

class InfoRow;

// One labelled value of a detail section: an InfoRow of the icon, the label and the value; with
// a tap action the row carries a chevron and reacts to clicks and Enter like a button.
class DetailField : public HoverTracking<QWidget>
{
    Q_OBJECT
public:
    struct Content
    {
        char32_t icon = 0;
        QString label;
        std::optional<QString> value; // absent: the field is not shown by its section
        std::function<void()> onTap;
    };

    explicit DetailField(Content content, QWidget *parent = nullptr);

    bool hasChevron() const { return static_cast<bool>(m_onTap); }
    InfoRow *row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void run();

    InfoRow *m_row;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace tavrik
