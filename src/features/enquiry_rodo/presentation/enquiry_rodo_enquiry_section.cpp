/*
 * Draws the first step's card and sends the conversion of a capture into an enquiry. build() lays
 * out either a finished card or an open form, and for the form it also hands back a refresh
 * function that brings the status, error, customer candidates, measurer list and busy state up to
 * date. The buttons all lead to convert(), which makes the request from the form and starts the
 * write. Its outcome goes back into the form as candidates or an error, from where refresh shows
 * it.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_enquiry_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_slot.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"
#include "features/team/domain/team_member.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

EnquiryRodoEnquirySection::EnquiryRodoEnquirySection(EnquiryRodoSectionHost &host)
    : EnquiryRodoSection(EnquiryRodoStep::Enquiry, host)
{
}

// Covers what build() lays down once: the enquiry and customer of a finished step, and the spoken
// words. Status, error, candidates and members are left out because refresh updates them in place.
// The prefix and the separators keep the two states and the parts distinct.
QString EnquiryRodoEnquirySection::shapeKey() const
{
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    return (pipeline.isEnquiryCreated()
                ? QStringLiteral("done") + *pipeline.enquiry + QChar(0x1f) + pipeline.customer
                : QStringLiteral("open")) +
           QChar(0x1f) + pipeline.capture.spokenText;
}

QWidget *EnquiryRodoEnquirySection::build(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = this->l10n();
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    EnquiryRodoFormState &form = shownForm();
    auto *content = new QWidget;
    auto *column = enquiryRodo::columnOf(content, 12);
    auto *words =
        TextBlock::styled(QStringLiteral("«") + pipeline.capture.spokenText + QStringLiteral("»"),
                          TextRole::bodyLarge);
    words->setObjectName(QStringLiteral("enquiryRodoSpokenText"));
    // Only the italic flag changes; the rest of the font that the text role gave stays.
    QFont italic = words->font();
    italic.setItalic(true);
    words->setFont(italic);
    column->addWidget(words);
    const QString title = enquiryRodo::stepTitle(l10n, EnquiryRodoStep::Enquiry) +
                          QStringLiteral(": ") + l10n.enquiryRodoCustomerWords();
    // A finished step leaves `refresh` unset: the enquiry, customer and words it shows are all
    // part of shapeKey().
    if (pipeline.isEnquiryCreated()) {
        column->addWidget(enquiryRodo::doneBox(enquiryRodo::doneLineWithDetail(
            l10n.enquiryRodoStepEnquiry() + QStringLiteral(": ") + *pipeline.enquiry,
            pipeline.customer)));
        return activeCard(title, nullptr,
                          enquiryRodo::chipOf(EnquiryRodoStep::Enquiry, l10n.enquiryRodoOpen(),
                                              StatusIntent::success),
                          content);
    }

    ErrorBox *error =
        enquiryRodo::errorBanner(form.enquiryError, QStringLiteral("enquiryRodoError1"));
    column->addWidget(error);
    // Takes the place between the error and the name field now, so that a card made later by
    // refresh appears there and not at the end of the column.
    auto *ambiguity = new EnquiryRodoSlot(column);
    column->addWidget(enquiryRodo::field(l10n.enquiryRodoCustomerName(), {}, form.customerName,
                                         QStringLiteral("enquiryRodoCustomerName"), glyph::person));
    auto *measurer = new EnquiryRodoSlot(column);
    auto *create = enquiryRodo::mainButton(l10n.enquiryRodoCreateEnquiry(),
                                           QStringLiteral("enquiryRodoCreateEnquiry"), isWriting(),
                                           glyph::chevronRight);
    // Sends no customer and no separate name, so convert() takes the name from the form.
    connect(create, &QPushButton::clicked, this, [this] { convert(std::nullopt, std::nullopt); });
    column->addWidget(create);
    // The card gets an empty holder for its chip, which refresh fills, because the capture's
    // status can change without changing shapeKey().
    auto *chipHolder = new QWidget;
    auto *chipRow = new QHBoxLayout(chipHolder);
    chipRow->setContentsMargins(0, 0, 0, 0);
    auto *chip = new EnquiryRodoSlot(chipRow);

    // Captures the widgets but reads the form and the pipeline anew on each run; the references
    // taken above belong to this one build.
    refresh = [this, error, ambiguity, measurer, create, chip] {
        const EnquiryRodoFormState &form = shownForm();
        const QString status = this->pipeline().capture.status;
        chip->present(status, [&] {
            return enquiryRodo::chipOf(EnquiryRodoStep::Enquiry, status, StatusIntent::info);
        });
        error->setText(form.enquiryError);
        // Stays empty without candidates. The "shown" prefix sets an empty candidate list apart
        // from none at all: the former still gets a card, with just the button for a new customer.
        QString candidatesKey;
        if (form.candidates) {
            candidatesKey = QStringLiteral("shown");
            for (const CustomerCandidate &candidate : *form.candidates)
                candidatesKey += QChar(0x1e) + candidate.name + QChar(0x1f) +
                                 candidate.customerName + QChar(0x1f) +
                                 candidate.mobileNo.value_or(QString());
        }
        // The key holds everything the card shows of the candidates, so a changed phone number
        // counts as a change too.
        ambiguity->present(candidatesKey, [this]() -> QWidget * {
            return shownForm().candidates ? ambiguityCard(*shownForm().candidates) : nullptr;
        });
        // One conversion at a time: every control that sends one waits for it.
        const bool converting = isWriting();
        // Runs after present(), so that a card made in this same pass is also disabled while a
        // conversion is under way.
        if (QWidget *card = ambiguity->child())
            for (QPushButton *button : card->findChildren<QPushButton *>())
                button->setEnabled(!converting);
        // Members who are not enabled are left out; a list that has not loaded leaves this empty,
        // and then there is no picker.
        QList<TeamMember> offered;
        if (host().members())
            for (const TeamMember &member : *host().members())
                if (member.enabled)
                    offered.append(member);
        // Includes the position as worded in the interface language, since the picker's entries
        // show it.
        QString membersKey;
        for (const TeamMember &member : offered)
            membersKey += QChar(0x1e) + member.email + QChar(0x1f) + member.displayName +
                          QChar(0x1f) + member.position.localizedName(this->l10n());
        // The maker borrows the local `offered` by reference, so it must run inside this call and
        // must not be kept for later.
        measurer->present(membersKey, [this, &offered]() -> QWidget * {
            return offered.isEmpty() ? nullptr : measurerPicker(offered);
        });
        create->setBusy(converting);
    };
    return activeCard(title, nullptr, chipHolder, content);
}

// Offers each matching customer as a button, and below them one that goes on with a new customer.
// The buttons start enabled; refresh sets their state right after the card is made.
QWidget *EnquiryRodoEnquirySection::ambiguityCard(const QList<CustomerCandidate> &candidates)
{
    const AppLocalizations &l10n = this->l10n();
    auto *card = new EnquiryRodoTintedBox(EnquiryRodoTintedBox::Tone::primary);
    card->setObjectName(QStringLiteral("enquiryRodoAmbiguity"));
    auto *cardColumn = enquiryRodo::columnOf(card, 8, {14, 12, 14, 12});
    auto *icon = new AppIcon(glyph::group, 20);
    icon->setColorRole(TextColor::primary);
    cardColumn->addWidget(enquiryRodo::iconRow(
        icon, TextBlock::styled(l10n.enquiryRodoAmbiguousTitle(), TextRole::titleSmall,
                                TextColor::normal, 700)));
    cardColumn->addWidget(TextBlock::styled(l10n.enquiryRodoAmbiguousHint(), TextRole::bodySmall,
                                            TextColor::onSurfaceVariant));
    for (const CustomerCandidate &candidate : candidates) {
        // A dense row that is a button: Tab reaches it, Enter and Space press it.
        auto *entry = new QPushButton;
        entry->setObjectName(QStringLiteral("enquiryRodoCandidate"));
        entry->setProperty(design::buttonVariant, QStringLiteral("text"));
        entry->setProperty("candidate", candidate.name);
        entry->setAutoDefault(true);
        entry->setAccessibleName(candidate.customerName);
        auto *entryRow = new QHBoxLayout(entry);
        entryRow->setContentsMargins(8, 4, 8, 4);
        entryRow->addWidget(new AppIcon(glyph::person, 20));
        auto *names = new QWidget;
        // Lets clicks on the texts through to the button beneath, which would otherwise not see
        // them.
        names->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *namesColumn = enquiryRodo::columnOf(names, 0);
        namesColumn->addWidget(TextBlock::styled(candidate.customerName, TextRole::bodyMedium));
        if (candidate.mobileNo && !candidate.mobileNo->isEmpty())
            namesColumn->addWidget(TextBlock::styled(*candidate.mobileNo, TextRole::bodySmall,
                                                     TextColor::onSurfaceVariant));
        entryRow->addWidget(names, 1);
        entryRow->addWidget(new AppIcon(glyph::arrowForwardIos, 16));
        // A push button sizes itself by its own text and icon, not by a layout inside it, so the
        // height is set by hand: 56 with a phone number, 44 without.
        entry->setMinimumHeight(candidate.mobileNo ? 56 : 44);
        // The handler keeps its own copy of the name, as the form's candidate list can be replaced
        // or reset later.
        const QString name = candidate.name;
        connect(entry, &QPushButton::clicked, this, [this, name] { convert(name, std::nullopt); });
        cardColumn->addWidget(entry);
    }
    auto *asNew = new QPushButton(l10n.enquiryRodoCreateNewCustomer());
    asNew->setObjectName(QStringLiteral("enquiryRodoCreateNew"));
    asNew->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    asNew->setAutoDefault(true);
    // The name is read at the press, so the form's value at that moment counts, not the one from
    // when the card was made.
    connect(asNew, &QPushButton::clicked, this,
            [this] { convert(std::nullopt, shownForm().customerName.trimmed()); });
    cardColumn->addWidget(asNew);
    return card;
}

QWidget *EnquiryRodoEnquirySection::measurerPicker(const QList<TeamMember> &offered)
{
    const AppLocalizations &l10n = this->l10n();
    auto *measurer = new QWidget;
    auto *measurerColumn = enquiryRodo::columnOf(measurer, 4);
    measurerColumn->addWidget(enquiryRodo::iconRow(
        new AppIcon(glyph::engineering, 18),
        TextBlock::styled(l10n.enquiryRodoAssignMeasurer(), TextRole::labelLarge)));
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("enquiryRodoMeasurer"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    // The blank first entry, with an empty e-mail as its data, lets the user assign nobody.
    combo->addItem(QString(), QString());
    for (const TeamMember &member : offered)
        combo->addItem(member.displayName + QStringLiteral(" (") +
                           member.position.localizedName(l10n) + QStringLiteral(")"),
                       member.email);
    // An e-mail that is no longer offered gives -1 from findData and so shows the blank entry. The
    // form keeps its value, and convert() checks it again before sending.
    combo->setCurrentIndex(
        shownForm().measurer ? std::max(0, combo->findData(*shownForm().measurer)) : 0);
    // Connected only after the box is filled and set. Adding the first item already changes the
    // current index, and a handler connected earlier would overwrite the form's measurer with that
    // blank entry.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
        shownForm().measurer = enquiryRodo::nonEmpty(combo->itemData(index).toString());
    });
    measurerColumn->addWidget(combo);
    return measurer;
}

// `customer` is the document name of a picked candidate, or none; without `newName` the form's
// trimmed customer name is sent, also alongside a picked candidate.
void EnquiryRodoEnquirySection::convert(std::optional<QString> customer,
                                        std::optional<QString> newName)
{
    // Repeats the check behind the disabled buttons, so a press that still arrives during a write
    // starts no second conversion.
    if (!host().shownCapture() || isWriting())
        return;
    // Only the old error goes now. The candidates stay until the outcome is known, so their card
    // remains in place during the write.
    shownForm().enquiryError.reset();
    // Only members on offer can be chosen; a list that has not loaded offers none.
    std::optional<QString> measurer = shownForm().measurer;
    bool offered = false;
    if (host().members() && measurer)
        for (const TeamMember &member : *host().members())
            offered = offered || (member.enabled && member.email == *measurer);
    // Filled by position, in the order of the struct's fields. The measurer and the customer have
    // the same type, so swapping them would still compile.
    ConvertCaptureRequest request{offered ? measurer : std::nullopt, *host().shownCapture(),
                                  std::move(customer),
                                  newName.value_or(shownForm().customerName.trimmed())};
    // The outcome handler captures nothing and works on the form it is given, so it does not
    // depend on which capture is shown when the reply comes.
    startWrite<ConvertResult>(
        [request](const EnquiryRodoActionsController &actions) { return actions.convert(request); },
        [](EnquiryRodoFormState &form, std::exception_ptr failure) {
            if (!failure) {
                form.candidates.reset();
                return;
            }
            // Rethrowing is how the type of a stored exception is found. An ambiguous customer is
            // a question to the user, so it fills the candidates and sets no error text.
            try {
                std::rethrow_exception(failure);
            } catch (const AmbiguousCustomerException &ambiguity) {
                form.candidates = ambiguity.candidates();
            } catch (...) {
                // Any other failure leaves the candidates alone, so a card already shown stays and
                // the user can pick again.
                form.enquiryError = enquiryRodo::failureMessage(failure);
            }
        });
}

} // namespace tavrik
