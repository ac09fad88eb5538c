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

class AppBusyIndicator;
class AppLocalizations;
class FormField;
class TextBlock;

// The choice of an employee for an order's task, by the state of the staff list: a small
// progress indicator while it is read first; a text field when it failed, whose text is the
// choice as typed; else a drop-down of the enabled members ("name (position)", standing for the
// e-mail) showing the chosen one, or a prompt while nobody is chosen. Shown again for each
// state, it keeps its field the same object while the list is read again, so the keyboard focus
// stays on it; a field left for the other kind is hidden, not deleted.
class StaffPicker : public QWidget
{
    Q_OBJECT
public:
    explicit StaffPicker(QWidget *parent = nullptr);

    // Shows the list in its state, with `current` chosen.
    void setStaff(const AppLocalizations &l10n, const QString &label,
                  const AsyncValue<QList<TeamMember>> &staff,
                  const std::optional<QString> &current);

    QComboBox *comboBox() const { return m_combo; }
    QLineEdit *lineEdit() const { return m_edit; }
    // The field shown: the drop-down or the text; none while the list is read first.
    QWidget *field() const;

Q_SIGNALS:
    void chosen(const QString &value);

private:
    enum class Shown { loading, text, choice };

    void showText(const QString &label, const std::optional<QString> &current);
    void showChoice(const AppLocalizations &l10n, const QString &label,
                    const QList<TeamMember> &members, const std::optional<QString> &current);
    void reveal(Shown shown);

    Shown m_shown = Shown::loading;
    AppBusyIndicator *m_loading;
    FormField *m_text = nullptr;
    QLineEdit *m_edit = nullptr;
    TextBlock *m_caption = nullptr;
    QComboBox *m_combo = nullptr;
};

} // namespace tavrik
