/*
 * Looks up an invitation by its token and leads the invited person through accepting it. The
 * constructor builds three stacked views and starts load(), which ends with either m_invitation or
 * m_failureText set. view() derives the view to show from these and m_loading, and refresh()
 * brings the widgets in line, so code that changes the state has to be followed by a refresh().
 * The phone and code steps use sendCode() and checkCode() of the base class; codeConfirmed() then
 * opens the name step, and join() accepts the invitation, tries to sign in and leaves through the
 * router.
 */
#include "features/auth/presentation/join_invite_screen.h"

#include "core/auth/auth_repository.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/app_logo.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/motion/entrance.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "features/auth/domain/company_initials.h"
#include "features/auth/domain/landing_route.h"
#include "features/auth/domain/server_address_rule.h"
#include "features/auth/presentation/initials_avatar.h"
#include "features/auth/presentation/press_on_enter.h"
#include "features/auth/presentation/scroll_column.h"
#include "features/auth/presentation/small_chip.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Serves twice: as the title of the refusal view, and as the text below it when the server refuses
// without giving a reason.
const QString notValid = QStringLiteral("Приглашение недействительно");

// A text member of the invitation, or the fallback when it is missing or empty.
QString textOr(const QJsonObject &object, const char *key, const QString &fallback)
{
    // toString() also yields an empty string for a member of another type, so a number or null in
    // the reply ends in the fallback too.
    const QString value = object.value(QLatin1String(key)).toString();
    return value.isEmpty() ? fallback : value;
}

TextBlock *mutedCentred(const QString &text = {})
{
    auto *block = new TextBlock(text, TextRole::bodyMedium);
    block->setColorRole(TextColor::onSurfaceVariant);
    block->setAlignment(Qt::AlignHCenter);
    return block;
}

} // namespace

JoinInviteScreen::JoinInviteScreen(Container &container, Router &router, const QString &token,
                                   const QString &server, QWidget *parent)
    : PhoneCodeScreen(container,
                      {QStringLiteral("Укажите номер телефона"), QStringLiteral("Неверный код")},
                      parent)
    , m_router(router)
    , m_token(token)
    , m_server(server.trimmed())
    , m_views(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("joinInviteScreen"));
    setProperty(design::surface, QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);
    // The views come before refresh() and load(), since both end up switching the stack and
    // filling widgets that the build methods create.
    m_loadingView = buildLoading();
    m_refusalView = buildRefusal();
    m_invitationView = buildInvitation();
    for (QWidget *view : {m_loadingView, m_refusalView, m_invitationView})
        m_views->addWidget(view);
    refresh();
    // The task is not awaited: it runs up to its first suspension here and finishes later from the
    // event loop, updating the page itself.
    load();
}

QWidget *JoinInviteScreen::buildLoading()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->addStretch();
    layout->addWidget(new AppBusyIndicator(20), 0, Qt::AlignCenter);
    layout->addStretch();
    return view;
}

QWidget *JoinInviteScreen::buildRefusal()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *icon = new AppIcon(glyph::errorOutline, 48);
    icon->setColorRole(TextColor::error);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new TextBlock(notValid, TextRole::titleLarge);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    // Left empty here; refresh() fills it each time the refusal view is chosen.
    m_refusalText = mutedCentred();
    layout->addWidget(m_refusalText);
    layout->addSpacing(12);
    m_toSignIn = new QPushButton(QStringLiteral("Перейти ко входу"));
    m_toSignIn->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_toSignIn, 0, Qt::AlignHCenter);
    connect(m_toSignIn, &QPushButton::clicked, this,
            [this] { m_router.go(QStringLiteral("/login")); });
    return new ScrollColumn(column, 440, true);
}

QWidget *JoinInviteScreen::buildInvitationCard()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_avatar = new InitialsAvatar(28, 18);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    // The company, the role and the description come from the invitation: each keeps to its
    // lines, so the phone step stays under the card however long they are.
    m_companyName = new TextBlock({}, TextRole::titleMedium);
    m_companyName->setObjectName(QStringLiteral("joinCompany"));
    m_companyName->setWeight(700);
    m_companyName->setMaxLines(textRoom::titleLines);
    texts->addWidget(m_companyName);
    m_role = new SmallChip({}, SmallChip::Tone::primary, 6);
    m_role->setObjectName(QStringLiteral("joinRole"));
    texts->addWidget(m_role, 0, Qt::AlignLeft);
    m_description = new TextBlock({}, TextRole::labelSmall);
    m_description->setObjectName(QStringLiteral("joinDescription"));
    m_description->setColorRole(TextColor::onSurfaceVariant);
    m_description->setMaxLines(textRoom::passageLines);
    texts->addWidget(m_description);
    // The stretch gives the texts all the width that the fixed-size avatar leaves.
    row->addLayout(texts, 1);
    return new AppCard(content);
}

