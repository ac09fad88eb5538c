#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/bazis/application/bazis_screen_state.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// Holds the import screen's state: reads the chosen export through the server, then imports it.
// Neither upload raises; a failure becomes the state's error. An outcome that arrives after the
// user reset the screen or chose another file changes nothing: a preview only ever shows beside
// the file it was read from.
class BazisController : public Notifier<BazisScreenState>
{
public:
    BazisScreenState build(Ref &ref) override;

    QCoro::Task<> loadFile(QByteArray bytes, QString filename);
    // Imports the chosen file; without one, nothing happens.
    QCoro::Task<> importSpecification();
    // Back to the start, keeping the sales order; nothing while an import is on its way.
    void reset();
    // Sets the sales order; an absent one never removes a set one.
    void setSalesOrder(std::optional<QString> salesOrder);

private:
    quint64 m_generation = 0; // which file the running uploads belong to
};

// Disposed with the screen: every opening starts afresh and nothing of a file outlives it.
extern NotifierProvider<BazisController> bazisControllerProvider;

} // namespace tavrik
