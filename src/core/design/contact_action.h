#pragma once

#include <QPushButton>

#include <functional>

namespace tavrik {

// An outlined button with a 20 px icon and a label: one contact channel of a record (call,
// e-mail, WhatsApp, web site).
class ContactAction : public QPushButton
{
    Q_OBJECT
public:
    ContactAction(char32_t icon, const QString &label, std::function<void()> onPressed,
                  QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintGlyph();

    char32_t m_icon;
};

} // namespace tavrik
