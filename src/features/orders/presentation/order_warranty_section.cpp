/*
 * Shows an order's warranty per item and files a claim against one of them. The section hands each
 * reading to the card, which draws itself anew from its stored state. The claim button opens a
 * dialog, whose confirmation starts fileClaim on the card's write run. That coroutine may outlive
 * both card and dialog, so it holds them by QPointer and looks again after waiting. The last
 * claim's name is kept in the card, apart from the warranty, so a new reading does not wipe it.
 */
#include "features/orders/presentation/order_warranty_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/readable_combo_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/json/loose_json.h"
#include "features/orders/application/order_warranty_actions.h"
#include "features/orders/presentation/section_dialog.h"
#include "features/orders/presentation/section_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int complaintLines = 3;

// The reply's `claim` as text; empty when it is missing.
QString claimOf(const QJsonObject &reply)
{
    const QJsonValue claim = reply.value(QLatin1String("claim"));
    // Both cases are caught before the conversion, so the caller can tell a reply without a claim
    // by the empty text alone.
    if (claim.isUndefined() || claim.isNull())
        return {};
    return textForm(claim);
}

} // namespace

OrderWarrantyCard::OrderWarrantyCard(Container &container, QString order, QWidget *parent)
    : SectionCard(container, parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderWarrantyCard"));
}

void OrderWarrantyCard::setWarranty(const OrderWarranty &warranty)
{
    // Stored before the redraw, as buildContent draws from m_warranty.
    m_warranty = warranty;
    redraw();
}

QWidget *OrderWarrantyCard::buildContent()
{
    // Kept in members, since the item tiles, the claim dialog and its confirm handler use them
    // after this point. showClaimDialog therefore needs the content to have been built once.
    m_l10n = scope().watch(appLocalizationsProvider);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const AppLocalizations &l10n = *m_l10n;

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    const bool shipped = m_warranty.shippedOn.has_value();
    // The chip needs both a shipping date and an active warranty; otherwise the header gets a null
    // chip.
    auto *chip = shipped && m_warranty.hasActiveWarranty()
                     ? new StatusChip(l10n.orderWarrantyActive(), StatusIntent::success)
                     : nullptr;
    layout->addWidget(section::headerRow(l10n.orderWarrantyTitle(), chip));
    if (m_lastClaim)
        layout->addWidget(section::successLine(l10n.orderWarrantyClaimRegistered(*m_lastClaim)));
    // Without a shipping date there are neither tiles nor a claim button. The return also guards
    // the code below, which reads shippedOn without testing it.
    if (!shipped) {
        layout->addWidget(section::noticeBox(l10n.orderWarrantyStartsAfterShipment()));
        return content;
    }
    layout->addWidget(section::fieldRow(
        glyph::warehouse,
        l10n.orderWarrantyShippedOn(m_formats->yearMonthDay(m_warranty.shippedOn->at))));
    QWidget *tiles = section::column(8);
    for (const OrderWarrantyItem &item : m_warranty.items)
        tiles->layout()->addWidget(itemTile(item, l10n));
    layout->addWidget(tiles);
    // Bound to the claim's run: its dialog's write gives it the focus back.
    BusyButton *claim =
        commandButton(&BusyButton::outlined, glyph::modeEdit, l10n.orderWarrantyFileClaim(),
                      "warrantyClaim", [this] { showClaimDialog(); });
    // Each redraw makes a new button, so one drawn while a claim is still being sent has to be
    // told that it is busy.
    claim->setBusy(isBusy());
    layout->addWidget(claim, 0, Qt::AlignLeft);
    return content;
}

