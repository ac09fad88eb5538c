#pragma once

#include "core/design/controls/error_box.h"
#include "core/design/overlays/scrolling_panel.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <optional>

class QAbstractButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class IconButton;
class BusyButton;
class WriteRun;

// A dialog that sends one request on confirmation (inviting an employee, creating a warehouse):
// a panel at most `maxWidth` wide; a title row with
// an optional leading icon and an optional close button; an error box for the last failure;
// "Cancel" and a confirming button at the end. Enter confirms. While a request runs every
// button and the close button are disabled, the confirming one shows its progress ring, and
// neither Esc nor a click beside the dialog closes it. The confirming button keeps its presses
// (PressGuard) and Enter in a field counts as its press, so a double click, a triple click or
// Enter pressed twice sends once, however fast the answer; closed by it, the dialog keeps the
// press's second click and key (PressHold). Closed, it confirms nothing.
class RequestDialog : public ScrollingPanel
{
    Q_OBJECT
public:
    bool isSubmitting() const { return m_submitting; }
    ErrorBox *errorBox() const { return m_error; }
    BusyButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    IconButton *closeButton() const { return m_close; }

    // Confirms as the confirming button does (when it is enabled and the dialog open).
    void confirm();

public Q_SLOTS:
    void reject() override;

protected:
    RequestDialog(QWidget *parent, int maxWidth);

    // Runs the dialog's request; called by confirm() when nothing is running.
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

    // From the press until the answer.
    void setSubmitting(bool submitting);
    // The dialog's request runs in this run instead: the run's busy state is the dialog's
    // submitting state, and only the run's end lets the user try again (a failure shown while it
    // runs does not).
    void followRun(WriteRun *run);
    // Whether there is something to confirm (apart from a running request).
    void setConfirmAllowed(bool allowed);
    // Shows the failure in the error box and lets the user try again (following a run, once the
    // run has ended); a write that may have been carried out closes the dialog instead
    // (closeAfterUnconfirmedWrite), so call it once what the write may have changed was read again.
    void showFailure(std::exception_ptr failure);
    // Closes the dialog after its request succeeded, then shows the report (when there is one)
    // at the bottom of the window.
    void closeAfterSuccess(const std::optional<QString> &report);

    void keyPressEvent(QKeyEvent *event) override;
    void updateEnabled();

private:
    void showSubmitting(bool submitting);

    bool m_submitting = false; // what the dialog shows: from the press until the answer
    QPointer<WriteRun> m_run;
    ErrorBox *m_error = nullptr;
    IconButton *m_close = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_confirm = nullptr;
    bool m_confirmAllowed = true;
};

} // namespace tavrik
