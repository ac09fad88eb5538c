/*
 * Shows one provider as a card that opens to a form, and runs its save, set-default and test
 * actions. refresh derives the widgets from m_provider, m_test and m_expanded, so a method that
 * changes one of these calls it afterwards. An action captures its input by value and starts a
 * coroutine through m_run, which allows one at a time. The coroutine calls the repository, reports
 * back to the tile if it still exists, has the providers read again, and only then raises a
 * failure. The new provider data comes back in through setProvider.
 */
#include "features/ai_settings/presentation/ai_provider_tile.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/text_with_state_layout.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"
#include "core/state/container.h"
#include "core/state/settle.h"
#include "features/ai_settings/application/ai_settings_providers.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// After an action that was (or may have been) carried out: has the providers read again and
// returns once they have landed, so the tile's buttons stay busy until then. The container may
// be gone when the answer comes.
QCoro::Task<void> rereadProviders(QPointer<Container> container, std::exception_ptr failure)
{
    // A success or an unconfirmed write leads to a new read, as the server's state may have
    // changed. Any other failure counts as not carried out, so the shown data still holds and no
    // read is made.
    bool reread = true;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const UnconfirmedWriteFailure &) {
            // It may have been carried out: read again.
        } catch (...) {
            reread = false;
        }
    }
    // The pointer is tested here, after the action's wait, because the container may have been
    // destroyed during it.
    if (!container || !reread)
        co_return;
    // Invalidating comes before the wait: otherwise there would be no new read to wait for.
    container->invalidate(aiProvidersProvider);
    auto settling = settleReads(*container, aiProvidersProvider);
    co_await std::move(settling);
}

// Each action runs apart from the tile: the tile may leave the screen while the server answers,
// and the list is reloaded all the same. A failure is raised for the tile's run to show.
QCoro::Task<void> runSave(QPointer<AiProviderTile> tile, QPointer<Container> container,
                          std::shared_ptr<const AiSettingsRepository> repository, QString provider,
                          QString model, QString baseUrl, QString key)
{
    // The failure is kept in a variable because C++ does not allow co_await inside a catch
    // handler, and the providers must be read again before it is raised. The parameters are taken
    // by value, so they live in the coroutine's frame after the caller's lambda and even the tile
    // are gone.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = repository->save(provider, model, baseUrl, key);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The typed key is wiped only after a save that did not throw; after a failure, an unconfirmed
    // one included, it stays in the field for another try.
    if (!failure && tile)
        tile->keyAccepted(key);
    auto rereading = rereadProviders(container, failure);
    co_await std::move(rereading);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> runSetDefault(QPointer<Container> container,
                                std::shared_ptr<const AiSettingsRepository> repository,
                                QString provider, QString model)
{
    // Works as runSave does, but needs no tile: the new default reaches the screen through the
    // providers read again below.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> setting = repository->setDefault(provider, model);
        co_await std::move(setting);
    } catch (...) {
        failure = std::current_exception();
    }
    auto rereading = rereadProviders(container, failure);
    co_await std::move(rereading);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> runTest(QPointer<AiProviderTile> tile, QPointer<Container> container,
                          std::shared_ptr<const AiSettingsRepository> repository, QString provider)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<AiTestResult> testing = repository->test(provider);
        // A test that ends with an answer, good or bad, is a result and goes to the tile. Only a
        // thrown exception counts as a failure, and it leaves the tile's earlier result as it was.
        const AiTestResult result = co_await std::move(testing);
        if (tile)
            tile->testEnded(result);
    } catch (...) {
        failure = std::current_exception();
    }
    auto rereading = rereadProviders(container, failure);
    co_await std::move(rereading);
    if (failure)
        std::rethrow_exception(failure);
}

// The button is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QPushButton *button(const QString &label, const char *variant, const char *name)
{
    auto *pushButton = new QPushButton(label);
    pushButton->setProperty(design::buttonVariant, QString::fromLatin1(variant));
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

} // namespace

