#include "features/hardware/presentation/hardware_card.h"

#include "features/hardware/presentation/hardware_icons.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

char32_t kindIcon(HardwareType type)
{
    switch (type) {
    case HardwareType::hinge:
        return hardwareIcons::hinge;
    case HardwareType::runner:
        return hardwareIcons::runner;
    case HardwareType::handle:
        return hardwareIcons::handle;
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other:
        break;
    }
    return hardwareIcons::leg;
}

void add(std::vector<EntityMeta> &meta, char32_t icon, const std::optional<QString> &text)
{
    if (text)
        meta.push_back({icon, *text});
}

} // namespace

EntityRow hardwareCardRow(const HardwareItem &item, const AppLocalizations &l10n)
{
    EntityRow row;
    row.title = item.displayTitle();
    row.leadingIcon = kindIcon(item.hardwareType);
    row.statusLabel = localizedKindChip(item.hardwareType, l10n);
    row.statusPlacement = StatusPlacement::header;
    row.subtitle = item.model ? item.model : item.brand;
    switch (item.hardwareType) {
    case HardwareType::hinge:
        row.statusIntent = StatusIntent::info;
        if (item.overlay) {
            row.subtitle = installationExplanation(*item.overlay, l10n);
            row.meta.push_back({hardwareIcons::overlay, localizedLabel(*item.overlay, l10n)});
        }
        add(row.meta, hardwareIcons::angle, item.formattedOpeningAngle());
        add(row.meta, hardwareIcons::cup, item.formattedCup(l10n));
        if (item.mountingSystem)
            row.meta.push_back(
                {hardwareIcons::mounting, localizedLabel(*item.mountingSystem, l10n)});
        add(row.meta, hardwareIcons::softClose, item.formattedSoftClose(l10n));
        break;
    case HardwareType::runner:
        row.statusIntent = StatusIntent::info;
        add(row.meta, hardwareIcons::length, item.formattedLength(l10n));
        add(row.meta, hardwareIcons::load, item.formattedLoad(l10n));
        add(row.meta, hardwareIcons::softClose, item.formattedSoftClose(l10n));
        break;
    case HardwareType::handle:
        row.statusIntent = StatusIntent::neutral;
        add(row.meta, hardwareIcons::length, item.formattedHoleSpacing(l10n));
        break;
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other:
        row.statusIntent = StatusIntent::neutral;
        add(row.meta, hardwareIcons::length, item.formattedLength(l10n));
        add(row.meta, hardwareIcons::load, item.formattedLoad(l10n));
        break;
    }
    add(row.meta, hardwareIcons::colour, item.colour);
    return row;
}

std::optional<int> HardwareCard::uniformHeight() const
{
    return compactEntityRowHeight();
}

void HardwareCard::paint(QPainter &painter, const QRect &rect, const HardwareItem &item,
                         const RowPaintState &state) const
{
    paintCompactEntityRow(painter, rect, hardwareCardRow(item, *m_l10n), state);
}

QString HardwareCard::accessibleText(const HardwareItem &item) const
{
    return entityRowText(hardwareCardRow(item, *m_l10n));
}

} // namespace tavrik
