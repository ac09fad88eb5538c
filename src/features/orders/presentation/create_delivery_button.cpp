/*
 * Ties a button to the delivery command of one order. A click triggers the action, and the
 * action's write run reports back whether the button is to look busy. The label is read once, when
 * the button is built.
 */
#include "features/orders/presentation/create_delivery_button.h"

#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/orders/presentation/order_commands.h"
#include "l10n/app_localizations.h"

namespace tavrik {

CreateDeliveryButton::CreateDeliveryButton(Container &container, const QString &order,
                                           OrderCommandAction::Completion completion,
                                           QWidget *parent)
    : BusyButton(container.read(appLocalizationsProvider)->orderCreateDelivery(),
                 Look::command(glyph::warehouse, "outlined"), parent)
    , m_action(new OrderCommandAction(container, this, createDeliveryCommand(container, order),
                                      std::move(completion), true))
{
    connect(this, &QPushButton::clicked, m_action, &OrderCommandAction::trigger);
    // Busy follows the write run and not the click, so the button is freed by the run's own
    // report.
    m_action->writes()->bind(this, [this](bool busy) { setBusy(busy); });
}

} // namespace tavrik
