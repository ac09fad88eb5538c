#pragma once

#include "features/production/domain/station_operation.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class RecordWriteRuns;
class WatchScope;

// Reads the workstation's queue and the workstations again and waits for both: what "Refresh",
// F5 and a completion at a workstation do.
QCoro::Task<> reloadWorkstation(Container &container, QString workstation);

// The facts of a queued operation as its card shows them.
namespace stationFacts {
// "Quantity: 2 / 10 шт" (the completed quantity only when above 0; both cut to whole numbers).
QString quantity(const StationOperation &operation, const AppLocalizations &l10n);
// "12 min", the minutes cut to a whole number; none when there are no planned minutes.
std::optional<QString> minutes(const StationOperation &operation, const AppLocalizations &l10n);
} // namespace stationFacts

// The operations waiting at one workstation, in the server's order, each with "Complete"; the
// first load shows a progress indicator, a reload keeps what is shown (list or failure) until
// the new value arrives.
class StationQueueView : public QWidget
{
    Q_OBJECT
public:
    StationQueueView(Container &container, QString workstation, QWidget *parent = nullptr);

    const QString &workstation() const { return m_workstation; }
    QWidget *currentView() const { return m_current; }

private:
    void render();
    void display(QWidget *view);
    QWidget *card(const StationOperation &operation, const AppLocalizations &l10n) const;

    Container &m_container;
    QString m_workstation;
    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    // A completion per operation, one at a time; they outlive the cards rebuilt meanwhile.
    RecordWriteRuns *m_runs;
    QPointer<QWidget> m_current;
};

} // namespace tavrik
