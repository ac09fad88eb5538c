/*
 * Shows the form that claims a new server and runs the claim followed by the owner's sign-in. The
 * constructor builds the widgets, validators and connections once, and render() fills in the field
 * labels and other translated texts from the watched localisation. Enter in the last field or a
 * click on the button leads to submit(), which validates every field and starts runSubmission()
 * through m_run, so one submission runs at a time. That coroutine asks about sending the password,
 * claims, signs in, and puts a failure of either call into the banner. It can outlive the page, so
 * it checks a guarded pointer after each wait before touching the page again.
 */
#include "features/auth/presentation/claim_screen.h"

#include "core/auth/displayed_server_address.h"
#include "core/auth/session_controller.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/app_typography.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/auth/data/provisioning_repository.h"
#include "features/auth/domain/claim_refusal_exception.h"
#include "features/auth/domain/server_address_rule.h"
#include "features/auth/domain/typed_password.h"
#include "features/auth/presentation/branded_column.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/plain_http_question.h"
#include "features/auth/presentation/scroll_column.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int claimColumnWidth = 460;

} // namespace

ClaimScreen::ClaimScreen(Container &container, Router &router, const QString &server,
                         QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_tagline(new TextBlock({}, TextRole::bodyMedium))
    , m_server(new FormField)
    , m_code(new FormField)
    , m_company(new FormField)
    , m_ownerName(new FormField)
    , m_ownerEmail(new FormField)
    , m_password(new FormField)
    , m_confirm(new FormField)
    , m_languageHeading(new TextBlock({}, TextRole::titleSmall))
    , m_language(new SegmentedChoice({{QStringLiteral("ru"), {}, std::nullopt},
                                      {QStringLiteral("kk"), {}, std::nullopt},
                                      {QStringLiteral("en"), {}, std::nullopt}},
                                     QStringLiteral("ru")))
    , m_failure(new FailureBanner(16))
    , m_create(new BusyButton)
    , m_run(new WriteRun(this))
{
    Q_UNUSED(router); // a successful claim signs in, and the router moves on by itself
    setObjectName(QStringLiteral("claimScreen"));

    // The session is read once, not watched: a later change of session must not overwrite an
    // address the user is editing.
    const std::optional<Session> session = container.read(sessionValueProvider);
    const QString address = !server.isEmpty() ? server : session ? session->serverUrl : QString();
    // In the letters the user typed it in; the claim goes to its ASCII form all the same.
    m_server->setText(displayedServerAddress(address));
    m_server->setHint(exampleServerHost);
    m_server->setLeadingIcon(glyph::settings);
    m_server->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText |
                                          Qt::ImhNoAutoUppercase);
    m_code->setLeadingIcon(glyph::lockOutline);
    m_code->edit()->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    // The code in the title style, spaced out so that look-alike characters stand apart.
    const TextStyle &title = ThemeHost::current().textStyle(TextRole::titleMedium);
    m_code->setEditTextStyle(title.size, title.weight, 1.5);
    m_company->setLeadingIcon(glyph::apartment);
    m_ownerName->setLeadingIcon(glyph::accountCircle);
    m_ownerEmail->setLeadingIcon(glyph::email);
    m_ownerEmail->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText |
                                              Qt::ImhNoAutoUppercase);
    m_password->setLeadingIcon(glyph::lockOutline);
    // The toggle is switched on here with empty texts; render() supplies the show and hide texts
    // in the current language.
    m_password->setPasswordToggle({}, {});
    m_confirm->setLeadingIcon(glyph::lockOutline);
    m_confirm->setPasswordToggle({}, {});

    // Reads the localisation at the moment of the call, so a validator run after a language change
    // answers in the new language.
    auto l10n = [this] { return m_container.read(appLocalizationsProvider); };
    const auto required = [l10n](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return l10n()->fieldRequired();
        return std::nullopt;
    };
    // An empty result means the field is accepted. A blank address and an unusable one get
    // different messages, so the user knows whether to fill in or to correct.
    m_server->setValidator([l10n](const QString &text) -> std::optional<QString> {
        const auto problem = addressProblemOf(text);
        if (!problem)
            return std::nullopt;
        return *problem == AddressProblem::required ? l10n()->fieldRequired()
                                                    : l10n()->fieldInvalidAddress();
    });
    // These four need only some text other than white space; the form of the email address is not
    // checked here.
    for (FormField *field : {m_code, m_company, m_ownerName, m_ownerEmail})
        field->setValidator(required);
    const auto passwordRequired = [l10n](const QString &text) -> std::optional<QString> {
        if (isBlankPassword(text))
            return l10n()->fieldRequired();
        return std::nullopt;
    };
    m_password->setValidator(passwordRequired);
    m_confirm->setValidator(
        [this, passwordRequired, l10n](const QString &text) -> std::optional<QString> {
            // Blankness is tested first, so an empty confirmation is reported as required rather
            // than as a mismatch.
            if (auto refused = passwordRequired(text))
                return refused;
            // The comparison is exact, because the password is sent as typed: "abc" and "abc " do
            // not match.
            if (text != m_password->text())
                return l10n()->claimPasswordsDoNotMatch();
            return std::nullopt;
        });

    auto *column = new QWidget;
    QVBoxLayout *layout = brandedColumn(column, m_tagline);
    layout->addSpacing(24);
    for (FormField *field : fields()) {
        layout->addWidget(field);
        layout->addSpacing(16);
    }
    layout->addSpacing(4);
    layout->addWidget(m_languageHeading);
    layout->addSpacing(8);
    layout->addWidget(m_language);
    layout->addWidget(m_failure);
    layout->addSpacing(24);
    layout->addWidget(m_create);

    // Each field hands on to the next; the last one submits.
    const QList<FormField *> order = fields();
    // Seven fields give six links, from 0 to 1 up to 5 to 6. The bound leaves out the last field,
    // which has no successor and is connected to submit() below.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QLineEdit *next = order[i + 1]->edit();
        connect(order[i]->edit(), &QLineEdit::returnPressed, next,
                [next] { next->setFocus(Qt::TabFocusReason); });
    }
    connect(m_confirm->edit(), &QLineEdit::returnPressed, this, &ClaimScreen::submit);
    connect(m_create, &QPushButton::clicked, this, &ClaimScreen::submit);
    m_run->bind(m_create);

    AppScreen::Content content;
    content.title = l10n()->claimTitle();
    content.body = new ScrollColumn(column, claimColumnWidth, true);
    content.fullWidth = true;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new AppScreen(std::move(content)));
    // The first render gives the fields and the button their texts, which the constructor has left
    // empty.
    m_scope->render();
}

