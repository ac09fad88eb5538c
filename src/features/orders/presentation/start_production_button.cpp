/*
 * Binds the command that starts an order's production to a button, or hands out the bare action
 * for callers that draw their own. The button holds no state of the run: a click triggers the
 * action, and the action's writes set the busy look.
 */
#include "features/orders/presentation/start_production_button.h"

#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/orders/presentation/order_commands.h"
#include "l10n/app_localizations.h"

namespace tavrik {

OrderCommandAction *makeStartProductionAction(Container &container, QWidget *host,
                                              const QString &order,
                                              OrderCommandAction::Completion completion)
{
    // A start that only waits in the queue has changed nothing yet: nothing to read again.
    return new OrderCommandAction(container, host, startProductionCommand(container, order),
                                  std::move(completion), false);
}

StartProductionButton::StartProductionButton(Container &container, const QString &order,
                                             OrderCommandAction::Completion completion,
                                             QWidget *parent)
    : BusyButton(container.read(appLocalizationsProvider)->orderStartProduction(),
                 Look::command(glyph::precisionManufacturing, "filled"), parent)
    , m_action(makeStartProductionAction(container, this, order, std::move(completion)))
{
    // The action is hosted by the button itself, so the two belong to the same widget.
    connect(this, &QPushButton::clicked, m_action, &OrderCommandAction::trigger);
    // Busy follows the writes and not the click, so a run triggered through action() shows on the
    // button as well.
    m_action->writes()->bind(this, [this](bool busy) { setBusy(busy); });
}

} // namespace tavrik
