#pragma once

#include <QWidget>

#include <optional>

namespace tavrik {

class TextBlock;

// A failure shown inside a form: the text in 12 px type in a box with 8 px rounded corners in
// the error-container colour; hidden while there is no text.
class ErrorBox : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorBox(QWidget *parent = nullptr);

    void setText(const std::optional<QString> &text);
    std::optional<QString> text() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followTheme();

    TextBlock *m_text;
    std::optional<QString> m_shown;
};

} // namespace tavrik
