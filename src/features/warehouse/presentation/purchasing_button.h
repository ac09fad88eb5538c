#pragma once

#include <QPointer>
#include <QPushButton>

namespace tavrik {

class PurchasingDialog;
class WriteRun;

// A button that opens its purchasing dialog over the window. Given a write run, the dialog
// submits in it and the button is disabled while the run is busy.
class PurchasingButton : public QPushButton
{
    Q_OBJECT
public:
    virtual PurchasingDialog *open() = 0;

protected:
    PurchasingButton(const QIcon &icon, const QString &label, const QString &name,
                     const QString &variant, WriteRun *run, QWidget *parent);

    WriteRun *run() const;
    // Opens the dialog made for a press; it is deleted once closed.
    void present(PurchasingDialog *dialog);

private:
    QPointer<WriteRun> m_run;
};

} // namespace tavrik
