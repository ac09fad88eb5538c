#pragma once

#include "core/design/detail/record_view.h"
#include "features/production/domain/station_operation.h"

#include <QCoro/QCoroTask>

namespace tavrik {

class AppLocalizations;
class Container;
class RecordWriteRuns;

// Reads the workstation's queue and the workstations again and waits for both: what "Refresh",
// F5 and a completion at a workstation do.
QCoro::Task<> reloadWorkstation(Container &container, QString workstation);

// The facts of a queued operation as its card shows them.
namespace stationFacts {
// "Quantity: 2.7 / 10 шт" (the completed quantity only when above 0; both as they stand).
QString quantity(const StationOperation &operation, const AppLocalizations &l10n);
// "12.5 min", the minutes as they stand; none when there are no planned minutes.
std::optional<QString> minutes(const StationOperation &operation, const AppLocalizations &l10n);
} // namespace stationFacts

// The operations waiting at one workstation, in the server's order, each with "Complete"; the
// first load shows a progress indicator, a reload keeps what is shown (list or failure) until
// the new value arrives.
class StationQueueView : public RecordView
{
    Q_OBJECT
public:
    StationQueueView(Container &container, QString workstation, QWidget *parent = nullptr);

    const QString &workstation() const { return m_workstation; }

protected:
    void render() override;

private:
    QWidget *card(const StationOperation &operation, const AppLocalizations &l10n) const;

    QString m_workstation;
    // A completion per operation, one at a time; they outlive the cards rebuilt meanwhile.
    RecordWriteRuns *m_runs;
};

} // namespace tavrik
