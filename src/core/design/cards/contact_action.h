#pragma once

#include <QPushButton>

#include <functional>

namespace tavrik {

// An outlined button with a 20 px icon and a label: one contact channel of a record (call,
// e-mail, WhatsApp, web site). Disabled without a press action.
class ContactAction : public QPushButton
{
    Q_OBJECT
public:
    ContactAction(char32_t icon, const QString &label, std::function<void()> onPressed,
                  QWidget *parent = nullptr);

    char32_t glyph() const { return m_icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
};

} // namespace tavrik
