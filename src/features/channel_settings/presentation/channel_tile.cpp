/*
 * Builds and runs the tile of one channel: inputs, switch, webhook address and action buttons.
 * Data comes in through the constructor and `setConfig`, and `render()` copies it to the labels
 * and the switch but never to the text of an input. Saves go through `save` and `runSave`, tests
 * and webhook actions through `check` and `runCheck`, and all of them share one WriteRun. Apart
 * from a refused call, each run invalidates the status provider and waits for the new status
 * before it ends. The runs are coroutines that may outlive the tile, so they hold it by QPointer
 * and test it after each wait.
 */
#include "features/channel_settings/presentation/channel_tile.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_text.h"
#include "core/design/controls/switch_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/plain_text.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/state.h"
#include "features/channel_settings/data/channel_settings_repository.h"
#include "features/channel_settings/presentation/channel_state.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

// The initialisers of the switch and buttons read `m_l10n`, which works because it is declared
// before them: members are initialised in declaration order, not in the order of this list.
ChannelTile::ChannelTile(Container &container, const ChannelConfig &config, bool telegram,
                         QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_config(config)
    , m_telegram(telegram)
    , m_title(new TextBlock({}, TextRole::titleMedium))
    , m_state(new StatusText({}, std::nullopt, TextRole::labelSmall))
    , m_switch(new SwitchButton(m_l10n->channelsEnabled()))
    , m_webhook(new QWidget)
    , m_webhookAddress(plainText::label())
    , m_pasteHint(new TextBlock(m_l10n->channelsPasteHint(), TextRole::bodySmall))
    , m_lastChecked(new TextBlock({}, TextRole::bodySmall))
    , m_lastError(new StatusText({}, StatusIntent::danger, TextRole::bodySmall))
    , m_detail(new StatusText({}, StatusIntent::danger, TextRole::bodySmall))
    , m_test(new QPushButton(m_l10n->channelsTestConnection()))
    , m_save(new QPushButton(m_l10n->channelsSave()))
    , m_run(new WriteRun(this))
{
    setObjectName(telegram ? QStringLiteral("telegramTile") : QStringLiteral("whatsappTile"));
    const AppLocalizations &l10n = *m_l10n;
    // Filled before the inputs are made, and not changed afterwards: the loop below, `render()`
    // and `runSave` all walk this list and expect an input for each of its keys.
    m_fields = fields();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    m_title->setWeight(600);
    header->addWidget(m_title, 1);
    m_state->setObjectName(QStringLiteral("channelState"));
    // A state is a word or two: it keeps its line and the title gives way.
    m_state->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    header->addWidget(m_state, 0, Qt::AlignVCenter);
    column->addLayout(header);

    for (const Field &field : std::as_const(m_fields)) {
        auto *input = new FormField;
        input->setObjectName(field.key);
        input->setLabel(field.label);
        if (field.secret) {
            // Obscured, kept out of input-method memory, never filled from anywhere.
            input->edit()->setEchoMode(QLineEdit::Password);
            input->edit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                               Qt::ImhHiddenText);
        } else if (field.key == QLatin1String("webhook_url")) {
            // Plain settings are filled from the configuration here only. `render()` leaves them
            // alone, so a reload cannot overwrite an edit in progress.
            input->setText(config.webhookUrl.value_or(QString()));
        } else if (field.key == QLatin1String("phone_number_id")) {
            input->setText(config.phoneNumberId.value_or(QString()));
        }
        // The wire key is also the lookup key for `typed`, `render()` and `runSave`, so a key
        // changed in `fields()` must be changed in those calls too.
        m_inputs.insert(field.key, input);
        column->addWidget(input);
    }

    m_switch->setObjectName(QStringLiteral("channelEnabled"));
    // The switch saves at once and passes its new position, along with whatever the inputs hold at
    // that moment.
    connect(m_switch, &SwitchButton::clicked, this, [this](bool on) { save(on); });
    column->addWidget(m_switch);

    auto *webhook = new QVBoxLayout(m_webhook);
    webhook->setContentsMargins(0, 0, 0, 0);
    webhook->setSpacing(4);
    auto *webhookCaption = new TextBlock(l10n.channelsWebhookUrl(), TextRole::labelMedium);
    webhookCaption->setColorRole(TextColor::onSurfaceVariant);
    webhook->addWidget(webhookCaption);
    m_webhookAddress->setObjectName(QStringLiteral("webhookAddress"));
    m_webhookAddress->setWordWrap(true);
    m_webhookAddress->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
    m_webhookAddress->setFocusPolicy(Qt::StrongFocus);
    webhook->addWidget(m_webhookAddress);
    m_pasteHint->setColorRole(TextColor::onSurfaceVariant);
    // The paste hint belongs to WhatsApp alone, whose tile has no button for configuring the
    // webhook.
    m_pasteHint->setVisible(!telegram);
    webhook->addWidget(m_pasteHint);
    column->addWidget(m_webhook);

    m_lastChecked->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(m_lastChecked);
    m_lastError->setObjectName(QStringLiteral("channelLastError"));
    column->addWidget(m_lastError);
    m_detail->setObjectName(QStringLiteral("channelDetail"));
    column->addWidget(m_detail);

    auto *buttons = new QWidget;
    auto *row = new WrapLayout(8, 8, buttons);
    // Only the Telegram tile gets these two buttons. On a WhatsApp tile both pointers stay null,
    // which `setBusy` has to allow for.
    if (telegram) {
        m_remove = new QPushButton(l10n.channelsRemoveWebhook());
        m_remove->setObjectName(QStringLiteral("removeWebhook"));
        m_configure = new QPushButton(l10n.channelsConfigureWebhook());
        m_configure->setObjectName(QStringLiteral("configureWebhook"));
        for (QPushButton *button : {m_remove, m_configure}) {
            button->setProperty(design::buttonVariant, QStringLiteral("text"));
            row->addWidget(button);
        }
        connect(m_configure, &QPushButton::clicked, this, [this] {
            // The address is read at the press and captured by value, so later typing does not
            // change the request. A blank input is passed as no address.
            check([url = typed(QStringLiteral("webhook_url"))](
                      const ChannelSettingsRepository &repository) {
                return repository.configureTelegramWebhook(url);
            });
        });
        connect(m_remove, &QPushButton::clicked, this, [this] {
            check([](const ChannelSettingsRepository &repository) {
                return repository.removeTelegramWebhook();
            });
        });
    }
    m_test->setObjectName(QStringLiteral("testConnection"));
    m_test->setProperty(design::buttonVariant, QStringLiteral("text"));
    row->addWidget(m_test);
    connect(m_test, &QPushButton::clicked, this, [this] {
        // A copy of the channel name is captured, as `m_config` may be replaced by a reload while
        // the test is running.
        check([channel = m_config.channel](const ChannelSettingsRepository &repository) {
            return repository.test(channel);
        });
    });
    m_save->setObjectName(QStringLiteral("saveChannel"));
    row->addWidget(m_save);
    // No value for the switch: the save button leaves `enabled` out of the change instead of
    // repeating what the switch shows.
    connect(m_save, &QPushButton::clicked, this, [this] { save(std::nullopt); });
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // One action of the tile at a time: busy until it and the status read it caused have ended.
    m_run->bind(this, [this](bool busy) { setBusy(busy); });
    auto *end = new QHBoxLayout;
    end->addStretch();
    end->addWidget(buttons);
    column->addLayout(end);

    // Comes last because it writes to every label and input made above.
    render();
}

