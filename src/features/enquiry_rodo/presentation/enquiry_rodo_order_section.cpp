/*
 * Builds the card of the order step, lets the user choose a delivery date and accepts the proposal
 * as an order. The chosen date travels through the shared form: the date panel writes it, refresh
 * shows it and enables the accept button, and acceptOrder reads it to start the write. Once the
 * pipeline holds an order, the card shows that order with a button to the orders page. The step
 * stays inactive until there is a proposal, whose quotation the write needs.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_order_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/design/theme/design_properties.h"
#include "core/navigation/router.h"
#include "core/time/clock_provider.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

EnquiryRodoOrderSection::EnquiryRodoOrderSection(EnquiryRodoSectionHost &host)
    : EnquiryRodoSection(EnquiryRodoStep::Order, host)
{
}

// The key changes with the order's number and delivery date, so a done card is told apart from one
// with other values. The separator keeps the two texts from running together.
QString EnquiryRodoOrderSection::shapeKey() const
{
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.proposal)
        return QStringLiteral("inactive");
    return pipeline.order ? QStringLiteral("done") + pipeline.order->salesOrder + QChar(0x1f) +
                                pipeline.order->deliverOn
                          : QStringLiteral("open");
}

// The inactive and done cards return without setting refresh, as neither depends on the form. The
// checks follow the same order as shapeKey.
QWidget *EnquiryRodoOrderSection::build(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = this->l10n();
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.proposal)
        return enquiryRodo::inactiveSection(l10n, EnquiryRodoStep::Order);
    const QString title = enquiryRodo::stepTitle(l10n, EnquiryRodoStep::Order);
    auto *content = new QWidget;
    auto *column = enquiryRodo::columnOf(content, 12);
    if (pipeline.order) {
        auto *box = new EnquiryRodoTintedBox(EnquiryRodoTintedBox::Tone::primary);
        box->setObjectName(QStringLiteral("enquiryRodoOrderBox"));
        auto *boxColumn = enquiryRodo::columnOf(box, 10, {14, 12, 14, 14});
        auto *icon = new AppIcon(glyph::checkCircle, 22);
        icon->setColorRole(TextColor::primary);
        boxColumn->addWidget(enquiryRodo::iconRow(
            icon, TextBlock::styled(l10n.enquiryRodoOrderSent(), TextRole::titleMedium,
                                    TextColor::normal, 700)));
        boxColumn->addWidget(TextBlock::styled(
            enquiryRodo::doneLineWithDetail(l10n.enquiryRodoStepOrder() + QStringLiteral(": ") +
                                                pipeline.order->salesOrder,
                                            pipeline.order->deliverOn),
            TextRole::bodyMedium));
        // Never busy, because this button only navigates and starts no write.
        auto *view = enquiryRodo::mainButton(l10n.enquiryRodoViewOrder(),
                                             QStringLiteral("enquiryRodoViewOrder"), false,
                                             glyph::chevronRight);
        // Opens the orders page as a whole; the order's number is not passed along.
        connect(view, &QPushButton::clicked, this,
                [this] { host().router().push(QStringLiteral("/orders")); });
        boxColumn->addWidget(view);
        column->addWidget(box);
        return activeCard(title, nullptr,
                          enquiryRodo::chipOf(EnquiryRodoStep::Order, l10n.enquiryRodoOrdered(),
                                              StatusIntent::success),
                          content);
    }

    ErrorBox *error =
        enquiryRodo::errorBanner(shownForm().orderError, QStringLiteral("enquiryRodoError4"));
    column->addWidget(error);
    auto *dateRow = new QWidget;
    auto *dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->setSpacing(12);
    dateLayout->addWidget(new AppIcon(glyph::dateRange, 22));
    auto *texts = new QWidget;
    auto *textsColumn = enquiryRodo::columnOf(texts, 2);
    textsColumn->addWidget(TextBlock::styled(l10n.enquiryRodoDeliveryDate(), TextRole::bodyMedium));
    // Created empty, since refresh supplies both the text and its colour.
    auto *chosen = TextBlock::styled(QString(), TextRole::bodySmall, TextColor::primary, 700);
    chosen->setObjectName(QStringLiteral("enquiryRodoChosenDate"));
    textsColumn->addWidget(chosen);
    dateLayout->addWidget(texts, 1);
    auto *select = new QPushButton(l10n.enquiryRodoSelectDate());
    select->setObjectName(QStringLiteral("enquiryRodoSelectDate"));
    select->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    select->setAutoDefault(true);
    connect(select, &QPushButton::clicked, this, [this] { chooseDate(); });
    dateLayout->addWidget(select);
    column->addWidget(dateRow);
    auto *accept =
        enquiryRodo::mainButton(l10n.enquiryRodoAcceptOrder(),
                                QStringLiteral("enquiryRodoAcceptOrder"), isWriting(), glyph::done);
    connect(accept, &QPushButton::clicked, this, [this] { acceptOrder(); });
    column->addWidget(accept);

    // Keeps pointers to this build's widgets and is valid only as long as they are. The form is
    // fetched anew on each call.
    refresh = [this, content, error, chosen, accept] {
        const EnquiryRodoFormState &form = shownForm();
        // Enabled only while unreadStep is above this step's number, so 4 or less disables the
        // whole content.
        const bool enabled = host().unreadStep() > 4;
        content->setEnabled(enabled);
        error->setText(form.orderError);
        // Both branches set the colour as well as the text, because the label is reused: without
        // that, the error colour would stay after a date is chosen.
        if (form.deliveryDate) {
            chosen->setText(form.deliveryDate->toString(QStringLiteral("yyyy-MM-dd")));
            chosen->setColorRole(TextColor::primary);
        } else {
            chosen->setText(this->l10n().enquiryRodoSpecifyDate());
            chosen->setColorRole(TextColor::error);
        }
        const bool accepting = isWriting();
        accept->setBusy(accepting);
        // Accepting needs a date, no write in progress and a step that is enabled.
        accept->setEnabled(!accepting && form.deliveryDate.has_value() && enabled);
    };
    return activeCard(
        title, nullptr,
        enquiryRodo::chipOf(EnquiryRodoStep::Order, l10n.enquiryRodoOpen(), StatusIntent::info),
        content);
}

// Opens at most one date panel and stores the pick in the form it was opened for.
void EnquiryRodoOrderSection::chooseDate()
{
    if (m_datePanel && m_datePanel->isOpen())
        return;
    // Days of 24 hours from the clock's now; the picker opens on the day chosen, else on the
    // usual lead time, so that Enter on a reopened picker keeps the choice.
    const QDateTime now = host().container().read(clockProvider)().toLocalTime();
    const auto dayAfter = [&now](int days) { return now.addSecs(qint64(days) * 24 * 3600).date(); };
    // Passes today, the days 14 and 365 days ahead, and the date chosen so far, which may be
    // absent.
    auto *panel = new DatePickerPanel(
        host().page(), l10n().enquiryRodoDeliveryDate(),
        {now.date(), dayAfter(14), dayAfter(365), shownForm().deliveryDate},
        l10n().enquiryRodoCancel(), l10n().enquiryRodoChoose(), QLocale(l10n().localeName()));
    panel->setObjectName(QStringLiteral("enquiryRodoDateDialog"));
    // The panel deletes itself on closing, which also sets the QPointer m_datePanel to null, so
    // the check at the top never meets a dangling pointer.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    m_datePanel = panel;
    // A weak pointer keeps an open panel from prolonging the form's life. If the form is gone when
    // a day is picked, the pick is dropped.
    const std::weak_ptr<EnquiryRodoFormState> form = host().form();
    connect(panel, &DatePickerPanel::picked, this, [this, form](const QDate &date) {
        // Chosen for the capture it was opened on; another capture's form is left alone.
        const std::shared_ptr<EnquiryRodoFormState> chosenFor = form.lock();
        if (!chosenFor)
            return;
        chosenFor->deliveryDate = date;
        // A new date makes the last message outdated, whether it asked for a date or came from a
        // failed write.
        chosenFor->orderError.reset();
        showAgainIfShown(chosenFor);
    });
    panel->open();
}

// Starts the write that turns the proposal's quotation into an order for the chosen date.
void EnquiryRodoOrderSection::acceptOrder()
{
    EnquiryRodoFormState &form = shownForm();
    // The checks run from left to right, so the proposal is looked at only once the pipeline is
    // known to exist. The code below relies on both, and on the capture being set.
    if (isWriting() || !host().shownCapture() || !host().pipeline() || !host().pipeline()->proposal)
        return;
    // The accept button is disabled without a date, yet the method checks for itself, since the
    // date is dereferenced below.
    if (!form.deliveryDate) {
        form.orderError = l10n().enquiryRodoSpecifyDate();
        host().formChanged();
        return;
    }
    form.orderError.reset();
    // Written as year-month-day with month and day filled to two digits: March becomes 03 and the
    // fifth becomes 05. The result doesn't depend on the interface language.
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(form.deliveryDate->year())
                             .arg(form.deliveryDate->month(), 2, 10, QLatin1Char('0'))
                             .arg(form.deliveryDate->day(), 2, 10, QLatin1Char('0'));
    // Capture and quotation are copied, so the running write holds no reference into a pipeline
    // that a reload may replace.
    const QString capture = *host().shownCapture();
    const QString quotation = pipeline().proposal->quotation;
    startWrite<OrderAcceptResult>(
        [capture, date, quotation](const EnquiryRodoActionsController &actions) {
            return actions.acceptOrder(capture, date, quotation);
        },
        failureInto(&EnquiryRodoFormState::orderError));
}

} // namespace tavrik
