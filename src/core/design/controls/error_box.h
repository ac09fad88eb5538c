#pragma once

#include <QWidget>

#include <optional>

namespace tavrik {

class AppIcon;
class TextBlock;

// A failure shown inside a form: the text in 12 px type in a box with 8 px rounded corners in
// the error-container colour, optionally after an icon; hidden while there is no text.
class ErrorBox : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorBox(QWidget *parent = nullptr);

    void setText(const std::optional<QString> &text);
    std::optional<QString> text() const { return m_shown; }
    // An icon of the icon font before the text, in the text's colour.
    void setIcon(char32_t icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followTheme();

    AppIcon *m_icon = nullptr;
    TextBlock *m_text;
    std::optional<QString> m_shown;
};

} // namespace tavrik
