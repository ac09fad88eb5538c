#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QDate>
#include <QLocale>

#include <optional>

class QCalendarWidget;
class QPushButton;

namespace tavrik {

// A day picked from a calendar, inside the window: the title, a month calendar in the
// interface language that offers only the days from `first` to `last` (the others drawn faint)
// and opens on the day chosen before, when there is one the range still offers, else on
// `initial` (so that Enter on a reopened picker keeps the choice), then "Cancel" and the
// confirming button. Enter on a day (or a double
// click) or the confirming button confirms, Esc cancels; open() puts the keyboard on the days.
// picked() is emitted once, on confirmation.
class DatePickerPanel : public ModalPanel
{
    Q_OBJECT
public:
    struct Range
    {
        QDate first;
        QDate initial;
        QDate last;
        std::optional<QDate> chosen = std::nullopt;

        // The day the calendar opens on.
        QDate opensOn() const;
    };

    DatePickerPanel(QWidget *parent, const QString &title, Range range, const QString &cancelLabel,
                    const QString &confirmLabel, const QLocale &locale = QLocale());

    // Shows it with the keyboard on the calendar.
    void open();

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void picked(const QDate &day);

private:
    void followTheme(const Range &range);

    QCalendarWidget *m_calendar;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace tavrik
