/*
 * Shows a modal prompt with one text field and turns its outcome into a value that a coroutine can
 * wait for. The buttons only accept or reject the panel; the panel's finished signal is then
 * translated into one answered signal, carrying the text or nothing. The destructor answers too,
 * so whoever waits in askConversationName is released however the dialog ends. A flag keeps the
 * second of these routes silent.
 */
#include "features/assistant/presentation/rename_conversation_dialog.h"

#include "core/async/next_signal.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

RenameConversationDialog::RenameConversationDialog(QWidget *parent, const QString &initial,
                                                   const AppLocalizations &l10n)
    : ModalPanel(parent)
    , m_field(new QLineEdit(initial))
{
    setAccessibleName(l10n.navConversationName());
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(l10n.navConversationName(), TextRole::headlineSmall));
    column->addSpacing(16);
    m_field->selectAll();
    column->addWidget(m_field);
    column->addSpacing(24);

    auto *cancel = new QPushButton(l10n.navCancel());
    cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    auto *rename = new QPushButton(l10n.navRename());
    setDefaultButton(rename);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(rename);
    column->addLayout(actions);

    connect(cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    connect(rename, &QPushButton::clicked, this, &ModalPanel::accept);
    // Enter in the field reaches the dialog, which presses the default button: "Rename".
    connect(this, &ModalPanel::finished, this, [this](int result) {
        // An accepted empty field still yields a present, empty string, which callers can tell
        // apart from a cancelled prompt.
        answer(result == ModalPanel::Accepted ? std::optional(m_field->text()) : std::nullopt);
    });
}

RenameConversationDialog::~RenameConversationDialog()
{
    // Covers a dialog destroyed without finishing, for instance along with its parent. After a
    // normal finish this call does nothing.
    answer(std::nullopt);
}

void RenameConversationDialog::answer(std::optional<QString> name)
{
    if (m_answered)
        return;
    // Set before the signal goes out, so a slot that leads back here cannot cause a second answer.
    m_answered = true;
    Q_EMIT answered(std::move(name));
}

QCoro::Task<std::optional<QString>> askConversationName(QWidget *parent, QString initial,
                                                        const AppLocalizations &l10n)
{
    // The texts are read only here, before the coroutine first waits, so the reference need not
    // outlive the wait.
    auto *dialog = new RenameConversationDialog(parent, initial, l10n);
    // The dialog frees itself once closed, so the pointer must not be used after the wait below.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->field()->setFocus();
    dialog->open();
    NextSignal answer(dialog, &RenameConversationDialog::answered);
    co_return co_await answer;
}

} // namespace tavrik