QWidget *OrderWarrantyCard::itemTile(const OrderWarrantyItem &item,
                                     const AppLocalizations &l10n) const
{
    // The colour is given as a function of the theme, not as a value, so it is not tied to the
    // theme of the moment the tile was built.
    auto *tile = new section::TintedBox(
        [](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
    tile->setObjectName(QStringLiteral("warrantyItem"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    auto *icon = new AppIcon(glyph::inventory2, 14);
    icon->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignTop);
    QWidget *texts = section::column(2);
    auto *label = new TextBlock(item.label(), TextRole::bodyMedium);
    label->setWeight(600);
    texts->layout()->addWidget(label);
    // The line tests the end date only, the chip also the days.
    auto *line = new TextBlock(
        item.until
            ? l10n.orderWarrantyDays(figureText(wholeFigure(item.days, FigureRounding::towardZero)),
                                     m_formats->yearMonthDay(item.until->at))
            : l10n.orderWarrantyNone(),
        TextRole::bodySmall);
    line->setColorRole(TextColor::onSurfaceVariant);
    line->setObjectName(QStringLiteral("warrantyItemLine"));
    texts->layout()->addWidget(line);
    row->addWidget(texts, 1);
    row->addWidget(new StatusChip(item.localizedStatus(l10n), item.intent()), 0, Qt::AlignTop);
    return tile;
}

void OrderWarrantyCard::showClaimDialog()
{
    // The button is not the only way in, as this method is public, so the busy state is tested
    // here too: no second form opens while a write of this card is running.
    if (m_warranty.items.isEmpty() || isBusy())
        return;
    const AppLocalizations &l10n = *m_l10n;
    // The form follows the card's run: it is sending (and stays open) until the claim ended.
    WriteRun *run = writesFor(QStringLiteral("warrantyClaim"));
    auto *dialog = new SectionDialog(this, l10n.orderWarrantyClaimTitle(),
                                     l10n.orderSectionCancel(), l10n.orderWarrantyFileClaim(), run);
    dialog->setObjectName(QStringLiteral("warrantyClaimDialog"));
    // Made for this press only: once closed it is deleted, never left to take keys.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Pressing confirm only emits confirmRequested. The dialog has to outlast the sending, so that
    // a refusal can be shown in it; fileClaim closes it on success.
    dialog->setClosesOnConfirm(false);
    auto *itemCaption = new TextBlock(l10n.orderWarrantyItem(), TextRole::labelLarge);
    itemCaption->setColorRole(TextColor::onSurfaceVariant);
    // A long item name would hide its code at the end: the code stays in view.
    auto *items = new ReadableComboBox;
    items->setObjectName(QStringLiteral("warrantyClaimItem"));
    items->setAccessibleName(l10n.orderWarrantyItem());
    for (const OrderWarrantyItem &item : m_warranty.items) {
        // A missing and an empty name are treated alike. An item P-100 named Pump reads "Pump
        // (P-100)", one without a name just "P-100"; the code goes along as the entry's data, so
        // the text shown is never parsed.
        const bool named = item.itemName && !item.itemName->isEmpty();
        items->addItem(named ? *item.itemName + QStringLiteral(" (") + item.itemCode +
                                   QLatin1Char(')')
                             : item.itemCode,
                       item.itemCode);
    }
    auto *complaintCaption = new TextBlock(l10n.orderWarrantyWhatHappened(), TextRole::labelLarge);
    complaintCaption->setColorRole(TextColor::onSurfaceVariant);
    auto *complaint = new QPlainTextEdit;
    complaint->setObjectName(QStringLiteral("warrantyClaimComplaint"));
    complaint->setPlaceholderText(l10n.orderWarrantyWhatHappenedHint());
    complaint->setAccessibleName(l10n.orderWarrantyWhatHappened());
    // Otherwise Tab would type a tab character and keyboard users could not leave the field with
    // it.
    complaint->setTabChangesFocus(true);
    // Three text lines plus 12 pixels above and below: with a line spacing of 16 that is 3 * 16 +
    // 24 = 72.
    complaint->setFixedHeight(complaint->fontMetrics().lineSpacing() * complaintLines + 2 * 12);
    dialog->body()->addWidget(itemCaption);
    dialog->body()->addWidget(items);
    dialog->body()->addWidget(complaintCaption);
    dialog->body()->addWidget(complaint);

    // The dialog deletes itself on closing, possibly while the claim is still on its way; the
    // guard then turns null.
    QPointer<SectionDialog> guard(dialog);
    connect(dialog, &SectionDialog::confirmRequested, this, [this, run, guard, items, complaint] {
        const QString text = complaint->toPlainText().trimmed();
        // The text is trimmed first, so blanks and line breaks alone count as no complaint and
        // nothing is sent.
        if (text.isEmpty()) {
            guard->showError(m_l10n->orderWarrantyDescribeReason());
            return;
        }
        // Takes away the message of an earlier attempt before the new one starts.
        guard->showError(std::nullopt);
        const QString itemCode = items->currentData().toString();
        run->start([self = QPointer<OrderWarrantyCard>(this), guard, itemCode, text] {
            // fileClaim is static and takes its arguments by value, so they live in the coroutine
            // itself and it depends neither on this lambda nor on the card still being there.
            return fileClaim(self, guard, itemCode, text);
        });
    });
    dialog->open();
    complaint->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> OrderWarrantyCard::fileClaim(QPointer<OrderWarrantyCard> self,
                                           QPointer<SectionDialog> dialog, QString itemCode,
                                           QString complaint)
{
    // The card is used here without a test, so it must be alive when the run starts the coroutine;
    // after the co_await that no longer holds.
    const auto actions = self->container().read(orderWarrantyActionsProvider);
    // Ends once the warranty was read again.
    QCoro::Task<QJsonObject> claiming = actions.claim(self->m_order, itemCode, complaint);
    QJsonObject reply;
    std::exception_ptr failure;
    try {
        reply = co_await std::move(claiming);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A refusal keeps the form open with the reason, to be corrected or cancelled; a claim
        // that may have been registered closes it onto the warranty read again. Closed meanwhile
        // (its page dropped), the card's run tells it in the window.
        if (!dialog || !dialog->isOpen())
            std::rethrow_exception(failure);
        // The failure ends here, shown in the form; the coroutine returns normally, so the run
        // does not get the exception as well.
        dialog->showFailure(failure);
        co_return;
    }
    if (dialog && dialog->isOpen())
        dialog->accept();
    // Without the card there is no success line to set, but the claim itself has already gone
    // through.
    if (!self)
        co_return;
    // The end of the run draws the card again.
    const QString claim = claimOf(reply);
    // A reply with the claim "WC-7" gives "WC-7" in the success line; without one the item's code
    // stands in, so the line appears after every successful claim.
    self->m_lastClaim = claim.isEmpty() ? itemCode : claim;
}

OrderWarrantySection::OrderWarrantySection(Container &container, const SalesOrder &order,
                                           QWidget *parent)
    : ProviderBlock<OrderWarranty>(
          container, orderWarrantyProvider(order.name),
          [&container, name = order.name](const OrderWarranty &warranty, QWidget *shown) {
              // The card already shown is reused, which keeps its last claim and its running write
              // across readings. The cast gives null when there is no card yet, and only then a
              // new one is made. The container is captured by reference and has to outlive the
              // section.
              auto *card = qobject_cast<OrderWarrantyCard *>(shown);
              if (!card)
                  card = new OrderWarrantyCard(container, name);
              card->setWarranty(warranty);
              return card;
          },
          Reload::keepShown, 24, parent)
{
    setObjectName(QStringLiteral("orderWarrantySection"));
}

} // namespace tavrik
