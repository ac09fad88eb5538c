#include "features/auth/presentation/login_screen.h"

#include "core/api/frappe_exception.h"
#include "core/auth/displayed_server_address.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_end_notice.h"
#include "core/config/app_config.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/auth/data/provisioning_repository.h"
#include "features/auth/domain/server_address_rule.h"
#include "features/auth/domain/typed_password.h"
#include "features/auth/presentation/branded_column.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/plain_http_question.h"
#include "features/auth/presentation/scroll_column.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int loginColumnWidth = 420;

template<typename Kind> bool failedAs(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const Kind &) {
        return true;
    } catch (...) {
    }
    return false;
}

// The origin asked over https, asked over http at the same port.
QString overHttp(const QString &httpsOrigin)
{
    QUrl url(httpsOrigin);
    url.setPort(url.port(443));
    url.setScheme(QStringLiteral("http"));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

LoginScreen::LoginScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_tagline(new TextBlock({}, TextRole::bodyMedium))
    , m_server(new FormField)
    , m_email(new FormField)
    , m_password(new FormField)
    , m_failure(new FailureBanner(16))
    , m_signIn(new BusyButton)
    , m_register(new QPushButton)
    , m_serverSettings(new QPushButton)
{
    setObjectName(QStringLiteral("loginScreen"));
    setProperty(design::surface, QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);

    // The address is taken once, when the page opens, and shown in the letters the user typed it
    // in: the session keeps it in the ASCII form requests travel in, and the sign-in turns the
    // field back into that form.
    const std::optional<Session> session = container.read(sessionValueProvider);
    m_server->setText(displayedServerAddress(session && !session->serverUrl.isEmpty()
                                                 ? session->serverUrl
                                                 : container.read(appConfigProvider).baseUrl));
    m_server->setHint(exampleServerHost);
    m_server->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText |
                                          Qt::ImhNoAutoUppercase);
    m_server->hide();
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText |
                                         Qt::ImhNoAutoUppercase);
    m_password->setPasswordToggle({}, {});

    auto l10n = [this] { return m_container.read(appLocalizationsProvider); };
    m_server->setValidator([l10n](const QString &text) -> std::optional<QString> {
        const auto problem = addressProblemOf(text);
        if (!problem)
            return std::nullopt;
        return *problem == AddressProblem::required ? l10n()->fieldRequired()
                                                    : l10n()->fieldInvalidAddress();
    });
    const auto required = [l10n](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return l10n()->fieldRequired();
        return std::nullopt;
    };
    m_email->setValidator(required);
    m_password->setValidator([l10n](const QString &text) -> std::optional<QString> {
        if (isBlankPassword(text))
            return l10n()->fieldRequired();
        return std::nullopt;
    });

    m_register->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    m_register->setCursor(Qt::PointingHandCursor);
    m_serverSettings->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_serverSettings->setCursor(Qt::PointingHandCursor);

    auto *column = new QWidget;
    QVBoxLayout *layout = brandedColumn(column, m_tagline);
    layout->addSpacing(32);
    // A hidden field takes no room, nor does the space after it.
    auto *fields = new QVBoxLayout;
    fields->setSpacing(16);
    for (FormField *field : {m_server, m_email, m_password})
        fields->addWidget(field);
    layout->addLayout(fields);
    layout->addWidget(m_failure);
    layout->addSpacing(24);
    layout->addWidget(m_signIn);
    layout->addSpacing(12);
    layout->addWidget(m_register);
    layout->addSpacing(16);
    layout->addWidget(m_serverSettings, 0, Qt::AlignHCenter);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ScrollColumn(column, loginColumnWidth, true));

    // Enter moves on to the next field; in the last one it submits.
    connect(m_server->edit(), &QLineEdit::returnPressed, m_email->edit(),
            qOverload<>(&QWidget::setFocus));
    connect(m_email->edit(), &QLineEdit::returnPressed, m_password->edit(),
            qOverload<>(&QWidget::setFocus));
    connect(m_password->edit(), &QLineEdit::returnPressed, this, &LoginScreen::submit);
    connect(m_signIn, &QPushButton::clicked, this, &LoginScreen::submit);
    // Registration and invitations go to the server this page would sign in to.
    connect(m_register, &QPushButton::clicked, this,
            [this] { m_router.push(QStringLiteral("/register"), typedAddress()); });
    connect(m_serverSettings, &QPushButton::clicked, this,
            [this] { setServerSettingsShown(!m_serverSettingsShown); });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { render(); });
    connect(&m_router, &Router::changed, this, &LoginScreen::followRouter);
    m_scope->render();
}

void LoginScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    m_tagline->setText(l10n->loginTagline());
    m_server->setLabel(l10n->fieldServerAddress());
    m_email->setLabel(l10n->loginEmail());
    m_password->setLabel(l10n->loginPassword());
    m_password->setPasswordToggle(l10n->fieldShowPassword(), l10n->fieldHidePassword());
    m_signIn->setLabel(l10n->loginSignIn());
    m_register->setText(l10n->loginRegister());
    m_serverSettings->setText(m_serverSettingsShown ? l10n->loginHideServerSettings()
                                                    : l10n->loginServerSettings());
    m_serverSettings->setIcon(glyphIcon(m_serverSettingsShown ? glyph::expandLess : glyph::settings,
                                        18, ThemeHost::current().colors().primary));
    // Signed out by the server, not by the user: the page says why instead of standing empty.
    if (m_scope->watch(sessionEndNoticeProvider))
        m_failure->setText(l10n->loginSessionEnded());
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // After the router has put the page in place, so the page is on screen to take the focus.
    QTimer::singleShot(0, this, [this] { focusFirstField(false); });
}

