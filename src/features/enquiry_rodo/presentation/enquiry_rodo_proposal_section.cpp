/*
 * Shows the proposal step as one of three cards: faint until the enquiry exists, a form while
 * there is no proposal, and a done line once there is one. shapeKey() names the card and build()
 * makes it, so both must test the same conditions. Edits go into the form state, draftProposal()
 * checks them and starts the write, and the refresh callback brings the error and the busy state
 * back into the widgets.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_proposal_section.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/theme/design_properties.h"
#include "core/navigation/router.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

EnquiryRodoProposalSection::EnquiryRodoProposalSection(EnquiryRodoSectionHost &host)
    : EnquiryRodoSection(EnquiryRodoStep::Proposal, host)
{
}

// What is typed, the error and the busy state are left out of the key, since they change in place.
// The separator keeps the quotation and the date apart: without it "Q1" with "2" and "Q" with "12"
// would give the same key.
QString EnquiryRodoProposalSection::shapeKey() const
{
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.isEnquiryCreated())
        return QStringLiteral("inactive");
    return pipeline.proposal ? QStringLiteral("done") + pipeline.proposal->quotation + QChar(0x1f) +
                                   pipeline.proposal->validTill.value_or(QString())
                             : QStringLiteral("open");
}

QWidget *EnquiryRodoProposalSection::build(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = this->l10n();
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.isEnquiryCreated())
        return enquiryRodo::inactiveSection(l10n, EnquiryRodoStep::Proposal);
    EnquiryRodoFormState &form = shownForm();
    const QString title = enquiryRodo::stepTitle(l10n, EnquiryRodoStep::Proposal);
    auto *content = new QWidget;
    auto *column = enquiryRodo::columnOf(content, 12);
    if (pipeline.proposal) {
        column->addWidget(enquiryRodo::doneBox(enquiryRodo::doneLineWithDetail(
            l10n.enquiryRodoStepProposal() + QStringLiteral(": ") + pipeline.proposal->quotation,
            pipeline.proposal->validTill.value_or(QString()))));
        return activeCard(title, nullptr,
                          enquiryRodo::chipOf(EnquiryRodoStep::Proposal, l10n.enquiryRodoDraft(),
                                              StatusIntent::success),
                          content);
    }

    auto *catalog = new QPushButton(l10n.enquiryRodoItemsCatalog());
    catalog->setObjectName(QStringLiteral("enquiryRodoItemsCatalog"));
    catalog->setProperty(design::buttonVariant, QStringLiteral("text"));
    // Outside a dialog a push button answers Enter only with this set.
    catalog->setAutoDefault(true);
    connect(catalog, &QPushButton::clicked, this,
            [this] { host().router().push(QStringLiteral("/items")); });
    ErrorBox *error =
        enquiryRodo::errorBanner(form.proposalError, QStringLiteral("enquiryRodoError3"));
    column->addWidget(error);
    column->addWidget(enquiryRodo::field(l10n.enquiryRodoItemName(), l10n.enquiryRodoItemNameHint(),
                                         form.itemName, QStringLiteral("enquiryRodoItemName"),
                                         glyph::store));
    column->addWidget(enquiryRodo::field(
        l10n.enquiryRodoItemDescription(), l10n.enquiryRodoItemDescriptionHint(), form.description,
        QStringLiteral("enquiryRodoItemDescription"), glyph::description));
    auto *quantity = enquiryRodo::field(l10n.enquiryRodoQuantity(), {}, form.quantity,
                                        QStringLiteral("enquiryRodoQuantity"));
    auto *price = enquiryRodo::field(l10n.enquiryRodoUnitPrice(), {}, form.unitPrice,
                                     QStringLiteral("enquiryRodoUnitPrice"), glyph::payments);
    // The hints only guide the input method's keyboard and do not filter the text, so
    // draftProposal() still has to parse both numbers.
    quantity->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(enquiryRodo::pairRow(quantity, 1, price, 2));
    auto *draft = enquiryRodo::mainButton(l10n.enquiryRodoDraftProposal(),
                                          QStringLiteral("enquiryRodoDraftProposal"), isWriting(),
                                          glyph::chevronRight);
    connect(draft, &QPushButton::clicked, this, [this] { draftProposal(); });
    column->addWidget(draft);

    // The callback holds plain pointers to the widgets of this build, so it must be dropped when
    // the card is made again. The form is fetched anew on each call.
    refresh = [this, content, catalog, error, draft] {
        const EnquiryRodoFormState &form = shownForm();
        // Step 3 may act only when the first unread step lies after it: 3 or less disables the
        // card, while 4, or the 5 that means all was read, leaves it enabled.
        const bool enabled = host().unreadStep() > 3;
        content->setEnabled(enabled);
        // The catalog button is handed to the card apart from content, so disabling content does
        // not reach it.
        catalog->setEnabled(enabled);
        error->setText(form.proposalError);
        const bool drafting = isWriting();
        draft->setBusy(drafting);
        draft->setEnabled(!drafting && enabled);
    };
    return activeCard(
        title, catalog,
        enquiryRodo::chipOf(EnquiryRodoStep::Proposal, l10n.enquiryRodoOpen(), StatusIntent::info),
        content);
}

void EnquiryRodoProposalSection::draftProposal()
{
    EnquiryRodoFormState &form = shownForm();
    if (isWriting() || !host().shownCapture() || !host().pipeline())
        return;
    const QString itemName = form.itemName.trimmed();
    std::optional<QString> refused;
    const TypedNumber quantity = readQuantity(form.quantity, l10n());
    const TypedNumber price = readUnitPrice(form.unitPrice, l10n());
    // The checks run in the order name, quantity, price, and only the first refusal is shown: an
    // empty name together with a bad quantity reports the name. Both numbers can be dereferenced
    // further down only because this chain has ruled out missing values.
    if (itemName.isEmpty())
        refused = l10n().enquiryRodoItemName();
    else if (!quantity.value())
        refused = l10n().typedNumberInField(l10n().enquiryRodoQuantity(), quantity.refusalText());
    else if (!price.value())
        refused = l10n().typedNumberInField(l10n().enquiryRodoUnitPrice(), price.refusalText());
    if (refused) {
        form.proposalError = refused;
        host().formChanged();
        return;
    }
    form.proposalError.reset();
    const ProposalItem item{itemName, *quantity.value(), *price.value(),
                            form.description.trimmed()};
    const QString capture = *host().shownCapture();
    const QString enquiry = pipeline().enquiry.value_or(QString());
    // Everything sent is copied into the callback, so later edits or another choice of capture do
    // not change it. A failure is directed to the same form field as the refusals above.
    startWrite<ProposalResult>(
        [capture, enquiry, item](const EnquiryRodoActionsController &actions) {
            return actions.draftProposal(capture, enquiry, {item});
        },
        failureInto(&EnquiryRodoFormState::proposalError));
}

} // namespace tavrik
