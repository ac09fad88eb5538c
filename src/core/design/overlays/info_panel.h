#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QStringList>

class QPushButton;

namespace tavrik {

// A dialog that only tells something: a title, a message, optional lines below it (a list of
// items, say) and one button that closes it. closed() is emitted exactly once, also when the
// dialog is destroyed while open.
class InfoPanel : public ModalPanel
{
    Q_OBJECT
public:
    InfoPanel(QWidget *parent, const QString &title, const QString &message,
              const QStringList &lines, const QString &closeLabel);
    ~InfoPanel() override;

    QPushButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closed();

private:
    void finish();

    QPushButton *m_close;
    bool m_finished = false;
};

} // namespace tavrik
