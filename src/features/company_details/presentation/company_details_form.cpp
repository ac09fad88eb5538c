/*
 * Shows the requisites as a form and saves them. The constructor registers the editable fields in
 * m_entries, which ties each one to its CompanyDetails member; validating, collecting the texts
 * and comparing them with the server's answer are loops over that table. submit() validates, takes
 * a snapshot and starts the save through m_run, and the outcome comes back to saved() or failed().
 * m_loaded is the server's record that saved() compares with to find fields the user emptied in
 * vain.
 */
#include "features/company_details/presentation/company_details_form.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/glyphs.h"
#include "features/company_details/application/company_details_providers.h"
#include "features/company_details/domain/company_details_checks.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

QWidget *noteBanner(const AppLocalizations &l10n)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("companyDetailsNote"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::info, 20);
    icon->setColorRole(TextColor::primary);
    auto *text = new TextBlock(l10n.companyDetailsNote(), TextRole::bodySmall);
    text->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return new AppCard(content, {}, {16, 12, 16, 12});
}

} // namespace

// loaded is the server's record and the base for later comparisons, while texts fills the fields,
// so the form can open with typed values that differ from the record. The save button takes its
// label from m_l10n because localizations has been moved from by then; m_l10n must therefore be
// declared ahead of m_save.
CompanyDetailsForm::CompanyDetailsForm(Container &container,
                                       std::shared_ptr<const AppLocalizations> localizations,
                                       CompanyDetails loaded, const CompanyDetails &texts,
                                       std::optional<QString> error, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_l10n(std::move(localizations))
    , m_loaded(std::move(loaded))
    , m_error(new ErrorBox)
    , m_save(new BusyButton(m_l10n->companyDetailsSave(), BusyButton::Look::saving(glyph::save)))
    , m_run(new WriteRun(this))
{
    setObjectName(QStringLiteral("companyDetailsForm"));
    const AppLocalizations &l10n = *m_l10n;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(noteBanner(l10n));
    m_error->setObjectName(QStringLiteral("companyDetailsError"));
    m_error->setIcon(glyph::error);
    m_error->setText(error);
    column->addWidget(m_error);

    // The name is built without addField() and so stays out of m_entries: it is neither validated
    // nor read back, and toSave() takes it from m_loaded.
    m_name = new FormField;
    m_name->setObjectName(QStringLiteral("companyDetailsField:name"));
    m_name->setLabel(l10n.companyDetailsName());
    m_name->setHint(l10n.companyDetailsNameHint());
    m_name->setHelp(l10n.companyDetailsNameHelp());
    m_name->setText(texts.name);
    m_name->edit()->setReadOnly(true);
    FormField *bin = addField(QStringLiteral("bin"), &CompanyDetails::bin, l10n.companyDetailsBin(),
                              l10n.companyDetailsBinHint(), texts);
    bin->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // The validator holds its own share of the localizations. Capturing the constructor's local
    // reference by reference would leave it dangling once the constructor returns.
    bin->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (companyDetailsChecks::isValidBin(text))
            return std::nullopt;
        return l10n->companyDetailsBinInvalid();
    });
    column->addWidget(section(l10n.companyDetailsGeneral(), {m_name, bin}));

    FormField *city = addField(QStringLiteral("city"), &CompanyDetails::city,
                               l10n.companyDetailsCity(), l10n.companyDetailsCityHint(), texts);
    FormField *address =
        addField(QStringLiteral("address"), &CompanyDetails::address, l10n.companyDetailsAddress(),
                 l10n.companyDetailsAddressHint(), texts);
    FormField *phone = addField(QStringLiteral("phone"), &CompanyDetails::phone,
                                l10n.companyDetailsPhone(), l10n.companyDetailsPhoneHint(), texts);
    phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    FormField *email = addField(QStringLiteral("email"), &CompanyDetails::email,
                                l10n.companyDetailsEmail(), l10n.companyDetailsEmailHint(), texts);
    email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (companyDetailsChecks::isValidEmail(text))
            return std::nullopt;
        return l10n->companyDetailsEmailInvalid();
    });
    FormField *website =
        addField(QStringLiteral("website"), &CompanyDetails::website, l10n.companyDetailsWebsite(),
                 l10n.companyDetailsWebsiteHint(), texts);
    website->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    column->addWidget(
        section(l10n.companyDetailsContacts(), {city, address, phone, email, website}));

    FormField *bankName =
        addField(QStringLiteral("bank_name"), &CompanyDetails::bankName,
                 l10n.companyDetailsBankName(), l10n.companyDetailsBankNameHint(), texts);
    FormField *iban = addField(QStringLiteral("bank_account"), &CompanyDetails::bankAccount,
                               l10n.companyDetailsIban(), l10n.companyDetailsIbanHint(), texts);
    iban->setHelp(l10n.companyDetailsIbanHelp());
    iban->edit()->setInputMethodHints(Qt::ImhPreferUppercase);
    iban->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (companyDetailsChecks::isValidIban(text))
            return std::nullopt;
        return l10n->companyDetailsIbanInvalid();
    });
    FormField *bic = addField(QStringLiteral("bik"), &CompanyDetails::bik, l10n.companyDetailsBic(),
                              l10n.companyDetailsBicHint(), texts);
    bic->edit()->setInputMethodHints(Qt::ImhPreferUppercase);
    bic->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (companyDetailsChecks::isValidBic(text))
            return std::nullopt;
        return l10n->companyDetailsBicInvalid();
    });
    column->addWidget(section(l10n.companyDetailsBank(), {bankName, iban, bic}));

    m_save->setObjectName(QStringLiteral("companyDetailsSave"));
    // The button is tied to the run, but Enter reaches submit() without it, which is why submit()
    // also asks m_run whether a save is under way.
    m_run->bind(m_save);
    connect(m_save, &QPushButton::clicked, this, &CompanyDetailsForm::submit);
    column->addWidget(m_save);
    // Enter in any field saves, as the button does.
    for (const Entry &entry : std::as_const(m_entries))
        connect(entry.field->edit(), &QLineEdit::returnPressed, this, &CompanyDetailsForm::submit);
}