// The initializers depend on the order in which the fields are declared: m_l10n is moved in before
// the labels and buttons read their texts from it, and m_capabilities must exist before
// m_capabilityColumn is installed on it. The parameter l10n is empty after the move, so the body
// reads m_l10n.
AiProviderTile::AiProviderTile(Container &container, std::shared_ptr<const AppLocalizations> l10n,
                               const AiProviderConfig &provider, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_l10n(std::move(l10n))
    , m_provider(provider)
    , m_title(new TextBlock({}, TextRole::titleMedium))
    , m_defaultLabel(new TextBlock(m_l10n->aiSettingsDefault(), TextRole::labelMedium))
    , m_chevron(new AiChevronButton)
    , m_statusModel(new TextBlock({}, TextRole::bodySmall))
    , m_status(new TextBlock({}, TextRole::labelSmall))
    , m_details(new QWidget)
    , m_model(new FormField)
    , m_baseUrl(new FormField)
    , m_key(new FormField)
    , m_localNote(new TextBlock(m_l10n->aiSettingsRunsLocally(), TextRole::bodySmall))
    , m_capabilities(new QWidget)
    , m_capabilityColumn(new QVBoxLayout(m_capabilities))
    , m_useByDefault(button(m_l10n->aiSettingsUseByDefault(), "text", "aiUseByDefault"))
    , m_testButton(button(m_l10n->aiSettingsTestConnection(), "text", "aiTestConnection"))
    , m_save(button(m_l10n->aiSettingsSave(), "filled", "aiSave"))
    , m_run(new WriteRun(this))
{
    setObjectName(QStringLiteral("aiProviderTile"));
    const AppLocalizations &texts = *m_l10n;

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // The provider's name and the model come from the server: each keeps to its lines beside
    // the "Default" label and the chevron, and beside the status, which keep their width.
    auto *trailing = new QWidget;
    auto *trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(8);
    trailingRow->addWidget(m_defaultLabel, 0, Qt::AlignVCenter);
    trailingRow->addWidget(m_chevron, 0, Qt::AlignVCenter);
    m_title->setMaxLines(textRoom::titleLines);
    m_title->setObjectName(QStringLiteral("aiProviderName"));
    m_defaultLabel->setObjectName(QStringLiteral("aiDefaultLabel"));
    m_defaultLabel->setMaxLines(textRoom::nameLines);
    m_chevron->setObjectName(QStringLiteral("aiChevron"));
    column->addLayout(new TextWithStateLayout(m_title, trailing, 8));

    auto *status = new TextWithStateLayout(m_statusModel, m_status, 8);
    status->setPlacement(TextWithStateLayout::Placement::afterText);
    m_statusModel->setColorRole(TextColor::onSurfaceVariant);
    m_statusModel->setObjectName(QStringLiteral("aiStatusModel"));
    m_statusModel->setMaxLines(textRoom::nameLines);
    m_status->setObjectName(QStringLiteral("aiStatus"));
    m_status->setMaxLines(textRoom::nameLines);
    column->addLayout(status);

    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 12, 0, 0);
    details->setSpacing(12);
    m_model->setLabel(texts.aiSettingsModel());
    m_model->setObjectName(QStringLiteral("aiModel"));
    m_baseUrl->setLabel(texts.aiSettingsBaseUrl());
    m_baseUrl->setObjectName(QStringLiteral("aiBaseUrl"));
    m_key->setLabel(texts.aiSettingsApiKey());
    m_key->setObjectName(QStringLiteral("aiApiKey"));
    // The key goes one way, to the server: hidden behind dots, not to be copied or dragged out
    // (password mode refuses both), and never offered to input helpers.
    QLineEdit *keyEdit = m_key->edit();
    keyEdit->setEchoMode(QLineEdit::Password);
    keyEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                 Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    keyEdit->setContextMenuPolicy(Qt::NoContextMenu);
    keyEdit->setDragEnabled(false);
    m_localNote->setColorRole(TextColor::onSurfaceVariant);
    m_localNote->setObjectName(QStringLiteral("aiRunsLocally"));
    details->addWidget(m_model);
    details->addWidget(m_baseUrl);
    details->addWidget(m_key);
    details->addWidget(m_localNote);

    auto *capabilitiesBlock = new QVBoxLayout;
    capabilitiesBlock->setContentsMargins(0, 0, 0, 0);
    capabilitiesBlock->setSpacing(0);
    capabilitiesBlock->addWidget(new SectionLabel(texts.aiSettingsCapabilities()));
    m_capabilityColumn->setContentsMargins(0, 0, 0, 0);
    m_capabilityColumn->setSpacing(4);
    capabilitiesBlock->addWidget(m_capabilities);
    details->addLayout(capabilitiesBlock);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_useByDefault);
    buttons->addWidget(m_testButton);
    buttons->addWidget(m_save);
    details->addLayout(buttons);
    column->addWidget(m_details);
    // The details start hidden to match m_expanded, which is false at first.
    m_details->hide();

    auto *card = new AppCard(inner);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    connect(m_chevron, &AiChevronButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_useByDefault, &QPushButton::clicked, this, &AiProviderTile::makeDefault);
    connect(m_testButton, &QPushButton::clicked, this, &AiProviderTile::test);
    connect(m_save, &QPushButton::clicked, this, &AiProviderTile::save);
    // One action at a time: the three buttons are off from a press until the providers have
    // been read again.
    for (QPushButton *action : {m_useByDefault, m_testButton, m_save})
        m_run->bind(action, [this](bool) { showButtons(); });
    // A theme change needs new colours only, so the texts and capability lines are not rebuilt.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &AiProviderTile::paintColours);
    refresh();
}