void LoginScreen::focusFirstField(bool refusedOnly)
{
    for (FormField *field : {m_server, m_email, m_password}) {
        if (!field->isVisible())
            continue;
        if (refusedOnly ? field->errorText().has_value() : field->text().isEmpty()) {
            field->edit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void LoginScreen::setServerSettingsShown(bool shown)
{
    m_serverSettingsShown = shown;
    m_server->setVisible(shown);
    // A hidden field is no part of the form: it shows no message when it comes back.
    if (!shown)
        m_server->clearError();
    render();
}

void LoginScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_signIn->setBusy(busy);
    m_register->setEnabled(!busy);
}

void LoginScreen::submit()
{
    if (m_busy)
        return;
    runSubmission();
}

QString LoginScreen::typedAddress() const
{
    const QString typed = m_server->text().trimmed();
    return typed.isEmpty() ? m_container.read(appConfigProvider).baseUrl : typed;
}

QCoro::Task<LoginScreen::ProbeAnswer> LoginScreen::probe(QString address)
{
    ProbeAnswer answer;
    try {
        auto checking = m_container.read(provisioningRepositoryProvider).checkStatus(address);
        const ProvisioningStatus status = co_await std::move(checking);
        answer.claimed = status.claimed;
    } catch (...) {
        answer.failure = std::current_exception();
    }
    co_return answer;
}

QCoro::Task<> LoginScreen::runSubmission()
{
    QPointer<LoginScreen> self(this);
    if (m_server->text().trimmed().isEmpty())
        m_server->setText(displayedServerAddress(m_container.read(appConfigProvider).baseUrl));
    const auto validateForm = [this] {
        bool valid = true;
        for (FormField *field : {m_server, m_email, m_password}) {
            if (field != m_server || m_serverSettingsShown)
                valid = field->validate() && valid;
        }
        return valid;
    };
    if (addressProblemOf(m_server->text())) {
        // The field's message says what is wrong now; an earlier failure no longer applies.
        m_failure->setText(std::nullopt);
        validateForm();
        focusFirstField(true);
        co_return;
    }
    setBusy(true);
    m_container.notifier(sessionEndNoticeProvider).clear();
    m_failure->setText(std::nullopt);
    // The probe and the sign-in go to the same place: the root of the server, whatever path an
    // address copied from a browser carries.
    QString address = serverOrigin(m_server->text());
    PlainHttpReason reason = PlainHttpReason::typed;

    // The probe comes first: an unclaimed server is claimed before anyone can sign in to it.
    auto probing = probe(address);
    ProbeAnswer answer = co_await std::move(probing);
    if (!self)
        co_return;
    if (failedAs<HttpsNotAnsweredFailure>(answer.failure)) {
        // A port that answers only plain http is offered over http. The probe carries nothing
        // secret; the password is asked about before it follows.
        auto probingOverHttp = probe(overHttp(address));
        const ProbeAnswer overHttpAnswer = co_await std::move(probingOverHttp);
        if (!self)
            co_return;
        if (!failedAs<NetworkFailure>(overHttpAnswer.failure)) {
            address = overHttp(address);
            reason = PlainHttpReason::httpsNotAnswered;
            answer = overHttpAnswer;
        }
    }
    // Any other failure of the probe is left to the sign-in, which reports its own; one that
    // says the address reaches the server the wrong way stops here, before a password follows
    // (plain http to a TLS port would carry it in the clear).
    if (failedAs<ConnectionSecurityFailure>(answer.failure)) {
        m_failure->setText(errorMessageOf(answer.failure));
        setBusy(false);
        co_return;
    }
    if (!answer.claimed) {
        m_router.push(QStringLiteral("/claim"), address);
        waitForClaimPage();
        co_return;
    }

    // Checked after the probe: an unclaimed server reaches its claim page with the fields empty.
    if (!validateForm()) {
        setBusy(false);
        focusFirstField(true);
        co_return;
    }
    // Asked only now, with the password about to leave.
    auto asking = passwordMayTravel(this, m_container, address, reason);
    const bool mayTravel = co_await std::move(asking);
    if (!self)
        co_return;
    if (!mayTravel) {
        if (reason == PlainHttpReason::httpsNotAnswered)
            m_failure->setText(errorMessageOf(std::make_exception_ptr(HttpsNotAnsweredFailure())));
        setBusy(false);
        co_return;
    }

    std::exception_ptr failure;
    try {
        co_await m_container.notifier(sessionProvider)
            .signIn(address, m_email->text().trimmed(), passwordToSend(m_password->text()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // On success the router moves on to the signed-in pages.
    if (failure)
        m_failure->setText(errorMessageOf(failure));
    setBusy(false);
}

void LoginScreen::waitForClaimPage()
{
    const RouterPage &top = m_router.currentPage();
    if (top.page.name == RouteName::claim)
        m_claimPageKey = top.key;
    else
        setBusy(false); // the redirect sent the push elsewhere
}

void LoginScreen::followRouter()
{
    if (!m_claimPageKey)
        return;
    for (const RouterPage &page : m_router.topPages()) {
        if (page.key == *m_claimPageKey)
            return;
    }
    m_claimPageKey.reset();
    setBusy(false);
}

} // namespace tavrik
