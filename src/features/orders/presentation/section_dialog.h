#pragma once

#include "core/design/overlays/modal_panel.h"

class QPushButton;
class QVBoxLayout;

namespace tavrik {

// A small form of an order section inside the window: its title, the fields the section puts
// into body(), then "Cancel" and the confirming button. Esc and "Cancel" reject; Enter in a
// one-line field confirms.
class SectionDialog : public ModalPanel
{
    Q_OBJECT
public:
    SectionDialog(QWidget *parent, const QString &title, const QString &cancelLabel,
                  const QString &confirmLabel);

    QVBoxLayout *body() const { return m_body; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QVBoxLayout *m_body;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace tavrik
