/*
 * Builds a question with two buttons on top of ModalPanel and turns the way it ends into one
 * boolean. The buttons call accept() or reject(), the base class reports the result through
 * finished, and answer() passes it on as answered. The destructor goes through the same function,
 * so a panel destroyed while open reports false.
 */
#include "core/design/overlays/confirm_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

ConfirmPanel::ConfirmPanel(QWidget *parent, const QString &title, const QString &message,
                           const QString &cancelLabel, const QString &confirmLabel)
    : ModalPanel(parent)
    , m_cancel(new QPushButton(cancelLabel))
    , m_confirm(new QPushButton(confirmLabel))
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    // Zero, because the gaps differ: 16 under the heading, 24 above the buttons.
    column->setSpacing(0);
    auto *heading = new TextBlock(title, TextRole::headlineSmall);
    column->addWidget(heading);
    column->addSpacing(16);
    auto *body = new TextBlock(message, TextRole::bodyMedium);
    body->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(body);
    column->addSpacing(24);

    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_confirm->setProperty(design::buttonVariant, QStringLiteral("danger"));
    // Enter must not confirm a destructive step by accident: the safe answer is the default.
    setDefaultButton(m_cancel);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);

    connect(m_cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    connect(m_confirm, &QPushButton::clicked, this, &ModalPanel::accept);
    // Esc and a click on the scrim go through reject() too, so they arrive here as false.
    connect(this, &ModalPanel::finished, this,
            [this](int result) { answer(result == ModalPanel::Accepted); });
}

ConfirmPanel::~ConfirmPanel()
{
    answer(false);
}

void ConfirmPanel::answer(bool confirmed)
{
    if (m_answered)
        return;
    // Set before the signal, so a slot that deletes the panel does not draw a second answer from
    // the destructor.
    m_answered = true;
    Q_EMIT answered(confirmed);
}

} // namespace tavrik