// The two lists differ in which inputs are secret: the webhook address and the phone number id are
// the plain ones, and `secret` decides whether an input is obscured and later emptied.
QList<ChannelTile::Field> ChannelTile::fields() const
{
    const AppLocalizations &l10n = *m_l10n;
    if (m_telegram)
        return {{QStringLiteral("bot_token"), l10n.channelsBotToken(), true},
                {QStringLiteral("webhook_secret"), l10n.channelsWebhookSecret(), true},
                {QStringLiteral("webhook_url"), l10n.channelsWebhookUrl(), false}};
    return {{QStringLiteral("access_token"), l10n.channelsAccessToken(), true},
            {QStringLiteral("phone_number_id"), l10n.channelsPhoneNumberId(), false},
            {QStringLiteral("webhook_verify_token"), l10n.channelsVerifyToken(), true}};
}

// `m_lastResult` is left as it is, so the outcome of a test stays visible through the status read
// which that test sets off.
void ChannelTile::setConfig(const ChannelConfig &config)
{
    m_config = config;
    render();
}

void ChannelTile::render()
{
    const AppLocalizations &l10n = *m_l10n;
    m_title->setText(m_config.channel);
    // The last result goes in as well, so the label may differ from `m_config.state`: a stored
    // "ready" shows as "connected" after a passed test.
    const QString code = channelStateCode(m_config, m_lastResult);
    m_state->setText(channelStateLabel(code, l10n));
    m_state->setIntent(channelStateIntent(code));
    for (const Field &field : std::as_const(m_fields)) {
        FormField *input = m_inputs.value(field.key);
        // A key missing from either map gives false or an empty string, which clears the caption
        // or hint left by the previous configuration.
        input->setHelp(m_config.configured.value(field.key) ? l10n.channelsStored() : QString());
        input->setHint(m_config.hints.value(field.key));
    }
    {
        // Setting the switch from code must not send signals as a user's press does, so they are
        // blocked for this one call.
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(m_config.enabled);
    }
    // The whole block follows the stored address, not the input: a newly typed address appears
    // here only after a save and a status read.
    m_webhook->setVisible(m_config.webhookUrl.has_value());
    m_webhookAddress->setText(m_config.webhookUrl.value_or(QString()));
    m_lastChecked->setVisible(m_config.lastCheckedOn.has_value());
    if (m_config.lastCheckedOn)
        m_lastChecked->setText(l10n.channelsLastChecked(*m_config.lastCheckedOn));
    m_lastError->setVisible(m_config.lastError.has_value());
    m_lastError->setText(m_config.lastError.value_or(QString()));
    const std::optional<QString> detail = shownDetail();
    m_detail->setVisible(detail.has_value());
    m_detail->setText(detail.value_or(QString()));
}

