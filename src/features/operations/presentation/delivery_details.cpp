/*
 * Builds the widget that lies over an opened delivery card and holds its texts and action buttons.
 * The constructor makes the frame and the buttons once, and showReading fills the text area, both
 * then and when setDelivery brings a changed delivery. Button clicks leave as cancelClicked and
 * retryClicked, which the delivery screen turns into repository calls. contentHeight gives the
 * height these parts need in the card, so its arithmetic has to agree with the margins set in the
 * constructor.
 */
#include "features/operations/presentation/delivery_details.h"

#include "core/design/controls/status_text.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"
#include "features/operations/presentation/delivery_card.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {
// The constructor's margins and contentHeight share these two values; a change made in only one of
// the places would shift the details out of the room kept for them.
constexpr int cardPadding = 16;
constexpr int headerGap = 12;
} // namespace

DeliveryDetails::DeliveryDetails(const NotificationDelivery &delivery, const AppLocalizations &l10n,
                                 QWidget *parent)
    : QWidget(parent)
    , m_delivery(delivery)
    , m_content(new QWidget)
    , m_texts(new QWidget)
    , m_cancel(new QPushButton(l10n.deliveriesCancel()))
    , m_retry(new QPushButton(l10n.deliveriesRetry()))
{
    setObjectName(QStringLiteral("deliveryDetails:") + delivery.name);
    setAutoFillBackground(false);
    const int half = PagedRowsView::rowGap / 2;
    auto *outer = new QVBoxLayout(this);
    // The margins step over the row's side margin, half the gap between rows, the card's padding
    // and the painted header, so the content starts just below that header.
    outer->setContentsMargins(PagedRowsView::sideMargin + cardPadding,
                              half + cardPadding + DeliveryCard::headerHeight() + headerGap,
                              PagedRowsView::sideMargin + cardPadding, half + cardPadding);
    outer->addWidget(m_content);
    // Spare height gathers below the content instead of pulling its lines apart.
    outer->addStretch();

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_texts);
    m_cancel->setObjectName(QStringLiteral("deliveryCancel"));
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &DeliveryDetails::cancelClicked);
    m_retry->setObjectName(QStringLiteral("deliveryRetry"));
    m_retry->setAutoDefault(false);
    connect(m_retry, &QPushButton::clicked, this, &DeliveryDetails::retryClicked);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_retry);
    column->addLayout(row);
    // Comes last because it calls setVisible on the buttons: by now the layouts have given them a
    // parent, while a button without one would open as a window of its own.
    showReading(delivery, l10n);
}

void DeliveryDetails::setDelivery(const NotificationDelivery &delivery,
                                  const AppLocalizations &l10n)
{
    // An equal reading keeps the present labels, and with them any text selected in the event key.
    if (delivery == m_delivery)
        return;
    m_delivery = delivery;
    showReading(delivery, l10n);
}

void DeliveryDetails::showReading(const NotificationDelivery &delivery,
                                  const AppLocalizations &l10n)
{
    // The texts are drawn anew; the buttons stay the same widgets, so the keyboard focus and the
    // press a double click is still part of stay with them.
    delete m_texts->layout();
    // Deleting a layout leaves its widgets alive, so they are deleted here. Only direct children
    // are taken: each deletes its own children, and a nested one in the list would be deleted
    // twice.
    qDeleteAll(m_texts->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // A widget takes a new layout only once its old one is gone. On the first call there was none,
    // and deleting null does nothing.
    auto *column = new QVBoxLayout(m_texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (delivery.body)
        column->addWidget(new TextBlock(*delivery.body, TextRole::bodyMedium));
    auto *attempts = new TextBlock(l10n.deliveriesAttempts(QString::number(delivery.attemptCount)),
                                   TextRole::bodySmall);
    attempts->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(attempts);
    if (delivery.nextAttemptAt) {
        auto *next =
            new TextBlock(l10n.deliveriesNextAttempt(*delivery.nextAttemptAt), TextRole::bodySmall);
        next->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(next);
    }
    if (delivery.error) {
        auto *error = new StatusText(*delivery.error, StatusIntent::danger, TextRole::bodySmall);
        error->setObjectName(QStringLiteral("deliveryError"));
        column->addWidget(error);
    }
    if (delivery.eventKey) {
        QLabel *key = plainText::label(*delivery.eventKey);
        key->setObjectName(QStringLiteral("deliveryEventKey"));
        key->setWordWrap(true);
        key->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        key->setFont(ThemeHost::current().font(TextRole::labelSmall));
        QPalette palette = key->palette();
        palette.setColor(QPalette::WindowText, ThemeHost::current().colors().onSurfaceVariant);
        key->setPalette(palette);
        column->addWidget(key);
    }
    // A hidden button takes no room in its row. Only visibility changes here, so a reading that
    // arrives during a run leaves the buttons disabled by setBusy.
    m_cancel->setVisible(delivery.canCancel());
    m_retry->setVisible(delivery.canRetry());
}

// Measures m_content alone and adds the gap above it; the header and the card's padding are not in
// the result. A card 400 wide leaves 400 - 2 * 16 = 368 for the content, and a content height of
// 100 gives 112.
int DeliveryDetails::contentHeight(int cardWidth) const
{
    // Measured before it is first shown: the buttons take their styled size first.
    ensurePolished();
    QLayout *layout = m_content->layout();
    // A card narrower than its own padding would give a negative width, so it stops at 1.
    const int width = std::max(cardWidth - 2 * cardPadding, 1);
    // Wrapped text grows taller as the card narrows, so the height is asked for at this width
    // where the layout supports that.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    return headerGap + height;
}

void DeliveryDetails::setBusy(bool busy)
{
    for (QPushButton *button : {m_cancel, m_retry})
        button->setEnabled(!busy);
}

void DeliveryDetails::mousePressEvent(QMouseEvent *event)
{
    // Qt hands an ignored mouse event on to the parent widget; the release is ignored too, as a
    // click needs both halves.
    event->ignore();
}

void DeliveryDetails::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}

} // namespace tavrik