QWidget *JoinInviteScreen::buildInvitation()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new AppLogo(LogoLayout::mark, 48), 0, Qt::AlignHCenter);
    auto *title = new TextBlock(QStringLiteral("Приглашение в команду"), TextRole::headlineSmall);
    title->setWeight(700);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    m_invitedBy = mutedCentred();
    m_invitedBy->setObjectName(QStringLiteral("joinInvitedBy"));
    m_invitedBy->setMaxLines(textRoom::titleLines);
    layout->addWidget(m_invitedBy);
    layout->addSpacing(8);
    layout->addWidget(buildInvitationCard());
    m_failure = new ErrorBox;
    layout->addWidget(m_failure);
    layout->addSpacing(4);

    m_phone = new FormField;
    m_phone->setLabel(QStringLiteral("Номер телефона (+7)"));
    // A starting prefix that the user types on from; showInvitation() replaces the whole text when
    // the invitation names a phone.
    m_phone->setText(QStringLiteral("+7 "));
    m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_sendCode = new BusyButton(QStringLiteral("Получить код по SMS"));
    m_code = new FormField;
    m_code->setLabel(QStringLiteral("Код из SMS"));
    m_code->edit()->setMaxLength(6);
    m_code->edit()->setAlignment(Qt::AlignCenter);
    // Only a hint to on-screen keyboards: it does not keep letters out, while the maximum length
    // above does hold for typed and pasted text.
    m_code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_code->setEditTextStyle(20, 700, 8);
    m_checkCode = new BusyButton(QStringLiteral("Подтвердить код"));
    m_fullName = new FormField;
    m_fullName->setLabel(QStringLiteral("Ваше имя и фамилия"));
    m_fullName->setLeadingIcon(glyph::person);
    m_join = new BusyButton(QStringLiteral("Присоединиться к цеху"));
    m_join->setIcon(glyphIcon(glyph::groupAdd, 20, ThemeHost::current().colors().onPrimary));
    for (QWidget *w : std::initializer_list<QWidget *>{m_phone, m_sendCode, m_code, m_checkCode,
                                                       m_fullName, m_join})
        layout->addWidget(w);

    connect(m_sendCode, &QPushButton::clicked, this, &JoinInviteScreen::sendCode);
    connect(m_checkCode, &QPushButton::clicked, this, &JoinInviteScreen::checkCode);
    connect(m_join, &QPushButton::clicked, this, &JoinInviteScreen::join);
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_sendCode, m_checkCode, m_fullName, m_join})
        bindBusy(control);
    bindPhoneStep();
    pressOnEnter({m_fullName}, m_join);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // The icon is made in the colour of the moment, so unlike the painted avatar it has to be
        // built anew when the theme changes.
        m_join->setIcon(glyphIcon(glyph::groupAdd, 20, ThemeHost::current().colors().onPrimary));
    });
    // The page enters once, when the invitation is there.
    return new ScrollColumn(new Entrance(column, 0), tokens::readableWidth, false);
}

// The order of the checks matters. A failure without an invitation means the lookup itself failed,
// so there is no form to show. With an invitation present, the same m_failureText belongs to a
// step of the form: a rejected code, for example, keeps the invitation view, where the error box
// shows the text and the user can try again.
JoinInviteScreen::View JoinInviteScreen::view() const
{
    if (m_loading)
        return View::loading;
    if (m_failureText && !m_invitation)
        return View::refusal;
    return View::invitation;
}

void JoinInviteScreen::refresh()
{
    switch (view()) {
    case View::loading:
        m_views->setCurrentWidget(m_loadingView);
        return;
    case View::refusal:
        // view() returns refusal only with m_failureText set, so the empty fallback is just a
        // guard.
        m_refusalText->setText(m_failureText.value_or(QString()));
        m_views->setCurrentWidget(m_refusalView);
        return;
    case View::invitation:
        m_views->setCurrentWidget(m_invitationView);
        break;
    }
    // From here on the form follows two flags. With neither set, the phone and its button show;
    // with m_codeSent, the phone stays and the code field and its button replace the send button;
    // with m_codeConfirmed, only the name and the join button remain, whatever m_codeSent says.
    showFailureIn(m_failure);
    m_phone->setVisible(!m_codeConfirmed);
    // Locked once a code is sent, so the number cannot drift from the one being confirmed; join()
    // later reads it from this same field, hidden by then.
    m_phone->edit()->setEnabled(!m_codeSent && !isBusy());
    m_sendCode->setVisible(!m_codeConfirmed && !m_codeSent);
    m_code->setVisible(!m_codeConfirmed && m_codeSent);
    m_checkCode->setVisible(!m_codeConfirmed && m_codeSent);
    m_fullName->setVisible(m_codeConfirmed);
    m_fullName->edit()->setEnabled(!isBusy());
    m_join->setVisible(m_codeConfirmed);
    // All three share one busy state, though at most one of them is visible at a time.
    for (BusyButton *b : {m_sendCode, m_checkCode, m_join})
        b->setBusy(isBusy());
}

