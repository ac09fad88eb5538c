#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QDate>

class QCalendarWidget;
class QPushButton;

namespace tavrik {

// A day picked from a calendar, inside the window: the title, a month calendar that offers only
// the days from `first` to `last` and opens on `initial`, then "Cancel" and the confirming
// button. Enter (or a double click on a day) confirms, Esc cancels. picked() is emitted once,
// on confirmation.
class DatePickerPanel : public ModalPanel
{
    Q_OBJECT
public:
    struct Range
    {
        QDate first;
        QDate initial;
        QDate last;
    };

    DatePickerPanel(QWidget *parent, const QString &title, Range range, const QString &cancelLabel,
                    const QString &confirmLabel);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void picked(const QDate &day);

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

} // namespace tavrik