// Creates an editable field and registers it. The order of the calls is the order of m_entries,
// and submit() scrolls to the first refused entry, so the calls should follow the order on screen.
// The field has no parent until section() puts it into a layout.
FormField *CompanyDetailsForm::addField(const QString &key, QString CompanyDetails::*member,
                                        const QString &label, const QString &hint,
                                        const CompanyDetails &texts)
{
    auto *field = new FormField;
    field->setObjectName(QStringLiteral("companyDetailsField:") + key);
    field->setLabel(label);
    field->setHint(hint);
    field->setText(texts.*member);
    m_entries.append({key, member, field, label});
    return field;
}

// Stacks the fields in a card under a title. Adding them to the layout of content makes that
// widget their parent, which then owns them.
QWidget *CompanyDetailsForm::section(const QString &title, const QList<FormField *> &fields)
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SectionLabel(title));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (FormField *field : fields)
        column->addWidget(field);
    layout->addWidget(new AppCard(content));
    return section;
}

// Finds a field by the key given to addField(), such as "bank_account", or by "name" for the
// read-only one. An unknown key gives nullptr.
FormField *CompanyDetailsForm::field(const QString &key) const
{
    if (key == QLatin1String("name"))
        return m_name;
    for (const Entry &entry : m_entries)
        if (entry.key == key)
            return entry.field;
    return nullptr;
}

// Returns the texts exactly as typed, with their spaces, unlike toSave(). Starting from m_loaded
// carries over the company and the name, which have no entry in the table.
CompanyDetails CompanyDetailsForm::typedTexts() const
{
    CompanyDetails texts = m_loaded;
    for (const Entry &entry : m_entries)
        texts.*entry.member = entry.field->text();
    return texts;
}

bool CompanyDetailsForm::isSaving() const
{
    return m_run->isBusy();
}

std::optional<QString> CompanyDetailsForm::errorText() const
{
    return m_error->text();
}

// Builds the record to send: the company and the name from the server's record, the rest from the
// fields. The account also loses its inner spaces, so "KZ12 3456" becomes "KZ123456", whereas an
// address such as " Abay 10 " is only trimmed at its ends.
CompanyDetails CompanyDetailsForm::toSave() const
{
    CompanyDetails details;
    details.company = m_loaded.company;
    details.name = m_loaded.name;
    for (const Entry &entry : m_entries)
        details.*entry.member = entry.member == &CompanyDetails::bankAccount
                                    ? companyDetailsChecks::ibanOf(entry.field->text())
                                    : entry.field->text().trimmed();
    return details;
}