// The one order of the form: the layout, the steps of the Enter key and the validation all follow
// it. A field added to the form must be listed here, or it is neither shown nor validated. The
// confirmation must stay last, since its Enter key submits.
QList<FormField *> ClaimScreen::fields() const
{
    return {m_server, m_code, m_company, m_ownerName, m_ownerEmail, m_password, m_confirm};
}

void ClaimScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    m_tagline->setText(l10n->claimTagline());
    m_server->setLabel(l10n->fieldServerAddress());
    m_code->setLabel(l10n->claimLaunchCode());
    m_code->setHint(l10n->claimLaunchCodeHint());
    m_code->setHelp(l10n->claimLaunchCodeHelp());
    m_company->setLabel(l10n->claimCompanyName());
    m_ownerName->setLabel(l10n->claimOwnerName());
    m_ownerEmail->setLabel(l10n->claimOwnerEmail());
    m_password->setLabel(l10n->claimOwnerPassword());
    m_confirm->setLabel(l10n->claimConfirmPassword());
    for (FormField *field : {m_password, m_confirm})
        field->setPasswordToggle(l10n->fieldShowPassword(), l10n->fieldHidePassword());
    m_languageHeading->setText(l10n->claimSystemLanguage());
    m_language->setLabels(
        {l10n->claimLanguageRussian(), l10n->claimLanguageKazakh(), l10n->claimLanguageEnglish()});
    m_create->setLabel(l10n->claimCreateCompany());
}

void ClaimScreen::submit()
{
    // Enter in the confirmation field comes here without passing through the button, so a running
    // submission has to be ruled out here as well.
    if (m_run->isBusy())
        return;
    bool valid = true;
    // validate() stands before the && so that it runs for each field even after one has failed;
    // the user then sees all the problems at once.
    for (FormField *field : fields())
        valid = field->validate() && valid;
    if (!valid)
        return;
    m_run->start([this] { return runSubmission(); });
}

bool ClaimScreen::isBusy() const
{
    return m_run->isBusy();
}

// Rethrows the stored failure to sort it by type. The two claim refusals get this screen's own
// translated texts; anything else leaves the empty catch-all and gets the general text of
// errorMessageOf().
QString ClaimScreen::refusalText(const std::exception_ptr &failure) const
{
    const auto l10n = m_container.read(appLocalizationsProvider);
    try {
        std::rethrow_exception(failure);
    } catch (const ClaimAlreadyClaimedException &) {
        return l10n->claimAlreadyClaimed();
    } catch (const ClaimCodeRefusedException &) {
        return l10n->claimCodeRefused();
    } catch (...) {
    }
    return errorMessageOf(failure);
}

QCoro::Task<> ClaimScreen::runSubmission()
{
    // Turns null when the page is destroyed, which can happen during any co_await below.
    QPointer<ClaimScreen> self(this);
    // The message of an earlier attempt goes away before the new one starts.
    m_failure->setText(std::nullopt);
    // The claim goes to the root of the server; the sign-in after it goes there too.
    const QString server = serverOrigin(m_server->text());
    // The email address loses surrounding white space, while the password below keeps it. Both are
    // copied before the first wait, so the sign-in uses the same values as the claim.
    const QString email = m_ownerEmail->text().trimmed();
    const QString password = passwordToSend(m_password->text());
    // The question comes before the claim because the claim already carries the password. A
    // refusal ends the run without a message and leaves the fields as they are.
    auto asking = passwordMayTravel(this, m_container, server);
    const bool mayTravel = co_await std::move(asking);
    if (!self || !mayTravel)
        co_return;
    std::exception_ptr failure;
    try {
        co_await m_container.read(provisioningRepositoryProvider)
            .claim(server, m_code->text(), m_company->text(), m_language->value(), email,
                   m_ownerName->text(), password);
        // With the page gone the claim stands, but nobody is signed in. The check must precede the
        // next line, which reads the member m_container.
        if (!self)
            co_return;
        // Signed in, the router takes the owner from this page.
        co_await m_container.notifier(sessionProvider).signIn(server, email, password);
    } catch (...) {
        // The claim and the sign-in share this handler, so a failure of either reaches the same
        // banner.
        failure = std::current_exception();
    }
    // The exception may arrive after the page was destroyed, so the pointer is tested again before
    // the banner is touched.
    if (self && failure)
        self->m_failure->setText(self->refusalText(failure));
}

} // namespace tavrik
