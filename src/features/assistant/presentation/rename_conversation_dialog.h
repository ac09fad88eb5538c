#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;

namespace tavrik {

class AppLocalizations;

// Asks for a conversation's name: the field holds the current title, all of it selected.
// "Rename" or Enter answers with the text as typed; "Cancel", Esc or a click outside with none.
class RenameConversationDialog : public ModalPanel
{
    Q_OBJECT
public:
    RenameConversationDialog(QWidget *parent, const QString &initial, const AppLocalizations &l10n);
    ~RenameConversationDialog() override;

    QLineEdit *field() const { return m_field; }

Q_SIGNALS:
    void answered(std::optional<QString> name);

private:
    void answer(std::optional<QString> name);

    QLineEdit *m_field;
    bool m_answered = false;
};

QCoro::Task<std::optional<QString>> askConversationName(QWidget *parent, QString initial,
                                                        const AppLocalizations &l10n);

} // namespace tavrik