void CompanyDetailsForm::submit()
{
    if (m_run->isBusy())
        return;
    // Every field shows its message at once, not only the first refused one.
    FormField *firstRefused = nullptr;
    // validate() stands first in the condition so that it runs for each entry. With the operands
    // swapped, the fields after the first refused one would not be checked and would show no
    // message.
    for (const Entry &entry : std::as_const(m_entries))
        if (!entry.field->validate() && !firstRefused)
            firstRefused = entry.field;
    if (firstRefused) {
        revealInScroll(firstRefused);
        return;
    }
    // Removes the message of an earlier attempt, so that it does not stand beside the new save.
    m_error->setText(std::nullopt);
    const CompanyDetails sending = toSave();
    // What the server had for the fields the user emptied: the save leaves those out.
    CompanyDetails before = m_loaded;
    // The captures live in the lambda object and not in the coroutine's frame, so that object has
    // to last until the task ends, as self, before and sending are used after the wait. The form
    // itself is held weakly because it may be closed meanwhile.
    m_run->start([self = QPointer<CompanyDetailsForm>(this), container = &m_container, sending,
                  before = std::move(before)]() -> QCoro::Task<> {
        try {
            // Returns only after the details have been read again where that was needed, so the
            // form may have been destroyed even though the save succeeded.
            auto saving = container->notifier(companyDetailsControllerProvider).save(sending);
            const CompanyDetails stored = co_await std::move(saving);
            if (self) {
                // Puts back the record from the moment of the press, so that saved() compares with
                // what the user saw then, even if m_loaded has changed during the wait.
                self->m_loaded = before;
                self->saved(sending, stored);
            }
        } catch (...) {
            if (self)
                self->failed(std::current_exception());
        }
    });
}

// Handles a confirmed save. m_loaded must still be the record from before it, since a field counts
// as kept only when it had a value, was sent empty and is still filled in the answer.
void CompanyDetailsForm::saved(const CompanyDetails &sent, const CompanyDetails &stored)
{
    // A field left empty is not sent, so the server keeps its value: say so rather than
    // report a success, and show the value the field still has.
    QStringList kept;
    for (const Entry &entry : std::as_const(m_entries)) {
        const QString &held = m_loaded.*entry.member;
        const QString &stillThere = stored.*entry.member;
        // With "Almaty" held, "" sent and "Almaty" stored, the city is listed and its field filled
        // again. If the answer has no city either, the value is really gone and nothing is
        // reported.
        if (!held.isEmpty() && (sent.*entry.member).isEmpty() && !stillThere.isEmpty()) {
            kept.append(entry.label);
            entry.field->setText(stillThere);
        }
    }
    // Replaced only after the loop, because held refers into m_loaded and needs the old values.
    m_loaded = stored;
    if (!kept.isEmpty()) {
        // The labels are joined into one message, for example "City, Phone". The other fields were
        // saved all the same, so the new record stays in m_loaded.
        m_error->setText(m_l10n->companyDetailsNotCleared(kept.join(QStringLiteral(", "))));
        revealInScroll(m_error);
        return;
    }
    AppFeedback::showDone(this, m_l10n->companyDetailsSaved());
}

// Shows why the save failed. The typed texts and m_loaded are left as they are, so the user can
// correct a field and press again.
void CompanyDetailsForm::failed(std::exception_ptr failure)
{
    QString text = errorMessageOf(failure);
    try {
        // Raised again only to learn its type. A refusal that brings its own text, and any other
        // failure, keeps the message worked out above; the empty handler at the end stops the
        // exception from leaving this method.
        std::rethrow_exception(failure);
    } catch (const PermissionFailure &refused) {
        // A refusal that does not say why is the owner-only rule.
        if (refused.serverMessage().value_or(QString()).trimmed().isEmpty())
            text = m_l10n->companyDetailsOwnerOnly();
    } catch (...) {
    }
    m_error->setText(text);
    // The error box sits at the top of the form and the save button at the bottom, so the message
    // could otherwise appear out of view.
    revealInScroll(m_error);
}

} // namespace tavrik
