#include "features/orders/presentation/staff_picker.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QList<TeamMember> enabledOf(const QList<TeamMember> &members)
{
    QList<TeamMember> enabled;
    for (const TeamMember &member : members)
        if (member.enabled)
            enabled.append(member);
    return enabled;
}

} // namespace

StaffPicker::StaffPicker(const AppLocalizations &l10n, const QString &label,
                         const AsyncValue<QList<TeamMember>> &staff,
                         const std::optional<QString> &current, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QList<TeamMember> *members = staff.valueOrNull();
    if (staff.hasError() && !staff.isLoading()) {
        auto *field = new FormField;
        field->setLabel(label);
        field->setText(current.value_or(QString()));
        m_edit = field->edit();
        m_edit->setObjectName(QStringLiteral("staffPickerText"));
        connect(m_edit, &QLineEdit::textEdited, this, &StaffPicker::chosen);
        layout->addWidget(field);
        return;
    }
    if (!members) {
        layout->addWidget(new AppBusyIndicator(20), 0, Qt::AlignCenter);
        return;
    }
    auto *caption = new TextBlock(label, TextRole::labelLarge);
    caption->setColorRole(TextColor::onSurfaceVariant);
    layout->addWidget(caption);
    m_combo = new QComboBox;
    m_combo->setObjectName(QStringLiteral("staffPickerChoice"));
    m_combo->setAccessibleName(label);
    for (const TeamMember &member : enabledOf(*members))
        m_combo->addItem(member.displayName + QStringLiteral(" (") +
                             member.position.localizedName(l10n) + QLatin1Char(')'),
                         member.email);
    // Nobody is chosen for the user: the drop-down shows the prompt until a member is picked.
    m_combo->setPlaceholderText(l10n.orderSectionChoosePerson());
    m_combo->setCurrentIndex(current ? m_combo->findData(*current) : -1);
    connect(m_combo, &QComboBox::activated, this,
            [this](int index) { Q_EMIT chosen(m_combo->itemData(index).toString()); });
    layout->addWidget(m_combo);
}

} // namespace tavrik
