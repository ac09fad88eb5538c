/*
 * Shows one integration's settings on a card and runs its two kinds of write: saving the settings
 * and deleting a stored key. Either provider's config is first mapped to one Config, so showing
 * and updating it needs no branch on the provider. A write runs through m_run, calls the
 * repository, then invalidates integrationStatusProvider and waits for the new read. The card's
 * stored-key marks and status box change when the screen passes that read back to setConfig. The
 * writes are static coroutines that hold a QPointer, because the card may be destroyed while a
 * call travels.
 */
#include "features/integration_settings/presentation/integration_card.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/state/settle.h"
#include "features/integration_settings/data/integration_settings_repository.h"
#include "features/integration_settings/presentation/integration_status_box.h"
#include "features/integration_settings/presentation/secret_input_field.h"
#include "features/integration_settings/presentation/toggle_switch.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

// Filled by position, so the order must follow the fields of Config. The secret flags are both
// bool and the last three are all optional texts, so a swapped pair would still compile.
IntegrationCard::Config IntegrationCard::Config::of(const TrustMeConfig &config)
{
    return {config.enabled,    config.organizationBin, config.apiTokenSet, config.webhookSecretSet,
            config.lastStatus, config.lastCheckedOn,   config.lastError};
}

IntegrationCard::Config IntegrationCard::Config::of(const KaspiConfig &config)
{
    return {config.enabled,    config.merchantId,    config.apiKeySet, config.webhookSecretSet,
            config.lastStatus, config.lastCheckedOn, config.lastError};
}

