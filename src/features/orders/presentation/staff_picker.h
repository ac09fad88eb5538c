#pragma once

#include "core/state/async_value.h"
#include "features/team/domain/team_member.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace tavrik {

class AppLocalizations;

// The choice of an employee for an order's task, by the state of the staff list: a small
// progress indicator while it loads; a text field when it failed, whose text is the choice as
// typed; else a drop-down of the enabled members ("name (position)", standing for the e-mail)
// showing the chosen one, or a prompt while nobody is chosen.
class StaffPicker : public QWidget
{
    Q_OBJECT
public:
    StaffPicker(const AppLocalizations &l10n, const QString &label,
                const AsyncValue<QList<TeamMember>> &staff, const std::optional<QString> &current,
                QWidget *parent = nullptr);

    QComboBox *comboBox() const { return m_combo; }
    QLineEdit *lineEdit() const { return m_edit; }

Q_SIGNALS:
    void chosen(const QString &value);

private:
    QComboBox *m_combo = nullptr;
    QLineEdit *m_edit = nullptr;
};

} // namespace tavrik
