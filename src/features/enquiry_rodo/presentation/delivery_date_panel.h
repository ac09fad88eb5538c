#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QDate>

class QCalendarWidget;

namespace tavrik {

class AppLocalizations;

// The delivery date's picker, drawn inside the window: a calendar of the days from `first` to
// `last` opening on `initial`, with "Choose" and "Cancel". Choosing (the button, Enter on the
// button, or a double click or Enter on a day) accepts it with the selected day.
class DeliveryDatePanel : public ModalPanel
{
    Q_OBJECT
public:
    DeliveryDatePanel(const AppLocalizations &l10n, QDate first, QDate last, QDate initial,
                      QWidget *parent);

    // Shows it with the keyboard on the calendar.
    void open();

    QCalendarWidget *calendar() const { return m_calendar; }
    QDate selectedDate() const;

Q_SIGNALS:
    void chosen(QDate date);

private:
    QCalendarWidget *m_calendar;
};

} // namespace tavrik
