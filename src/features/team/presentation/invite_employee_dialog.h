#pragma once

#include "core/design/overlays/request_dialog.h"
#include "core/state/container.h"

#include <memory>

namespace tavrik {

class AppLocalizations;

class FormField;
class PositionField;
class WatchScope;

// Invites an employee: the e-mail (required, with "@"), an optional name and a position among
// those the server offers. On success it closes and opens the invitation's result.
class InviteEmployeeDialog : public RequestDialog
{
    Q_OBJECT
public:
    InviteEmployeeDialog(Container &container, QWidget *parent);

    FormField *emailField() const { return m_email; }
    FormField *nameField() const { return m_name; }
    PositionField *positionField() const { return m_position; }

protected:
    void submit() override;

private:
    void render();

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    WatchScope *m_scope;
    FormField *m_email;
    FormField *m_name;
    PositionField *m_position;
    std::optional<QString> m_selectedPositionId;
};

} // namespace tavrik
