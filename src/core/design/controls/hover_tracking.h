#pragma once

#include <QEnterEvent>
#include <QEvent>

namespace tavrik {

// A widget of Qt's class Widget (QWidget, QAbstractButton…) that knows whether the pointer is
// over it and repaints when that changes, for a look that shows hover.
template<typename Widget> class HoverTracking : public Widget
{
public:
    using Widget::Widget;

protected:
    bool isHovered() const { return m_hovered; }

    void enterEvent(QEnterEvent *event) override
    {
        m_hovered = true;
        this->update();
        Widget::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        m_hovered = false;
        this->update();
        Widget::leaveEvent(event);
    }

private:
    bool m_hovered = false;
};

} // namespace tavrik
