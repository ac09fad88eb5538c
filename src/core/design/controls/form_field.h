#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace tavrik {

class AppIcon;
class IconButton;
class TextBlock;

// A labelled one-line text field of a form: the label above, the field with an optional
// leading icon and trailing buttons, and below it the help line or, after a failed validation,
// the message in the error colour. Validation runs only when asked for (on submission), never
// while typing; a message shown goes once the text typed since is accepted.
class FormField : public QWidget
{
    Q_OBJECT
public:
    // The message for a text that is refused; none when it is accepted.
    using Validator = std::function<std::optional<QString>(const QString &text)>;

    explicit FormField(QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);

    void setLabel(const QString &label);
    void setHint(const QString &hint);
    void setHelp(const QString &help);
    void setLeadingIcon(char32_t icon);
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    // The type of the text inside the field, in place of the theme's field type: a size in
    // logical pixels at text scale 1, a CSS weight, letter spacing in pixels.
    void setEditTextStyle(double size, int weight, double letterSpacing);

    // A round icon button at the end of the field.
    IconButton *addTrailingButton(char32_t icon, const QString &toolTip);

    // What the toggle's eye depicts: what a press does (an open eye while the text is hidden),
    // or the text's state (a crossed-out eye while it is hidden).
    enum class ToggleFace { action, state };
    // A trailing button that shows and hides the text (tool tips for both states); the text
    // starts hidden. Called again, it only renames the tool tips.
    void setPasswordToggle(const QString &showTip, const QString &hideTip,
                           ToggleFace face = ToggleFace::action);
    // The toggle's button of the moment: "show" while the text is hidden, else "hide".
    IconButton *passwordToggle() const;
    bool isTextHidden() const;
    void setTextHidden(bool hidden);

    // Runs the validator and shows its message (or clears an earlier one); true when accepted.
    bool validate();
    std::optional<QString> errorText() const { return m_error; }
    // Forgets a shown message (the field left the form).
    void clearError();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTheme();
    void showMessage();
    void placeIcons();

    struct EditText
    {
        double size;
        int weight;
        double letterSpacing;
    };

    TextBlock *m_label;
    QLineEdit *m_edit;
    TextBlock *m_message;
    QString m_help;
    std::optional<QString> m_error;
    Validator m_validator;
    std::optional<EditText> m_editText;
    AppIcon *m_leading = nullptr;
    QList<IconButton *> m_trailing;
    IconButton *m_showButton = nullptr;
    IconButton *m_hideButton = nullptr;
};

} // namespace tavrik
