/*
 * Builds the frame of a section's form and decides what its confirming button does. The
 * constructor stacks title, error notice, body and actions in the panel, then hands the buttons
 * and the notice to WriteDialog, which gets the optional run. A press goes through confirm(),
 * which either accepts the dialog or emits confirmRequested() and leaves it open for the receiver
 * to do the work.
 */
#include "features/orders/presentation/section_dialog.h"

#include "core/design/controls/error_box.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "features/orders/presentation/section_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int dialogWidth = 440;

} // namespace

SectionDialog::SectionDialog(QWidget *parent, const QString &title, const QString &cancelLabel,
                             const QString &confirmLabel, WriteRun *run)
    : WriteDialog(parent, run)
    , m_body(new QVBoxLayout)
    , m_error(section::errorNotice(std::nullopt))
    , m_cancel(new QPushButton(cancelLabel))
    , m_confirm(new QPushButton(confirmLabel))
{
    setAccessibleName(title);
    // Equal minimum and maximum fix the width, so long texts or fields do not stretch the form.
    panel()->setMinimumWidth(dialogWidth);
    panel()->setMaximumWidth(dialogWidth);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto *heading = new TextBlock(title, TextRole::titleLarge);
    heading->setObjectName(QStringLiteral("sectionDialogTitle"));
    column->addWidget(heading);
    column->addWidget(m_error);
    m_body->setSpacing(12);
    // Added while still empty, which reserves the place between notice and buttons for the fields
    // put in later.
    column->addLayout(m_body);

    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    // Keeps either button from becoming the default just by having the focus; the default is named
    // explicitly below.
    m_cancel->setAutoDefault(false);
    m_confirm->setAutoDefault(false);
    m_cancel->setObjectName(QStringLiteral("sectionDialogCancel"));
    m_confirm->setObjectName(QStringLiteral("sectionDialogConfirm"));
    setDefaultButton(m_confirm);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);

    addClosingButton(m_cancel);
    connect(m_confirm, &QPushButton::clicked, this, &SectionDialog::confirm);
    setConfirmButton(m_confirm);
    setErrorBox(m_error);
}

void SectionDialog::showError(const std::optional<QString> &message)
{
    m_error->setText(message);
}

std::optional<QString> SectionDialog::error() const
{
    return m_error->text();
}

void SectionDialog::confirm()
{
    // A second press while the run is writing is dropped here, so one form does not ask for the
    // same request twice.
    if (!isOpen() || isWriting() || !m_confirm->isEnabled())
        return;
    if (m_closesOnConfirm)
        accept();
    else
        Q_EMIT confirmRequested();
}

} // namespace tavrik
