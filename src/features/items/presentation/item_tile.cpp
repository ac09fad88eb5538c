/*
 * Lays out one catalogue item as a card: name, code and unit chip at the top, the description if
 * there is one, a divider, then the price with its change button. The constructor builds it all
 * from the item it is given, and empty fields decide which parts appear or what stands in for
 * them. The button only runs the caller's callback; the tile changes no price itself.
 */
#include "features/items/presentation/item_tile.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/text_with_state_layout.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/text_room.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The name (and the code) with the unit's chip beside it: the chip keeps its width up to its
// share, the name its lines.
QWidget *topRow(const Item &item)
{
    auto *titles = new QWidget;
    auto *column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *name = new TextBlock(item.name, TextRole::titleMedium);
    name->setObjectName(QStringLiteral("itemName"));
    name->setWeight(600);
    name->setMaxLines(textRoom::titleLines);
    column->addWidget(name);
    // The code is shown only when it adds something. Item::fromJson lets name and code stand in
    // for each other, so a reply holding just the code CAB-01 yields both as CAB-01, and the tile
    // shows it once.
    if (!item.code.isEmpty() && item.code != item.name) {
        auto *code = new TextBlock(item.code, TextRole::bodySmall);
        code->setObjectName(QStringLiteral("itemCode"));
        code->setColorRole(TextColor::onSurfaceVariant);
        code->setMaxLines(textRoom::nameLines);
        column->addWidget(code);
    }
    // The dash gives the chip something to show when the item has no unit.
    const QString unit = item.unit.isEmpty() ? QStringLiteral("—") : item.unit;
    auto *chip = new StatusChip(unit, StatusIntent::neutral, true);
    chip->setObjectName(QStringLiteral("itemUnit"));
    auto *row = new QWidget;
    new TextWithStateLayout(titles, chip, 12, row);
    return row;
}

QWidget *divider()
{
    auto *line = new Hairline(Qt::Horizontal, Hairline::Tone::divider);
    line->setObjectName(QStringLiteral("itemDivider"));
    return line;
}

} // namespace

// The tile keeps no reference to item, l10n or formats, and the click handler holds its own copy
// of changePrice, so the caller's objects may go afterwards. changePrice must hold a callable, as
// an empty std::function throws when called.
ItemTile::ItemTile(const Item &item, const AppLocalizations &l10n, const DisplayFormats &formats,
                   std::function<void()> changePrice, QWidget *parent)
    : QWidget(parent)
    , m_changePrice(new IconButton(glyph::edit, l10n.itemsChangePrice(), 20))
{
    // Items without a code all get the bare name "itemTile:", so only a code tells tiles apart by
    // name.
    setObjectName(QStringLiteral("itemTile:") + item.code);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(topRow(item));
    // An empty description adds no widget at all, so it leaves no doubled spacing above the
    // divider.
    if (!item.description.isEmpty()) {
        auto *description = new TextBlock(item.description, TextRole::bodySmall);
        description->setObjectName(QStringLiteral("itemDescription"));
        description->setColorRole(TextColor::onSurfaceVariant);
        description->setMaxLines(textRoom::passageLines);
        column->addWidget(description);
    }
    column->addWidget(divider());

    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(0);
    auto *label = new TextBlock(l10n.itemsPrice() + QStringLiteral(": "), TextRole::bodyMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    priceRow->addWidget(label, 0, Qt::AlignVCenter);
    TextBlock *price = nullptr;
    // Tests whether a price is set, not its amount: 0 is shown as a sum of money, and only a
    // missing price reads as on request.
    if (item.price) {
        price = new TextBlock(formats.tenge(*item.price), TextRole::bodyLarge);
        price->setWeight(700);
        price->setColorRole(TextColor::primary);
    } else {
        price = new TextBlock(l10n.itemsPriceOnRequest(), TextRole::bodyMedium);
        price->setItalic(true);
        price->setColorRole(TextColor::onSurfaceVariant);
    }
    // Both forms of the price share one object name, so a lookup finds the text whether or not a
    // price is set.
    price->setObjectName(QStringLiteral("itemPrice"));
    price->setMaxLines(1);
    // The stretch gives the price the spare width, which keeps the button at the row's far end.
    priceRow->addWidget(price, 1, Qt::AlignVCenter);
    m_changePrice->setObjectName(QStringLiteral("itemChangePrice"));
    connect(m_changePrice, &IconButton::clicked, this, [changePrice] { changePrice(); });
    priceRow->addWidget(m_changePrice, 0, Qt::AlignVCenter);
    // priceRow has no parent until now; adding it to the column is what makes its widgets children
    // of content.
    column->addLayout(priceRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(content));
}

} // namespace tavrik
