#pragma once

#include "core/state/async_value.h"
#include "features/team/domain/position_option.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QStackedWidget;

namespace tavrik {

class AppLocalizations;
class TextBlock;

// The choice of a position among those the server offers: "Loading positions..." while they
// load, "Could not load positions list" when they failed, else a drop-down of the options in
// the server's order, named as the application names them, with the chosen option's
// description below it when asked for.
class PositionField : public QWidget
{
    Q_OBJECT
public:
    PositionField(const AppLocalizations &l10n, bool describe, QWidget *parent = nullptr);

    // Shows a state of the offered positions; `preferred` is the id to show chosen when an
    // option has it. Otherwise the first option is shown, or, with `noEntryUnlessPreferred`,
    // no entry (the label as placeholder) until the user picks one.
    void setOptions(const AsyncValue<QList<PositionOption>> &options,
                    const std::optional<QString> &preferred, bool noEntryUnlessPreferred);

    QComboBox *comboBox() const { return m_combo; }
    // The id of the option shown now; none while loading, after a failure or with no entry.
    std::optional<QString> shownId() const;
    // False, with "Position" below the drop-down, when no option is shown.
    bool validate();
    void setChoiceEnabled(bool enabled);

Q_SIGNALS:
    void chosen(const QString &id);

private:
    void describeShown();

    const AppLocalizations &m_l10n;
    bool m_describe;
    QList<PositionOption> m_options;
    QStackedWidget *m_states;
    TextBlock *m_loading;
    QWidget *m_failure;
    QComboBox *m_combo;
    TextBlock *m_description;
    TextBlock *m_message;
    bool m_filling = false;
};

} // namespace tavrik