void AiProviderTile::setProvider(const AiProviderConfig &provider)
{
    // Only the server's data is replaced. m_expanded, m_filled and m_test are left alone, which
    // keeps the tile open, its typed texts in place and its test result in the status.
    m_provider = provider;
    refresh();
}

void AiProviderTile::setExpanded(bool expanded)
{
    // The flag is set before refresh, which reads it for the tooltip, the first filling of the
    // fields and the visibility of the details.
    m_expanded = expanded;
    m_chevron->setOpen(expanded);
    refresh();
}

QLineEdit *AiProviderTile::keyEdit() const
{
    return m_key->edit();
}

QList<TextBlock *> AiProviderTile::capabilityTexts() const
{
    // Only direct children are taken, so a text block nested deeper would not be treated as a
    // capability line and deleted by refresh.
    return m_capabilities->findChildren<TextBlock *>(Qt::FindDirectChildrenOnly);
}

QString AiProviderTile::statusText() const
{
    switch (aiStatusKind(m_provider, m_test)) {
    case AiStatusKind::notSetUp:
        return m_l10n->aiSettingsNotSetUp();
    case AiStatusKind::connected:
        return m_l10n->aiSettingsConnected();
    case AiStatusKind::failed:
        return m_l10n->aiSettingsConnectionFailed();
    case AiStatusKind::model:
        break;
    }
    // Reached for the model kind alone; a provider without a model then gives an empty status.
    return m_provider.model.value_or(QString());
}

QColor AiProviderTile::statusColor() const
{
    const AppTheme &theme = ThemeHost::current();
    switch (aiStatusKind(m_provider, m_test)) {
    case AiStatusKind::connected:
        return theme.statusColors().success;
    case AiStatusKind::failed:
        return theme.statusColors().danger;
    case AiStatusKind::notSetUp:
    case AiStatusKind::model:
        break;
    }
    return theme.colors().onSurfaceVariant;
}

QColor AiProviderTile::toneColour(AiCapabilityTone tone) const
{
    const AppTheme &theme = ThemeHost::current();
    switch (tone) {
    case AiCapabilityTone::yes:
        return theme.statusColors().success;
    case AiCapabilityTone::no:
        return theme.colors().onSurfaceVariant;
    case AiCapabilityTone::other:
        break;
    }
    // A value that is neither a plain yes nor a plain no is drawn in the warning colour.
    return theme.statusColors().warning;
}

void AiProviderTile::refresh()
{
    const AppLocalizations &texts = *m_l10n;
    m_title->setText(m_provider.provider);
    m_defaultLabel->setVisible(m_provider.isDefault);
    m_chevron->setToolTip(m_expanded ? texts.aiSettingsCollapse() : texts.aiSettingsExpand());
    m_chevron->setAccessibleName(m_chevron->toolTip());

    const QString model = m_provider.model.value_or(QString());
    m_statusModel->setText(model);
    m_statusModel->setVisible(!model.isEmpty());
    m_status->setText(statusText());

    // The typed texts are filled from the server once, when they are first needed.
    if (m_expanded && !m_filled) {
        // m_filled keeps later reads out of the fields. If the server first reports model "a", the
        // user types "b" and a new read brings "c", the status line shows "c" while the field
        // still holds "b".
        m_model->setText(model);
        m_baseUrl->setText(m_provider.baseUrl.value_or(QString()));
        m_filled = true;
    }
    m_baseUrl->setVisible(m_provider.needsBaseUrl);
    m_key->setVisible(m_provider.needsKey);
    m_localNote->setVisible(!m_provider.needsKey);
    // The masked key goes in as a hint and not as text, because save sends whatever text the field
    // holds and would otherwise send the mask as a new key.
    m_key->setHint(m_provider.maskedKey.value_or(QString()));
    m_key->setHelp(m_provider.hasKey ? texts.aiSettingsKeyStored() : QString());

    // The list is a copy, so deleting while walking it is fine. The lines are deleted at once and
    // not later, or capabilityTexts would still find them when paintColours runs below.
    for (TextBlock *old : capabilityTexts())
        delete old;
    for (const auto &[name, value] : m_provider.capabilities) {
        auto *line = new TextBlock(aiCapabilityText(name, value), TextRole::labelSmall);
        line->setMaxLines(textRoom::titleLines);
        // The tone is stored on the line itself, so paintColours can look up the right colour
        // again after a theme change without the capability's value.
        line->setProperty("aiTone", static_cast<int>(aiCapabilityTone(value)));
        m_capabilityColumn->addWidget(line);
    }

    m_useByDefault->setVisible(m_provider.configured && !m_provider.isDefault);
    showButtons();
    m_details->setVisible(m_expanded);
    // Runs last, as it colours the lines created above and the status just set.
    paintColours();
}

