/*
 * Builds one key's row of label, state chip and delete button above the input for a new value. The
 * constructor lays out all but the chip and ends by calling setConfigured, which puts the first
 * chip in; later calls replace it and show or hide the delete button. Typed text stays in the
 * input for the owner to read with typed and empty with clear; nothing here sends it.
 */
#include "features/integration_settings/presentation/secret_input_field.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

SecretInputField::SecretInputField(const AppLocalizations &l10n, const QString &key,
                                   const QString &label, const QString &hint,
                                   std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
    , m_l10n(l10n)
    , m_header(new QWidget)
    , m_delete(new IconButton(glyph::deleteLegacy, l10n.integrationDelete(), 14))
    , m_input(new FormField)
{
    setObjectName(QStringLiteral("secretField:") + key);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *title = new TextBlock(label, TextRole::bodyMedium);
    title->setWeight(600);
    row->addWidget(title, 1, Qt::AlignVCenter);
    m_delete->setObjectName(QStringLiteral("secretDelete"));
    m_delete->setIconColor(TextColor::error);
    // onDelete must hold a callable: an empty std::function throws when called. The click changes
    // nothing in the field itself; the chip and button follow only once the owner calls
    // setConfigured.
    connect(m_delete, &IconButton::clicked, this, [onDelete] { onDelete(); });
    row->addWidget(m_delete);
    column->addWidget(m_header);

    m_input->setObjectName(QStringLiteral("secretInput"));
    m_input->setHint(hint);
    m_input->setLeadingIcon(glyph::lock);
    m_input->edit()->setAccessibleName(label);
    // A key is not kept by the system's input helpers either.
    m_input->edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                         Qt::ImhNoAutoUppercase);
    // The eye shows the key's state: crossed out while it is hidden.
    m_input->setPasswordToggle(l10n.integrationShowKey(), l10n.integrationHideKey(),
                               FormField::ToggleFace::state);
    column->addWidget(m_input);
    setConfigured(false);
}

// Builds a new chip on each call, even for an unchanged state, so a pointer taken earlier from
// chip() is dead afterwards.
void SecretInputField::setConfigured(bool configured)
{
    m_configured = configured;
    // The cast holds because the constructor gives m_header a QHBoxLayout.
    auto *row = static_cast<QHBoxLayout *>(m_header->layout());
    if (m_chip) {
        row->removeWidget(m_chip);
        delete m_chip;
    }
    m_chip = configured ? new StatusChip(m_l10n.integrationConfigured(), StatusIntent::success)
                        : new StatusChip(m_l10n.integrationNotConfigured(), StatusIntent::neutral);
    m_chip->setObjectName(QStringLiteral("secretChip"));
    // Index 1 lies between the title at 0 and the delete button. It stays right on later calls
    // because the old chip has left the row first.
    row->insertWidget(1, m_chip);
    m_delete->setVisible(configured);
}

QString SecretInputField::typed() const
{
    return m_input->text();
}

void SecretInputField::clear()
{
    // setText, unlike an edit, leaves no undo step that could bring the key back.
    m_input->setText(QString());
}

} // namespace tavrik
