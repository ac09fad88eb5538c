#pragma once

#include "core/design/overlays/scrolling_panel.h"

#include <QPointer>

#include <exception>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class ErrorBox;
class SavingButton;

// What the two dialogs of the items screen share: a panel at most `maxWidth` wide whose content
// scrolls when the window is low, an error box for the last failure, and the confirming button
// that shows its progress ring while the request runs. Enter confirms. Close and Cancel stay
// usable while a request runs: closing then abandons only the dialog, the request completes.
class ItemsDialog : public ScrollingPanel
{
    Q_OBJECT
public:
    bool isSaving() const { return m_saving; }
    ErrorBox *errorBox() const { return m_error; }
    SavingButton *confirmButton() const { return m_confirm; }

    // Confirms as the confirming button does, unless a request is running.
    void confirm();

protected:
    ItemsDialog(QWidget *parent, int maxWidth);

    // Validates the form and, when it passes, starts the request.
    virtual void submit() = 0;

    ErrorBox *makeErrorBox(std::optional<char32_t> icon);
    SavingButton *makeConfirmButton(const QString &label, std::optional<char32_t> icon);

    void setSaving(bool saving);
    // Shows the failure's text in the error box; the form keeps what was typed.
    void showFailure(std::exception_ptr failure);
    // Closes the dialog, then reports the success at the bottom of the window.
    void closeWithReport(const QString &report);

    void keyPressEvent(QKeyEvent *event) override;

private:
    ErrorBox *m_error = nullptr;
    SavingButton *m_confirm = nullptr;
    bool m_saving = false;
};

} // namespace tavrik
