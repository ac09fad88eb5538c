/*
 * Keeps a combo box in step with the state of the unit list and shows at most one message under
 * it. setUnits() refills the box and tries to keep the current choice, while validate() records
 * whether a choice is missing. Both end in showMessage(), which draws whatever message() derives
 * from the two flags, so a change to either flag must be followed by it.
 */
#include "features/items/presentation/unit_field.h"

#include "core/design/controls/text_block.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace tavrik {

UnitField::UnitField(const AppLocalizations &l10n, QWidget *parent)
    : QWidget(parent)
    , m_l10n(l10n)
    , m_combo(new QComboBox)
    , m_message(new TextBlock({}, TextRole::bodySmall))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *label = new TextBlock(l10n.itemsUnit(), TextRole::labelMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    layout->addWidget(label);
    m_combo->setObjectName(QStringLiteral("itemsUnitField"));
    m_combo->setAccessibleName(l10n.itemsUnit());
    layout->addWidget(m_combo);
    m_message->setColorRole(TextColor::error);
    m_message->hide();
    layout->addWidget(m_message);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] {
        // Choosing a unit removes the "required" message at once, without waiting for the next
        // validate().
        if (m_required && chosenUnit()) {
            m_required = false;
            showMessage();
        }
    });
    setUnits(AsyncValue<QList<UnitOption>>::loading());
}

void UnitField::setUnits(const AsyncValue<QList<UnitOption>> &units)
{
    const QList<UnitOption> *list = units.valueOrNull();
    const bool failed = !list && units.hasError() && !units.isLoading();
    // The enabled test matters for an empty list: m_units starts empty too, so without it a loaded
    // empty list would look unchanged and the box would go on saying that units are loading.
    if (list && *list == m_units && m_combo->isEnabled())
        return;
    // Read before clear() below, which discards the selection.
    const std::optional<QString> chosen = chosenUnit();
    m_failed = failed;
    // Refilling changes the current index along the way. With signals on, a passing selection
    // could count as a choice and drop the "required" message.
    m_combo->blockSignals(true);
    m_combo->clear();
    if (list) {
        m_units = *list;
        for (const UnitOption &option : m_units)
            m_combo->addItem(option.label, option.unit);
        m_combo->setPlaceholderText(m_l10n.itemsSelectUnit());
        // With "kg" chosen and a new list of "pcs" and "kg", findData() gives 1 and the choice
        // survives. If "kg" is gone it gives -1, which leaves nothing selected.
        m_combo->setCurrentIndex(chosen ? m_combo->findData(*chosen) : -1);
        m_combo->setEnabled(true);
    } else {
        // Without a list the choice is dropped as well, and it does not come back when units
        // arrive later.
        m_units.clear();
        m_combo->setPlaceholderText(failed ? QString() : m_l10n.itemsLoadingUnits());
        m_combo->setCurrentIndex(-1);
        m_combo->setEnabled(false);
    }
    m_combo->blockSignals(false);
    showMessage();
}

std::optional<QString> UnitField::chosenUnit() const
{
    if (m_combo->currentIndex() < 0)
        return std::nullopt;
    const QString unit = m_combo->currentData().toString().trimmed();
    return unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
}

bool UnitField::validate()
{
    m_required = !chosenUnit().has_value();
    showMessage();
    return !m_required;
}

std::optional<QString> UnitField::message() const
{
    // A missing choice takes precedence over a failed load, so after a refused validate() the
    // "required" text replaces the load failure.
    if (m_required)
        return m_l10n.itemsUnitRequired();
    if (m_failed)
        return m_l10n.itemsUnitsFailed();
    return std::nullopt;
}

void UnitField::showMessage()
{
    const std::optional<QString> text = message();
    m_message->setText(text.value_or(QString()));
    m_message->setVisible(text.has_value());
}

} // namespace tavrik
