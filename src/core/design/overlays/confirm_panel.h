#pragma once

#include "core/design/overlays/modal_panel.h"

class QPushButton;

namespace tavrik {

// The confirmation dialog itself; answered() is emitted exactly once, also when the dialog is
// destroyed without an answer. Answered with Enter or Space, it keeps those keys pressed again
// within the double-click interval, as every dialog does, wherever the answer moved the focus.
class ConfirmPanel : public ModalPanel
{
    Q_OBJECT
public:
    ConfirmPanel(QWidget *parent, const QString &title, const QString &message,
                 const QString &cancelLabel, const QString &confirmLabel);
    ~ConfirmPanel() override;

    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void answered(bool confirmed);

private:
    void answer(bool confirmed);

    QPushButton *m_cancel;
    QPushButton *m_confirm;
    bool m_answered = false;
};

} // namespace tavrik
