/*
 * Draws and drives the form with which a section card gives its work to a person for a day. The
 * two choices live in m_person and m_day on the card, so the form's frame can be built anew at
 * each drawing without losing them. The fields write into those members, and submitForm() checks
 * them and hands copies to the command. watchCommon() has to run before texts or dates are drawn,
 * since it fills m_l10n and m_formats. A derived card supplies the labels and control names
 * through formLook() and decides what the form's two buttons do.
 */
#include "features/orders/presentation/staff_day_card.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/widget_tree.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/time/clock_provider.h"
#include "features/orders/domain/order_task.h"
#include "features/orders/presentation/section_parts.h"
#include "features/orders/presentation/staff_picker.h"
#include "features/team/application/team_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tavrik {

namespace {

// The name the form's staff picker is kept by.
const QString staffPickerName = QStringLiteral("staffPicker");

QString labelled(const QString &label, const QString &value)
{
    return label + QStringLiteral(": ") + value;
}

} // namespace

StaffDayCard::StaffDayCard(Container &container, QWidget *parent)
    : SectionCard(container, parent)
{
}

void StaffDayCard::openForm()
{
    m_formOpen = true;
    // The controls are looked up by name below, so the form has to be drawn before the focus is
    // placed.
    redraw();
    // The focus goes to the first field that still needs a choice: the person, then the day.
    QWidget *person = personField();
    QWidget *first = nullptr;
    // A person made of blanks counts as none, the same test as in submitForm().
    if (!m_person || m_person->trimmed().isEmpty()) {
        first = person;
        // The staff still loading: the person's field takes the focus once it is drawn.
        m_personFocusPending = !first;
    }
    // With the staff still loading, the day's button stands in for the person's field. If a day is
    // chosen as well, nothing takes the focus here and m_personFocusPending alone brings it to the
    // person's field later.
    if (!first && !m_day)
        first = drawnControl(QString::fromLatin1(formLook().pickName));
    if (!first)
        first = person;
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    // The form takes the button's place and reaches below it: the page scrolls just far enough
    // to show it whole.
    revealInScroll(m_form);
}

QDateTime StaffDayCard::watchCommon()
{
    m_l10n = scope().watch(appLocalizationsProvider);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const QDateTime now = scope().watch(clockProvider)();
    // The value is not needed here: staffDayForm() reads the same provider without watching it, so
    // this watch is what draws the card again when the list changes.
    scope().watch(teamMembersProvider);
    return now;
}

QWidget *StaffDayCard::personField() const
{
    // qobject_cast passes a null through, so a form that is not drawn and a picker without a field
    // both end in null.
    auto *picker = qobject_cast<StaffPicker *>(drawnControl(staffPickerName));
    return picker ? picker->field() : nullptr;
}

QWidget *StaffDayCard::focusAfterDrawing(QWidget *hadFocus)
{
    QWidget *field = personField();
    // Leaving here keeps m_personFocusPending set, so the wait lasts through drawings made while
    // the staff still load. Once a field exists, the exchange below clears the flag whether or not
    // the focus moves: the field gets one chance, and a later drawing cannot pull the user back.
    if (!field)
        return hadFocus;
    // The person's field drawn only now takes the focus from the day's button that stood in
    // while the staff loaded, never from a control the user went to meanwhile.
    if (std::exchange(m_personFocusPending, false) &&
        (hadFocus ? hadFocus == drawnControl(QString::fromLatin1(formLook().pickName))
                  : !QApplication::focusWidget()))
        return field;
    // The list read again came as the other kind of field (failed, or back): it takes the focus
    // the one it replaced had.
    if (hadFocus && hadFocus != field && isWithin(hadFocus, drawnControl(staffPickerName)))
        return field;
    return hadFocus;
}

