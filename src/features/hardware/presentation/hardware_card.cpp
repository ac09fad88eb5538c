/*
 * Turns a hardware item into an EntityRow and hands that row to the shared functions for
 * measuring, painting and the accessible text. hardwareCardRow() makes the whole choice of what a
 * kind shows; the HardwareCard methods build the row anew on each call and store none of it.
 * Height, picture and accessible text thus come from one description and change together.
 */
#include "features/hardware/presentation/hardware_card.h"

#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

char32_t kindIcon(HardwareType type)
{
    switch (type) {
    case HardwareType::hinge:
        return glyph::sensorDoor;
    case HardwareType::runner:
        return glyph::tableRows;
    case HardwareType::handle:
        return glyph::horizontalRule;
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other:
        break;
    }
    return glyph::chair;
}

// An absent value adds no entry at all, so the values after it move up and no blank place is left.
void add(QList<EntityMeta> &meta, char32_t icon, const std::optional<QString> &text)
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
    // The model goes before the brand, and with neither the subtitle has no value. A hinge with an
    // overlay replaces this below: with model "A1" and overlay half, the subtitle becomes the
    // explanation of half.
    row.subtitle = item.model ? item.model : item.brand;
    switch (item.hardwareType) {
    case HardwareType::hinge:
        row.statusIntent = StatusIntent::info;
        if (item.overlay) {
            row.subtitle = installationExplanation(*item.overlay, l10n);
            row.meta.push_back({glyph::layers, localizedLabel(*item.overlay, l10n)});
        }
        add(row.meta, glyph::architecture, item.formattedOpeningAngle(l10n));
        add(row.meta, glyph::adjust, item.formattedCup(l10n));
        if (item.mountingSystem)
            row.meta.push_back({glyph::build, localizedLabel(*item.mountingSystem, l10n)});
        add(row.meta, glyph::slowMotionVideo, item.formattedSoftClose(l10n));
        break;
    case HardwareType::runner:
        row.statusIntent = StatusIntent::info;
        add(row.meta, glyph::straighten, item.formattedLength(l10n));
        add(row.meta, glyph::fitnessCenter, item.formattedLoad(l10n));
        add(row.meta, glyph::slowMotionVideo, item.formattedSoftClose(l10n));
        break;
    case HardwareType::handle:
        row.statusIntent = StatusIntent::neutral;
        add(row.meta, glyph::straighten, item.formattedHoleSpacing(l10n));
        break;
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other:
        row.statusIntent = StatusIntent::neutral;
        add(row.meta, glyph::straighten, item.formattedLength(l10n));
        add(row.meta, glyph::fitnessCenter, item.formattedLoad(l10n));
        break;
    }
    // Placed after the switch, so a known colour is the last value whatever the kind.
    add(row.meta, glyph::palette, item.colour);
    return row;
}

int HardwareCard::height(const HardwareItem &item, int width) const
{
    // The row measured here must be the one paint() draws, or the height would not fit the values.
    // setLocalizations() has to come first, since m_l10n is dereferenced.
    return entityRowHeight(hardwareCardRow(item, *m_l10n), width);
}

void HardwareCard::paint(QPainter &painter, const QRect &rect, const HardwareItem &item,
                         const RowPaintState &state) const
{
    paintEntityRow(painter, rect, hardwareCardRow(item, *m_l10n), state);
}

QString HardwareCard::accessibleText(const HardwareItem &item) const
{
    return entityRowText(hardwareCardRow(item, *m_l10n));
}

} // namespace tavrik
