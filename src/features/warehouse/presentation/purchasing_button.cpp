/*
 * Connects a click to the subclass's open() and lets a write run, when there is one, disable the
 * button while busy. present() shows the dialog without blocking the caller.
 */
#include "features/warehouse/presentation/purchasing_button.h"

#include "core/design/overlays/write_run.h"
#include "core/design/theme/design_properties.h"
#include "features/warehouse/presentation/purchasing_dialog.h"

namespace tavrik {

PurchasingButton::PurchasingButton(const QIcon &icon, const QString &label, const QString &name,
                                   const QString &variant, WriteRun *run, QWidget *parent)
    : QPushButton(icon, label, parent)
    , m_run(run)
{
    setObjectName(name);
    setProperty(design::buttonVariant, variant);
    setAutoDefault(false);
    // open() is pure virtual here; it is called only at a click, once the subclass is fully
    // constructed.
    connect(this, &QPushButton::clicked, this, [this] { open(); });
    if (m_run)
        m_run->bind(this, [this](bool busy) { setEnabled(!busy); });
}

WriteRun *PurchasingButton::run() const
{
    return m_run;
}

void PurchasingButton::present(PurchasingDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace tavrik
