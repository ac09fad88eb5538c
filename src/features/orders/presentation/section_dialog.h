#pragma once

#include "core/design/overlays/write_dialog.h"

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class ErrorBox;

// A small form of an order section inside the window: its title, an error notice (hidden while
// there is nothing to say), the fields the section puts into body(), then "Cancel" and the
// confirming button. Esc and "Cancel" reject; Enter presses the confirming button
// (WriteDialog). The confirming button accepts at once, or, for a form that sends its own
// request in the run given, only asks for it (confirmRequested) and the form closes itself once
// the request succeeded. While that run is busy neither button, Esc nor a click beside the form
// closes it: its outcome is shown in it.
class SectionDialog : public WriteDialog
{
    Q_OBJECT
public:
    SectionDialog(QWidget *parent, const QString &title, const QString &cancelLabel,
                  const QString &confirmLabel, WriteRun *run = nullptr);

    QVBoxLayout *body() const { return m_body; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

    void setClosesOnConfirm(bool closes) { m_closesOnConfirm = closes; }
    void showError(const std::optional<QString> &message);
    std::optional<QString> error() const;

Q_SIGNALS:
    void confirmRequested();

private:
    void confirm();

    QVBoxLayout *m_body;
    ErrorBox *m_error;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
    bool m_closesOnConfirm = true;
};

} // namespace tavrik
