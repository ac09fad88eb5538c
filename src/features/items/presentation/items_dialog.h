#pragma once

#include "core/design/overlays/scrolling_panel.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class Container;
class ErrorBox;
class BusyButton;

// What the two dialogs of the items screen share: a panel at most `maxWidth` wide whose content
// scrolls when the window is low, an error box for the last failure, and the confirming button
// that shows its progress ring while the request runs. Keys and the busy state are those of every
// write dialog (WriteDialog). The request runs in the write run given (its own when none is),
// until the list has been read again; Close and Cancel stay usable meanwhile: closing abandons
// only the dialog, and the outcome is then reported in the window's message bar.
class ItemsDialog : public ScrollingPanel
{
    Q_OBJECT
public:
    bool isSaving() const { return isWriting(); }
    ErrorBox *errorBox() const { return m_error; }
    BusyButton *confirmButton() const { return m_confirm; }

    // Confirms as the confirming button does, unless a request is running.
    void confirm();

protected:
    ItemsDialog(QWidget *parent, int maxWidth, WriteRun *run);

    // Validates the form and, when it passes, starts the request through send().
    virtual void submit() = 0;

    ErrorBox *makeErrorBox(std::optional<char32_t> icon);
    BusyButton *makeConfirmButton(const QString &label, std::optional<char32_t> icon);

    // Runs the request in the run; then, whatever its outcome, has the list read again and waits
    // for it. A success closes the dialog (when still open) and reports `report`; a failure is
    // shown in the error box, or in the window's message bar once the dialog has gone.
    void send(Container &container, std::function<QCoro::Task<>()> request, QString report);

private:
    ErrorBox *m_error = nullptr;
    BusyButton *m_confirm = nullptr;
};

} // namespace tavrik