std::optional<QString> ChannelTile::shownDetail() const
{
    // The detail of a passed result, such as the bot's name, is not shown, since this label is
    // drawn in the danger colour.
    if (m_lastResult && !m_lastResult->ok)
        return m_lastResult->detail;
    return std::nullopt;
}

std::optional<QString> ChannelTile::typed(const QString &key) const
{
    const FormField *input = m_inputs.value(key);
    // Text is trimmed before the test for blank, so "   " counts as nothing typed and " abc "
    // gives "abc". An unknown key also gives none.
    const QString text = input ? input->text().trimmed() : QString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool ChannelTile::isBusy() const
{
    return m_run->isBusy();
}

// Only the switch and the buttons are locked; the inputs stay editable during a run, which is why
// `runSave` compares their text before emptying them.
void ChannelTile::setBusy(bool busy)
{
    m_switch->setEnabled(!busy);
    for (QPushButton *button : {m_remove, m_configure, m_test, m_save})
        if (button)
            button->setEnabled(!busy);
}

void ChannelTile::save(std::optional<bool> enabled)
{
    // `start` returns false when it does not take the run. The user's press has already moved the
    // switch by then, so it has to be set back by hand.
    if (!m_run->start([this, enabled] { return runSave(this, enabled); }))
        // A switch turned while the tile is busy shows the stored value again.
        render();
}

QCoro::Task<> ChannelTile::runSave(QPointer<ChannelTile> self, std::optional<bool> enabled)
{
    // The tile is alive up to the first wait. What is needed afterwards without it, the container
    // and the repository, is taken into locals now.
    Container &container = self->m_container;
    const ChannelSettingsRepository repository = container.read(channelSettingsRepositoryProvider);
    // The tile pressed chooses the method, whatever the server calls its channel. The secret
    // texts are kept as sent: only an input that still holds one is emptied after the save.
    QMap<QString, QString> sentSecrets;
    // Holds the raw text, while `typed` sends the trimmed one: for " abc " the server gets "abc"
    // and the comparison below still finds " abc ". No wait lies between this copy and the
    // request, so both come from the same input.
    for (const Field &field : std::as_const(self->m_fields))
        if (field.secret)
            sentSecrets.insert(field.key, self->m_inputs.value(field.key)->text());
    std::exception_ptr failure;
    // Tells a save with an unknown outcome from a refused one; both set `failure`, but only the
    // former leads to a new status read and a rethrow.
    bool mayHaveLanded = false;
    try {
        if (self->m_telegram) {
            auto request =
                repository.saveTelegram({self->typed(QStringLiteral("bot_token")), enabled,
                                         self->typed(QStringLiteral("webhook_secret")),
                                         self->typed(QStringLiteral("webhook_url"))});
            co_await std::move(request);
        } else {
            auto request =
                repository.saveWhatsapp({self->typed(QStringLiteral("access_token")), enabled,
                                         self->typed(QStringLiteral("phone_number_id")),
                                         self->typed(QStringLiteral("webhook_verify_token"))});
            co_await std::move(request);
        }
    } catch (const UnconfirmedWriteFailure &) {
        failure = std::current_exception();
        mayHaveLanded = true;
    } catch (...) {
        // A refused save shows nothing: the inputs keep their text and the state stays.
        failure = std::current_exception();
    }
    if (!failure && self) {
        for (auto it = sentSecrets.cbegin(); it != sentSecrets.cend(); ++it) {
            FormField *input = self->m_inputs.value(it.key());
            // If "abc" was sent and the user has since typed "abcd", the texts differ and the
            // newer one is kept for the next save.
            if (input->text() == it.value())
                // setText also drops the input's undo history, which would hold the secret.
                input->setText(QString());
        }
    }
    // A refused save skips the status read, as nothing is taken to have changed, and goes straight
    // to the render that puts the switch back.
    if (!failure || mayHaveLanded) {
        // A save that may have landed is shown as the server now holds it, and said so.
        container.invalidate(channelStatusProvider);
        // Waiting here keeps the run open, and with it the tile's controls locked, until the new
        // status has been read.
        auto settling = settleReads(container, channelStatusProvider);
        co_await std::move(settling);
    }
    if (self)
        // The switch shows what the server holds, not a change that failed.
        self->render();
    // Thrown last, after the status read and the render, so the tile already shows the server's
    // values when the failure leaves the task.
    if (mayHaveLanded)
        std::rethrow_exception(failure);
}

void ChannelTile::check(
    std::function<QCoro::Task<ChannelTestResult>(const ChannelSettingsRepository &)> action)
{
    // The result of `start` is ignored, unlike in `save`: a refused button press has moved no
    // control that would need setting back.
    m_run->start([this, action] { return runCheck(this, action); });
}

// `action` is taken by value so that it lives in the coroutine's frame for as long as the request
// it made.
QCoro::Task<> ChannelTile::runCheck(
    QPointer<ChannelTile> self,
    std::function<QCoro::Task<ChannelTestResult>(const ChannelSettingsRepository &)> action)
{
    Container &container = self->m_container;
    const ChannelSettingsRepository repository = container.read(channelSettingsRepositoryProvider);
    std::optional<ChannelTestResult> result;
    std::exception_ptr unconfirmed;
    try {
        auto request = action(repository);
        result = co_await std::move(request);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    } catch (...) {
        // A failed action shows nothing: the last result and the state stay.
    }
    // Stored before the status read, so a `setConfig` that arrives while waiting already renders
    // with the new result. A test that the server answers with `ok` false is a result too and
    // lands here, not in the handlers above.
    if (self && result)
        self->m_lastResult = result;
    // Any answer, passed or failed, leads to a new status read, as does an unconfirmed action.
    // Only an action that threw another error leaves the status as it was.
    if (result || unconfirmed) {
        container.invalidate(channelStatusProvider);
        auto settling = settleReads(container, channelStatusProvider);
        co_await std::move(settling);
    }
    if (self)
        self->render();
    // Held back until the status is read and shown, as in `runSave`.
    if (unconfirmed)
        std::rethrow_exception(unconfirmed);
}

} // namespace tavrik
