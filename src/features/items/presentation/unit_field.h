#pragma once

#include "core/state/async_value.h"
#include "features/items/domain/unit_option.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;

namespace tavrik {

class AppLocalizations;
class TextBlock;

// The unit-of-measure drop-down of the create dialog, following the unit list: while it loads
// the field reads "Loading units..."; when it failed the field stays empty with "Could not load
// units of measure" under it; with units it offers their labels in the server's order, none
// chosen at first. Nothing can be chosen until the units are there.
class UnitField : public QWidget
{
    Q_OBJECT
public:
    explicit UnitField(const AppLocalizations &l10n, QWidget *parent = nullptr);

    void setUnits(const AsyncValue<QList<UnitOption>> &units);
    // The chosen unit's identifier.
    std::optional<QString> chosenUnit() const;
    // Shows "Unit of measure is required" when no unit (or a blank one) is chosen.
    bool validate();
    QComboBox *comboBox() const { return m_combo; }
    std::optional<QString> message() const;

private:
    void showMessage();

    const AppLocalizations &m_l10n;
    QComboBox *m_combo;
    TextBlock *m_message;
    bool m_failed = false;
    bool m_required = false;
    QList<UnitOption> m_units;
};

} // namespace tavrik
