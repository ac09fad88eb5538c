/*
 * Turns each choice into a new filter copied from the current one, so the other fields survive
 * unless a rule clears them.
 */
#include "features/hardware/application/hardware_filter_notifier.h"

namespace tavrik {

HardwareFilter HardwareFilterNotifier::build(Ref &)
{
    return {};
}

void HardwareFilterNotifier::setQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    // An empty argument to copyWith means "leave as it is", so emptying the search takes the flag:
    // "  oak " sets "oak", while blanks alone raise clearQuery.
    setState(trimmed.isEmpty() ? state().copyWith(std::nullopt, std::nullopt, std::nullopt, true)
                               : state().copyWith(trimmed));
}

void HardwareFilterNotifier::setHardwareType(std::optional<HardwareType> type)
{
    // An empty type is not equal to hinge either, so clearing the kind drops the overlay too.
    const bool keepOverlay = type == HardwareType::hinge;
    setState(state().copyWith(std::nullopt, type, std::nullopt, false, !type, !keepOverlay));
}

void HardwareFilterNotifier::setOverlay(std::optional<HingeOverlay> overlay)
{
    setState(state().copyWith(std::nullopt, std::nullopt, overlay, false, false, !overlay));
}

void HardwareFilterNotifier::clear()
{
    setState({});
}

NotifierProvider<HardwareFilterNotifier> hardwareFilterProvider("hardwareFilter");

} // namespace tavrik
