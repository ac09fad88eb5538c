/*
 * Shows a staff list as a busy indicator, a text field or a drop-down, depending on how far its
 * reading has come. setStaff() chooses between them; showText() and showChoice() create their
 * controls on first use, bring them up to date and finish in reveal(), which hides the rest. Both
 * fields report the user's input through the one signal chosen, as typed text or as a member's
 * e-mail, and the current choice comes back in with the next setStaff().
 */
#include "features/orders/presentation/staff_picker.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "l10n/app_localizations.h"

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

StaffPicker::StaffPicker(QWidget *parent)
    : QWidget(parent)
    , m_loading(new AppBusyIndicator(20))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_loading, 0, Qt::AlignCenter);
}

void StaffPicker::setStaff(const AppLocalizations &l10n, const QString &label,
                           const AsyncValue<QList<TeamMember>> &staff,
                           const std::optional<QString> &current)
{
    // An error counts only when no reading is under way. During a retry an older list, if there is
    // one, is shown as the drop-down instead.
    if (staff.hasError() && !staff.isLoading())
        showText(label, current);
    else if (const QList<TeamMember> *members = staff.valueOrNull())
        showChoice(l10n, label, *members, current);
    // Read again without a value: the field shown stays until the reading lands.
}

QWidget *StaffPicker::field() const
{
    // Goes by m_shown and not by the pointers, since a hidden field still exists.
    switch (m_shown) {
    case Shown::text:
        return m_edit;
    case Shown::choice:
        return m_combo;
    case Shown::loading:
        break;
    }
    return nullptr;
}

void StaffPicker::showText(const QString &label, const std::optional<QString> &current)
{
    if (!m_text) {
        m_text = new FormField;
        m_edit = m_text->edit();
        m_edit->setObjectName(QStringLiteral("staffPickerText"));
        // textEdited reports typing but not setText(), so the text put in below does not come back
        // as a choice.
        connect(m_edit, &QLineEdit::textEdited, this, &StaffPicker::chosen);
        layout()->addWidget(m_text);
    }
    m_text->setLabel(label);
    // Set only when it differs: the text as typed keeps its cursor.
    if (const QString text = current.value_or(QString()); m_text->text() != text)
        m_text->setText(text);
    reveal(Shown::text);
}

void StaffPicker::showChoice(const AppLocalizations &l10n, const QString &label,
                             const QList<TeamMember> &members,
                             const std::optional<QString> &current)
{
    if (!m_combo) {
        m_caption = new TextBlock(label, TextRole::labelLarge);
        m_caption->setColorRole(TextColor::onSurfaceVariant);
        layout()->addWidget(m_caption);
        m_combo = new QComboBox;
        m_combo->setObjectName(QStringLiteral("staffPickerChoice"));
        // activated follows a user's pick only, so refilling the items and setting the index below
        // emit nothing.
        connect(m_combo, &QComboBox::activated, this,
                [this](int index) { Q_EMIT chosen(m_combo->itemData(index).toString()); });
        layout()->addWidget(m_combo);
    }
    m_caption->setText(label);
    m_combo->setAccessibleName(label);
    // The items again only when the list changed: the drop-down may be open.
    QStringList texts;
    QStringList emails;
    for (const TeamMember &member : enabledOf(members)) {
        texts.append(member.displayName + QStringLiteral(" (") +
                     member.position.localizedName(l10n) + QLatin1Char(')'));
        emails.append(member.email);
    }
    // The counts are compared first, which keeps the loop's index inside both lists. The texts
    // contain the localized position, so a change of language refills the items too.
    bool same = m_combo->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = m_combo->itemText(i) == texts[i] && m_combo->itemData(i).toString() == emails[i];
    if (!same) {
        m_combo->clear();
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_combo->addItem(texts[i], emails[i]);
    }
    // Nobody is chosen for the user: the drop-down shows the prompt until a member is picked.
    m_combo->setPlaceholderText(l10n.orderSectionChoosePerson());
    // Set at each call, because a refill loses the index. findData() answers -1 for somebody who
    // is not among the enabled members, which shows the prompt just as no choice does; the third
    // of three members gives 2.
    m_combo->setCurrentIndex(current ? m_combo->findData(*current) : -1);
    reveal(Shown::choice);
}

void StaffPicker::reveal(Shown shown)
{
    m_shown = shown;
    m_loading->setVisible(shown == Shown::loading);
    if (m_text)
        m_text->setVisible(shown == Shown::text);
    // The caption and the drop-down are created together, so one test covers both.
    if (m_caption) {
        m_caption->setVisible(shown == Shown::choice);
        m_combo->setVisible(shown == Shown::choice);
    }
}

} // namespace tavrik