void AiProviderTile::paintColours()
{
    m_defaultLabel->setColor(ThemeHost::current().statusColors().success);
    m_status->setColor(statusColor());
    for (TextBlock *line : capabilityTexts())
        line->setColor(toneColour(static_cast<AiCapabilityTone>(line->property("aiTone").toInt())));
}

bool AiProviderTile::isBusy() const
{
    return m_run->isBusy();
}

void AiProviderTile::showButtons()
{
    // Called both from refresh and when the run's busy state changes. Each button is therefore
    // worked out from the whole state, so a refresh in the middle of a run does not switch one
    // back on.
    m_useByDefault->setEnabled(!isBusy());
    m_testButton->setEnabled(!isBusy() && m_provider.configured);
    m_save->setEnabled(!isBusy());
}

void AiProviderTile::save()
{
    // save is public and can be called without the button, so the disabled button alone would not
    // keep a second run out.
    if (isBusy())
        return;
    // Filled now if the tile was never opened: the base address goes with the text it has.
    if (!m_filled) {
        // Without this, saving a tile that was never opened would send an empty model and base
        // address in place of the ones the server reported.
        m_model->setText(m_provider.model.value_or(QString()));
        m_baseUrl->setText(m_provider.baseUrl.value_or(QString()));
        m_filled = true;
    }
    // All input is read at the press, so typing during the run does not change what is sent. Model
    // and base address are trimmed, " m " becoming "m", while the key goes exactly as typed. The
    // tile and container are held as QPointer, which turns null if they are destroyed before the
    // answer comes.
    m_run->start([tile = QPointer<AiProviderTile>(this),
                  container = QPointer<Container>(&m_container),
                  repository = m_container.read(aiSettingsRepositoryProvider),
                  provider = m_provider.provider, model = m_model->text().trimmed(),
                  baseUrl = m_baseUrl->text().trimmed(), key = m_key->edit()->text()] {
        return runSave(tile, container, repository, provider, model, baseUrl, key);
    });
}

void AiProviderTile::makeDefault()
{
    if (isBusy())
        return;
    // A model typed but not yet saved is the one sent. If the fields were never filled, the
    // server's model is used, since the field would be empty.
    const QString model =
        m_filled ? m_model->text().trimmed() : m_provider.model.value_or(QString()).trimmed();
    m_run->start([container = QPointer<Container>(&m_container),
                  repository = m_container.read(aiSettingsRepositoryProvider),
                  provider = m_provider.provider,
                  model] { return runSetDefault(container, repository, provider, model); });
}

void AiProviderTile::test()
{
    if (isBusy() || !m_provider.configured)
        return;
    // Only the provider's identifier goes along, so texts typed in the form and not saved are not
    // part of the test.
    m_run->start([tile = QPointer<AiProviderTile>(this),
                  container = QPointer<Container>(&m_container),
                  repository = m_container.read(aiSettingsRepositoryProvider),
                  provider = m_provider.provider] {
        return runTest(tile, container, repository, provider);
    });
}

// Runs while the save is still busy, before the providers are read again. If "k1" was sent and the
// field now holds "k2", the texts differ and "k2" stays.
void AiProviderTile::keyAccepted(const QString &sent)
{
    // A key typed while the save ran is the user's next one: only the key sent is wiped.
    if (m_key->edit()->text() == sent)
        m_key->edit()->clear();
}

void AiProviderTile::testEnded(const AiTestResult &result)
{
    // The status changes here already, while the buttons stay off until the new read is done.
    m_test = result;
    refresh();
}

} // namespace tavrik