QWidget *StaffDayCard::staffDayForm()
{
    const FormLook look = formLook();
    const AppLocalizations &texts = *m_l10n;
    QWidget *form = section::column(12);
    form->setObjectName(QStringLiteral("staffDayForm"));
    // Held by a QPointer, so it turns null when this form is deleted and openForm() cannot be left
    // with a dangling pointer.
    m_form = form;
    auto *layout = static_cast<QVBoxLayout *>(form->layout());
    auto *picker = static_cast<StaffPicker *>(kept(staffPickerName, [this] {
        auto *made = new StaffPicker;
        // Connected where the picker is made, not at each drawing, or one choice would be reported
        // several times. The value is only stored, as the picker already shows it.
        connect(made, &StaffPicker::chosen, this,
                [this](const QString &value) { m_person = value; });
        return made;
    }));
    picker->setStaff(texts, look.personLabel, container().read(teamMembersProvider), m_person);
    layout->addWidget(picker);

    auto *dateRow = new QWidget;
    auto *row = new QHBoxLayout(dateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QWidget *dayTexts = section::column(2);
    dayTexts->layout()->addWidget(new TextBlock(look.dayLabel, TextRole::labelLarge));
    auto *value = new TextBlock(
        m_day ? m_formats->yearMonthDay(m_day->startOfDay()) : look.dayPrompt, TextRole::bodyLarge);
    value->setWeight(700);
    // A missing day stands in the error colour from the first drawing, before the user tries to
    // submit.
    value->setColorRole(m_day ? TextColor::primary : TextColor::error);
    value->setObjectName(QString::fromLatin1(look.dayName));
    dayTexts->layout()->addWidget(value);
    row->addWidget(dayTexts, 1);
    row->addWidget(button(&BusyButton::outlined, glyph::calendarMonth,
                          texts.orderSectionSelectDate(), look.pickName,
                          [this] { pickDayFromForm(); }),
                   0, Qt::AlignVCenter);
    layout->addWidget(dateRow);

    auto *buttons = new QWidget;
    auto *actions = new QHBoxLayout(buttons);
    actions->setContentsMargins(0, 4, 0, 0);
    actions->setSpacing(8);
    // The factory takes look by reference, which relies on kept() calling it before this method
    // returns. The click handler inside outlives look and therefore captures only the card.
    auto *cancel =
        static_cast<QPushButton *>(kept(QString::fromLatin1(look.cancelName), [this, &look] {
            auto *made = new QPushButton;
            made->setProperty("variant", QStringLiteral("outlined"));
            made->setObjectName(QString::fromLatin1(look.cancelName));
            connect(made, &QPushButton::clicked, this, [this] {
                // Cancelling leaves m_person and m_day as they are, so the form opened again shows
                // the same choices.
                m_formOpen = false;
                redraw();
            });
            return made;
        }));
    cancel->setText(texts.orderSectionCancel());
    // Set at each drawing, because a kept button also keeps its last enabled state.
    cancel->setEnabled(!isBusy());
    BusyButton *submit = commandButton(&BusyButton::filled, look.submitIcon, look.submitLabel,
                                       look.submitName, [this] { submitFromForm(); });
    submit->setBusy(isBusy());
    actions->addWidget(cancel, 1);
    actions->addWidget(submit, 1);
    layout->addWidget(buttons);
    return form;
}

void StaffDayCard::pickDay(DatePickerPanel::Range range)
{
    const FormLook look = formLook();
    // Reopened, it shows the day chosen: Enter there keeps it.
    range.chosen = m_day;
    auto *picker =
        new DatePickerPanel(this, look.dayLabel, range, m_l10n->orderSectionCancel(),
                            m_l10n->orderSectionSelectDate(), QLocale(m_l10n->localeName()));
    picker->setObjectName(QString::fromLatin1(look.pickerName));
    // m_day changes only on a pick, so a picker closed without one leaves the earlier day in
    // place.
    connect(picker, &DatePickerPanel::picked, this, [this](const QDate &day) {
        m_day = day;
        redraw();
    });
    picker->open();
    picker->calendar()->setFocus(Qt::OtherFocusReason);
}

void StaffDayCard::submitForm(
    const std::function<QCoro::Task<QJsonObject>(const QString &, const QDate &)> &command)
{
    const FormLook look = formLook();
    // Only the person the user chose: nobody is given the work by default.
    const QString person = m_person.value_or(QString());
    // The person is checked before the day, so with both missing the message names the person.
    // Trimming serves the test only: the command gets the text as typed.
    if (person.trimmed().isEmpty()) {
        setErrorText(look.personLabel);
        return;
    }
    if (!m_day) {
        setErrorText(look.dayPrompt);
        return;
    }
    const QDate day = *m_day;
    // The command holds its own copies of person and day, so a change in the form during the run
    // does not reach it. The form closes in the success callback only.
    run<QJsonObject>(
        QString::fromLatin1(look.submitName),
        [command, person, day] { return command(person, day); },
        [this](const QJsonObject &) { m_formOpen = false; });
}

void StaffDayCard::addAssigneeRows(QVBoxLayout *layout, const std::optional<QString> &person,
                                   const std::optional<LooseDate> &day, bool late) const
{
    // Person and day are independent: with only a day, one row is added, and with neither the
    // layout stays as it was. Without a day, late has no effect.
    const FormLook look = formLook();
    if (person)
        layout->addWidget(section::fieldRow(glyph::person, labelled(look.personLabel, *person)));
    if (day)
        layout->addWidget(section::fieldRow(
            glyph::accessTime, labelled(look.dayLabel, m_formats->yearMonthDay(day->at)),
            late ? StatusIntent::danger : StatusIntent::neutral));
}

void StaffDayCard::addAssigneeLines(QVBoxLayout *layout, const std::optional<QString> &person,
                                    const std::optional<LooseDate> &day) const
{
    const FormLook look = formLook();
    const auto plainLine = [](const QString &text) {
        auto *line = new TextBlock(text, TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("sectionLine"));
        return line;
    };
    if (person)
        layout->addWidget(plainLine(labelled(look.personLabel, *person)));
    if (day)
        layout->addWidget(plainLine(labelled(look.dayLabel, m_formats->yearMonthDay(day->at))));
}

} // namespace tavrik
