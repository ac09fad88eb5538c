#pragma once

#include "core/design/overlays/request_dialog.h"
#include "core/state/container.h"
#include "features/team/domain/team_member.h"

#include <memory>

namespace tavrik {

class AppLocalizations;

class PositionField;
class WatchScope;

// Changes a member's position. The member's current position is shown chosen when it is among
// the offered ones; otherwise no entry is shown and "Save Position" waits for a choice, so
// what is saved is always what is shown.
class ChangePositionDialog : public RequestDialog
{
    Q_OBJECT
public:
    ChangePositionDialog(Container &container, QWidget *parent, TeamMember member);

    PositionField *positionField() const { return m_position; }

protected:
    void submit() override;

private:
    void render();

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    TeamMember m_member;
    WatchScope *m_scope;
    PositionField *m_position;
    QString m_selectedPositionId;
};

} // namespace tavrik
