/*
 * Builds a block of fixed texts about reserved stock, in which only the order's name and the chip
 * vary. The constructor does all the work: a header row with the chip, then a card with a title
 * row, the sentence naming the order, a divider and a closing row. The order is read once and not
 * kept, so a changed status or name needs a new section. Only the check icon's colour is followed
 * afterwards.
 */
#include "features/orders/presentation/order_stock_reservation_section.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The block's own words, the same in every language.
const QString sectionTitle = QStringLiteral("Резервы материалов и остатков");
const QString writtenOff = QStringLiteral("Списано в цех");
const QString reserved = QStringLiteral("Зарезервировано");
const QString cardTitle = QStringLiteral("Листовой раскрой & деловые остатки");
const QString offcutText = QStringLiteral("Деловой остаток (Offcut) учтен");
const QString codeReady = QStringLiteral("QR / Штрихкод готов");

QString reservationText(const QString &order)
{
    // The name is put in as it stands, between two fixed pieces; the trailing and leading spaces
    // of those pieces part it from the words.
    return QStringLiteral("Под заказ ") + order +
           QStringLiteral(" выделены складские позиции и проверена карта раскроя (Best-fit).");
}

} // namespace

StockReservationChip stockReservationChipOf(SalesOrderStatus status)
{
    // These two statuses alone give the success chip; whatever other status comes, including one
    // added to the enum later, falls through to the reserved one.
    if (status == SalesOrderStatus::toDeliverAndBill || status == SalesOrderStatus::toDeliver)
        return {writtenOff, StatusIntent::success};
    return {reserved, StatusIntent::info};
}

OrderStockReservationSection::OrderStockReservationSection(const SalesOrder &order, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderStockReservation"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    // The stretch of 1 gives the label the free width and so pushes the chip to the row's end.
    header->addWidget(new SectionLabel(sectionTitle), 1, Qt::AlignVCenter);
    const StockReservationChip chip = stockReservationChipOf(order.status);
    header->addWidget(new StatusChip(chip.label, chip.intent), 0, Qt::AlignVCenter);
    layout->addLayout(header);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // No spacing of its own: the gaps between the rows are the explicit addSpacing calls, 8 pixels
    // on each side of the divider.
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *cutting = new AppIcon(glyph::layers, 14);
    cutting->setColorRole(TextColor::primary);
    auto *title = new TextBlock(cardTitle, TextRole::titleSmall);
    title->setWeight(600);
    titleRow->addWidget(cutting, 0, Qt::AlignVCenter);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addSpacing(8);
    auto *text = new TextBlock(reservationText(order.name), TextRole::bodySmall);
    text->setColorRole(TextColor::onSurfaceVariant);
    text->setObjectName(QStringLiteral("stockReservationText"));
    column->addWidget(text);

    auto *divider = new Hairline(Qt::Horizontal, Hairline::Tone::divider);
    divider->setObjectName(QStringLiteral("stockReservationDivider"));
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    auto *check = new AppIcon(glyph::checkLegacy, 14);
    bottom->addWidget(check, 0, Qt::AlignVCenter);
    bottom->addWidget(new TextBlock(offcutText, TextRole::bodyMedium), 1);
    auto *ready = new TextBlock(codeReady, TextRole::labelSmall);
    ready->setColorRole(TextColor::outline);
    bottom->addWidget(ready, 0, Qt::AlignVCenter);
    column->addLayout(bottom);

    layout->addWidget(new AppCard(content));

    // The icon gets a plain colour here, not a colour role like the others, so it has to be set
    // again on each theme change. With the section as context the connection ends together with
    // it.
    const auto follow = [check] { check->setColor(ThemeHost::current().colors().tertiary); };
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, follow);
    // The signal only tells of later changes, so the first colour is set by hand.
    follow();
}

} // namespace tavrik
