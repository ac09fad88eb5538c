#pragma once

#include "core/design/controls/error_box.h"
#include "core/design/overlays/scrolling_panel.h"

#include <optional>

class QPushButton;
class QScrollArea;

namespace tavrik {

class IconButton;
class BusyButton;

// A dialog that sends one request on confirmation (inviting an employee, creating a warehouse):
// a panel at most `maxWidth` wide; a title row with
// an optional leading icon and an optional close button; an error box for the last failure;
// "Cancel" and a confirming button at the end. Keys, the busy state and the end of its request
// are those of every write dialog (WriteDialog): the request runs in the dialog's run, the
// confirming button shows its progress ring meanwhile and every other button is disabled; closed
// by it, the dialog keeps the press's second click and key (PressHold). Closed, it confirms
// nothing.
class RequestDialog : public ScrollingPanel
{
    Q_OBJECT
public:
    ErrorBox *errorBox() const { return m_error; }
    BusyButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    IconButton *closeButton() const { return m_close; }

    // Confirms as the confirming button does (when it is enabled and the dialog open).
    void confirm();

protected:
    RequestDialog(QWidget *parent, int maxWidth);

    // Starts the dialog's request (startWrite); called by confirm() when nothing is running.
    virtual void submit() = 0;

    // With a close tool tip, a close button ends the row.
    QWidget *titleRow(std::optional<char32_t> icon, const QString &title,
                      const std::optional<QString> &closeToolTip);
    // The scrolling part of the panel (ScrollingPanel), named "dialogContent".
    QScrollArea *scrolling(QWidget *content);
    // The error box, created hidden where it is added.
    ErrorBox *makeErrorBox(std::optional<char32_t> icon);
    // "Cancel" (when given) and the confirming button, at the end of a row.
    QWidget *actionRow(const std::optional<QString> &cancelLabel, const QString &confirmLabel,
                       bool danger = false);

    // Whether there is something to confirm (apart from a running request).
    void setConfirmAllowed(bool allowed);
    // Closes the dialog after its request succeeded, then shows the report (when there is one)
    // at the bottom of the window.
    void closeAfterSuccess(const std::optional<QString> &report);

    void showWriting(bool writing) override;
    void updateEnabled();

private:
    ErrorBox *m_error = nullptr;
    IconButton *m_close = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_confirm = nullptr;
    bool m_confirmAllowed = true;
};

} // namespace tavrik