namespace {

QWidget *switchRow(const QString &title, const QString &subtitle, ToggleSwitch *toggle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *heading = new TextBlock(title, TextRole::titleMedium);
    heading->setWeight(600);
    auto *line = new TextBlock(subtitle, TextRole::bodySmall);
    line->setColorRole(TextColor::onSurfaceVariant);
    lines->addWidget(heading);
    lines->addWidget(line);
    layout->addLayout(lines, 1);
    // The two texts are separate widgets, so the switch carries them itself for screen readers:
    // "A" and "B" become "A. B".
    toggle->setAccessibleName(title + QStringLiteral(". ") + subtitle);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

// The two key fields are made in the body, not in the initializer list, because their names and
// texts depend on the kind and their delete callbacks capture this.
IntegrationCard::IntegrationCard(Container &container,
                                 std::shared_ptr<const AppLocalizations> localizations, Kind kind,
                                 const Config &config, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_l10n(std::move(localizations))
    , m_kind(kind)
    , m_config(config)
    , m_switch(new ToggleSwitch)
    , m_identifier(new FormField)
    , m_statusSlot(new QWidget)
    , m_save(new BusyButton(m_l10n->integrationSave(), BusyButton::Look::saving(glyph::save)))
    , m_run(new WriteRun(this))
{
    const AppLocalizations &l10n = *m_l10n;
    const bool trustMe = kind == Kind::trustMe;
    setObjectName(QStringLiteral("integrationCard:") + provider());
    // This name goes to the server when the stored key is deleted, so it must be one that
    // clearSecret accepts for this provider.
    const QString secretKey = trustMe ? QStringLiteral("api_token") : QStringLiteral("api_key");
    const QString secretLabel = trustMe ? l10n.integrationApiToken() : l10n.integrationApiKey();
    const QString webhookLabel = l10n.integrationWebhookSecret();
    m_secret = new SecretInputField(
        l10n, secretKey, secretLabel,
        trustMe ? l10n.integrationApiTokenHint() : l10n.integrationApiKeyHint(),
        [this, secretKey, secretLabel] { confirmClear(secretKey, secretLabel); });
    m_webhook = new SecretInputField(
        l10n, QStringLiteral("webhook_secret"), webhookLabel, l10n.integrationWebhookSecretHint(),
        [this, webhookLabel] { confirmClear(QStringLiteral("webhook_secret"), webhookLabel); });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_switch->setObjectName(QStringLiteral("integrationSwitch"));
    column->addWidget(
        switchRow(trustMe ? l10n.integrationTrustMeSwitch() : l10n.integrationKaspiSwitch(),
                  l10n.integrationEnable(), m_switch));
    m_identifier->setObjectName(QStringLiteral("integrationIdentifier"));
    m_identifier->setLeadingIcon(trustMe ? glyph::badge : glyph::storefront);
    m_identifier->setLabel(trustMe ? l10n.integrationOrganizationBin()
                                   : l10n.integrationMerchantId());
    m_identifier->setHint(trustMe ? l10n.integrationOrganizationBinHint()
                                  : l10n.integrationMerchantIdHint());
    // A hint to the input method, not a check: the text is sent as it stands in the field.
    if (trustMe)
        m_identifier->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_identifier);
    column->addWidget(m_secret);
    column->addWidget(m_webhook);
    auto *slotLayout = new QVBoxLayout(m_statusSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_statusSlot);
    m_save->setObjectName(QStringLiteral("integrationSave"));
    connect(m_save, &QPushButton::clicked, this, &IntegrationCard::save);
    // Save and the deletes are one run: one write of this card at a time, each once per press.
    m_run->bind(m_save);
    for (SecretInputField *secret : {m_secret, m_webhook}) {
        // Binding the delete buttons to the same run as Save disables them while any write of this
        // card is under way, so a delete cannot overlap a save.
        QWidget *remove = secret->deleteButton();
        m_run->bind(remove, [remove](bool busy) { remove->setEnabled(!busy); });
    }
    column->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(content));

    // m_config already equals config here and setConfig would return at once, so the first values
    // are written directly.
    m_switch->setChecked(config.enabled);
    m_identifier->setText(config.identifier.value_or(QString()));
    m_secret->setConfigured(config.secretSet);
    m_webhook->setConfigured(config.webhookSecretSet);
    showStatus(config);
}

QString IntegrationCard::provider() const
{
    return m_kind == Kind::trustMe ? QStringLiteral("trustme") : QStringLiteral("kaspi");
}

QString IntegrationCard::providerName() const
{
    return m_kind == Kind::trustMe ? QStringLiteral("TrustMe") : QStringLiteral("Kaspi Pay");
}

// An equal config returns early, which is what lets unsaved edits survive a re-read: if the server
// still says off and the user has moved the switch on, it stays on. A difference in any field,
// even only lastCheckedOn, writes the server's switch and identifier again. Text typed into the
// key fields is not written here.
void IntegrationCard::setConfig(const Config &config)
{
    if (config == m_config)
        return;
    m_config = config;
    m_switch->setChecked(config.enabled);
    const QString identifier = config.identifier.value_or(QString());
    if (m_identifier->text() != identifier)
        m_identifier->setText(identifier);
    m_secret->setConfigured(config.secretSet);
    m_webhook->setConfigured(config.webhookSecretSet);
    showStatus(config);
}

// Leaves m_config alone: it still holds the server's values this card was built with. A following
// setConfig with those same values therefore returns early and does not overwrite the inputs
// copied here.
void IntegrationCard::takeInputsFrom(const IntegrationCard &other)
{
    m_switch->setChecked(other.m_switch->isChecked());
    m_identifier->setText(other.m_identifier->text());
    m_secret->input()->setText(other.m_secret->typed());
    m_webhook->input()->setText(other.m_webhook->typed());
}

// Builds the box anew for each config instead of updating it. A check time alone shows no box; it
// needs a status or an error beside it.
void IntegrationCard::showStatus(const Config &config)
{
    if (m_statusBox) {
        m_statusSlot->layout()->removeWidget(m_statusBox);
        // Deleting the box also nulls the QPointer, so statusBox() returns null when no new box
        // follows.
        delete m_statusBox;
    }
    const bool shown = config.lastStatus || config.lastError;
    if (shown) {
        m_statusBox = new IntegrationStatusBox(*m_l10n, config.lastStatus, config.lastError,
                                               config.lastCheckedOn);
        m_statusSlot->layout()->addWidget(m_statusBox);
    }
    m_statusSlot->setVisible(shown);
}

void IntegrationCard::save()
{
    // What leaves with this press: a key typed while it travels is the user's next one.
    const Sent sent{m_switch->isChecked(), m_identifier->text(), m_secret->typed(),
                    m_webhook->typed()};
    // The lambda is no coroutine itself; it passes copies of self and sent into runSave's own
    // frame, so they outlive both the lambda and this call.
    m_run->start([self = QPointer(this), sent] { return runSave(self, sent); });
}

// The card must exist on entry. What is needed after the first co_await is copied to locals before
// it, and self is tested again before each later use. The container is held by reference and must
// outlive the run, even when the card does not.
QCoro::Task<> IntegrationCard::runSave(QPointer<IntegrationCard> self, Sent sent)
{
    Container &container = self->m_container;
    const auto l10n = self->m_l10n;
    const Kind kind = self->m_kind;
    const auto repository = container.read(integrationSettingsRepositoryProvider);
    // A co_await is not allowed inside a catch block, so the exception is kept here and rethrown
    // after the status has been read again.
    std::exception_ptr failure;
    bool mayHaveLanded = false;
    try {
        if (kind == Kind::trustMe) {
            auto saving =
                repository->saveTrustMe(sent.enabled, sent.identifier, sent.secret, sent.webhook);
            co_await std::move(saving);
        } else {
            auto saving =
                repository->saveKaspi(sent.enabled, sent.identifier, sent.secret, sent.webhook);
            co_await std::move(saving);
        }
    } catch (const UnconfirmedWriteFailure &) {
        // The outcome is unknown: the server may have stored the values. The status is read again
        // as after a success, but the typed keys stay and no success message is shown.
        failure = std::current_exception();
        mayHaveLanded = true;
    } catch (...) {
        // On other failures nothing is read again, and the card keeps its inputs for another try.
        failure = std::current_exception();
    }
    if (!failure && self) {
        // Only the keys that were sent are spent; one typed meanwhile stays for the next save.
        for (auto [field, key] :
             {std::pair{self->m_secret, sent.secret}, std::pair{self->m_webhook, sent.webhook}}) {
            // If "k1" was sent and the field now holds "k2", the texts differ and "k2" stays; if
            // it still holds "k1", it is cleared.
            if (field->typed() == key)
                field->clear();
        }
        AppFeedback::showDone(self, l10n->integrationSettingsSaved());
    }
    if (!failure || mayHaveLanded) {
        // The cards show what the server holds now, also after a save that may have landed.
        container.invalidate(integrationStatusProvider);
        // Awaiting the read keeps the run busy until it has ended, so the next write starts from a
        // settled status. This happens even if the card is gone, as other watchers need the new
        // status too.
        auto settling = settleReads(container, integrationStatusProvider);
        co_await std::move(settling);
    }
    // Rethrown last, so the failure reaches m_run only once the re-read, if there was one, has
    // settled.
    if (failure)
        std::rethrow_exception(failure);
}

// Asks first and starts the delete only on a yes. The question itself is not part of the run, so
// the card is not busy while the dialog is open.
void IntegrationCard::confirmClear(const QString &field, const QString &label)
{
    if (m_run->isBusy())
        return;
    // The lambda captures nothing and takes its arguments by value: captures would die with the
    // lambda object when confirmClear returns, while parameters live in the coroutine's frame.
    auto ask = [](QPointer<IntegrationCard> self, QString field, QString label, QString provider,
                  QString providerName,
                  std::shared_ptr<const AppLocalizations> l10n) -> QCoro::Task<> {
        auto asking = showConfirmDialog(self->window(), l10n->integrationClearDialogTitle(),
                                        l10n->integrationClearDialogMessage(label, providerName),
                                        l10n->integrationDelete());
        const bool confirmed = co_await std::move(asking);
        // The card may have been destroyed while the dialog was open, so a yes alone is not
        // enough.
        if (!confirmed || !self)
            co_return;
        self->m_run->start([self, field, provider] { return runClear(self, field, provider); });
    };
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // Task object.
    ask(this, field, label, provider(), providerName(), m_l10n);
}

// Follows runSave's order: write, message, re-read, rethrow. It leaves the key fields alone, so a
// replacement key already typed is kept; the stored mark goes only when the new status arrives
// through setConfig.
QCoro::Task<> IntegrationCard::runClear(QPointer<IntegrationCard> self, QString field,
                                        QString provider)
{
    Container &container = self->m_container;
    const auto l10n = self->m_l10n;
    const auto repository = container.read(integrationSettingsRepositoryProvider);
    std::exception_ptr failure;
    bool mayHaveLanded = false;
    try {
        auto clearing = repository->clearSecret(field, provider);
        co_await std::move(clearing);
    } catch (const UnconfirmedWriteFailure &) {
        failure = std::current_exception();
        mayHaveLanded = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && self)
        AppFeedback::showDone(self, l10n->integrationKeyDeleted());
    // A delete that may have landed is also read back, so the card shows whether the key is still
    // stored.
    if (!failure || mayHaveLanded) {
        container.invalidate(integrationStatusProvider);
        auto settling = settleReads(container, integrationStatusProvider);
        co_await std::move(settling);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tavrik
