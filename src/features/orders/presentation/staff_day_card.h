#pragma once

#include "core/design/overlays/date_picker_panel.h"
#include "core/json/loose_date.h"
#include "features/orders/presentation/section_card.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class StaffPicker;

// A section card whose work is given to a staff member for a day (the design, the
// installation): the form that picks both, the day picker, and the lines that name them once
// given. The form's choices and its fields stay while the card is drawn again.
class StaffDayCard : public SectionCard
{
    Q_OBJECT
public:
    bool isFormOpen() const { return m_formOpen; }
    // Opens the form with the keyboard focus on its staff picker.
    void openForm();

protected:
    // What tells one card's form from another's: its texts and the names of its controls.
    struct FormLook
    {
        QString personLabel; // the picker's label, also the message when nobody is chosen
        QString dayLabel;    // the day's caption and the picker's title
        QString dayPrompt;   // shown until a day is chosen, also the message without one
        char32_t submitIcon;
        QString submitLabel;
        const char *dayName;
        const char *pickName;
        const char *cancelName;
        const char *submitName;
        const char *pickerName;
    };

    StaffDayCard(Container &container, QWidget *parent);

    virtual FormLook formLook() const = 0;
    QWidget *focusAfterDrawing(QWidget *hadFocus) override;
    // The form's two buttons: choosing the day and sending the command.
    virtual void pickDayFromForm() = 0;
    virtual void submitFromForm() = 0;

    // Watches the texts and the clock and answers the time now; the staff list is loaded with
    // the card, so the form's picker is ready when it opens.
    QDateTime watchCommon();
    const AppLocalizations &l10n() const { return *m_l10n; }
    const DisplayFormats &formats() const { return *m_formats; }

    void setFormOpen(bool open) { m_formOpen = open; }
    QWidget *staffDayForm();
    // Opens the day picker over the card, on the form's day when one is chosen; the picked day
    // is the form's.
    void pickDay(DatePickerPanel::Range range);
    // Runs the command with the chosen staff member and day, closing the form when it
    // succeeds; a missing choice becomes the card's message instead.
    void submitForm(
        const std::function<QCoro::Task<QJsonObject>(const QString &, const QDate &)> &command);

    // The staff member and the day as icon rows, the day in the danger colour when `late`.
    void addAssigneeRows(QVBoxLayout *layout, const std::optional<QString> &person,
                         const std::optional<LooseDate> &day, bool late) const;
    // The same as plain lines, once the work is done.
    void addAssigneeLines(QVBoxLayout *layout, const std::optional<QString> &person,
                          const std::optional<LooseDate> &day) const;

private:
    // The form's person field as drawn now; none while the staff are read first or the form is
    // closed.
    QWidget *personField() const;

    bool m_formOpen = false;
    std::optional<QString> m_person;
    std::optional<QDate> m_day;
    bool m_personFocusPending = false; // the form opened while the staff were loading
    QPointer<QWidget> m_form;          // as drawn last
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
};

} // namespace tavrik
