#pragma once

#include <QPushButton>

namespace tavrik {

class CircularProgress;

// A dialog's confirming button: while busy it keeps its width and shows a small progress ring
// (20 px, stroke 2) in place of its label.
class ProgressButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ProgressButton(const QString &label, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

private:
    QString m_label;
    bool m_busy = false;
    CircularProgress *m_ring;
};

} // namespace tavrik