void JoinInviteScreen::showInvitation(const QJsonObject &invitation)
{
    // From now on view() no longer answers refusal, so later failures appear inside the form.
    m_invitation = invitation;
    const QString company = textOr(invitation, "company_name", QStringLiteral("Цех"));
    m_invitedBy->setText(QStringLiteral("Вас пригласил ") +
                         textOr(invitation, "invited_by", QStringLiteral("Руководитель")));
    // Made from the name after its fallback, so the avatar matches the company text even when the
    // reply names no company.
    m_avatar->setInitials(invitationInitials(company));
    m_companyName->setText(company);
    m_role->setText(textOr(invitation, "role_title_ru", QStringLiteral("Сотрудник")));
    const QString description = invitation.value(QLatin1String("desc_ru")).toString();
    m_description->setText(description);
    // Hidden when empty, so the card's layout keeps no row or spacing for it.
    m_description->setVisible(!description.isEmpty());
    const QString phone = invitation.value(QLatin1String("phone")).toString();
    if (!phone.isEmpty())
        m_phone->setText(phone);
}

// Picks the server in a fixed order: the one given to the constructor, then the session's, then
// the configured default. Each passes through serverOrigin(), so requests start from the same form
// of address whichever source it came from.
QString JoinInviteScreen::address() const
{
    if (!m_server.isEmpty())
        return serverOrigin(m_server);
    const std::optional<Session> session = m_container.read(sessionValueProvider);
    return serverOrigin(session ? session->serverUrl : m_container.read(appConfigProvider).baseUrl);
}

QCoro::Task<> JoinInviteScreen::load()
{
    // The page may be destroyed while the request is under way. The coroutine would resume with a
    // dangling `this`, so self is checked after the wait and before any member is touched.
    QPointer<JoinInviteScreen> self(this);
    m_loading = true;
    m_failureText.reset();
    std::exception_ptr failure;
    try {
        const QJsonObject reply =
            co_await m_container.read(authRepositoryProvider).getInvitationInfo(address(), m_token);
        if (!self)
            co_return;
        // Accepts only the JSON boolean true: a missing member, the number 1 or the text "true"
        // all count as a refusal.
        if (reply.value(QLatin1String("valid")) == QJsonValue(true))
            showInvitation(reply);
        else
            m_failureText = textOr(reply, "error", notValid);
    } catch (...) {
        // Only kept here, because writing m_failureText has to wait until self has been checked
        // below.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        m_failureText = errorMessageOf(failure);
    // Must be cleared before refresh(), or view() would still answer loading.
    m_loading = false;
    refresh();
}

// Only records the step; the name field and join button appear at the next refresh().
void JoinInviteScreen::codeConfirmed()
{
    m_codeConfirmed = true;
}

QCoro::Task<> JoinInviteScreen::join()
{
    // Drops a second press while a request is running, so the invitation is not accepted twice.
    if (isBusy())
        co_return;
    const QString fullName = m_fullName->text().trimmed();
    if (fullName.isEmpty()) {
        setFailure(QStringLiteral("Укажите ваше имя и фамилию"));
        co_return;
    }
    // The address, name, phone and token are taken before the first request, so accepting and
    // signing in use the same server even if the session changes in between.
    auto running = runWrite([self = QPointer<JoinInviteScreen>(this), container = &m_container,
                             serverAddress = address(), fullName, phone = m_phone->text().trimmed(),
                             token = m_token]() -> QCoro::Task<> {
        const AuthRepository repository = container->read(authRepositoryProvider);
        auto accepting = repository.acceptInvitation(serverAddress, fullName, phone, token);
        const QJsonObject reply = co_await std::move(accepting);
        if (!self)
            co_return;
        const QString landing = landingRouteOf(reply);
        const QString user = reply.value(QLatin1String("user")).toString();
        // A reply without a user skips the sign-in and still goes on to the landing route.
        if (!user.isEmpty()) {
            // The invitation is already accepted at this point, so a failed sign-in must not
            // surface as a failed join that invites another attempt.
            try {
                auto signingIn =
                    container->notifier(sessionProvider).signIn(serverAddress, user, {});
                co_await std::move(signingIn);
            } catch (...) {
                // Without a session the router leads from the landing route to the sign-in page.
            }
            // Signing in is a second wait during which the page may have closed, and the router is
            // reached through the page.
            if (!self)
                co_return;
        }
        self->m_router.go(landing); // the page is left
    });
    // Nothing follows this wait, so no check of self is needed even though the navigation may have
    // destroyed the page.
    co_await std::move(running);
}

} // namespace tavrik
