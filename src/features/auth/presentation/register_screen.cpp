/*
 * Takes a new owner from phone number through profile to company name, registers the company,
 * tries to sign the owner in and ends on a done card; the other mode opens a pasted invitation
 * instead. The cards are built once, and refresh derives what is visible and enabled from the
 * step, the mode, the busy state and whether a code was sent. Handlers change that state first and
 * refresh afterwards. The base class makes the phone calls and comes back through address and
 * codeConfirmed. Typed text stays in the fields until registration reads it.
 */
#include "features/auth/presentation/register_screen.h"

#include "core/api/json_type_error.h"
#include "core/auth/auth_repository.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/pilot_access_code.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/app_logo.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/focus_place.h"
#include "core/design/overlays/press_hold.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/auth/domain/company_initials.h"
#include "features/auth/domain/invitation_link.h"
#include "features/auth/domain/server_address_rule.h"
#include "features/auth/domain/typed_password.h"
#include "features/auth/presentation/initials_avatar.h"
#include "features/auth/presentation/plain_http_question.h"
#include "features/auth/presentation/press_on_enter.h"
#include "features/auth/presentation/scroll_column.h"
#include "features/auth/presentation/step_card.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int registerColumnWidth = 440;

// The phone field starts with this text, so an untouched field trims to "+7" rather than to an
// empty string. That is why sendCode asks hasNumber instead of testing for emptiness.
const QString phonePrefix = QStringLiteral("+7 ");

// Without a variant the property stays unset and the button keeps its default look. The button has
// no parent yet; it gets one when the caller adds it to a card's layout.
QPushButton *button(const QString &label, const char *variant = nullptr)
{
    auto *b = new QPushButton(label);
    if (variant)
        b->setProperty(design::buttonVariant, QString::fromLatin1(variant));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

TextBlock *line(const QString &text, TextRole role = TextRole::bodyMedium)
{
    auto *block = new TextBlock(text, role);
    block->setColorRole(TextColor::onSurfaceVariant);
    return block;
}

// The outlined box around the logo preview of step 3.
class PreviewBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ThemeHost::current().colors().outlineVariant);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so the half-pixel inset keeps the whole stroke inside
        // the widget: at a width of 100 the path runs from 0.5 to 99.5 and a one-pixel line covers
        // 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// The order matters: the fields must exist before the cards that place them, the cards and footer
// before refresh and render, which use pointers set by the build methods without checking them for
// null.
RegisterScreen::RegisterScreen(Container &container, Router &router, const QString &server,
                               QWidget *parent)
    : PhoneCodeScreen(container,
                      {QStringLiteral("Укажите номер телефона (+7)"),
                       QStringLiteral("Неверный код подтверждения")},
                      parent)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_modeChoice(new SegmentedChoice(
          {{QString::number(createCompany), QStringLiteral("Создать компанию"), glyph::business},
           {QString::number(joinByInvitation), QStringLiteral("По приглашению"), glyph::person}},
          QString::number(createCompany)))
    , m_failure(new ErrorBox)
    , m_ownerName(new FormField)
    , m_email(new FormField)
    , m_password(new FormField)
    , m_company(new FormField)
    , m_invitation(new FormField)
{
    setObjectName(QStringLiteral("registerScreen"));
    // These two belong to the base class, so they cannot stand in the initializer list above;
    // buildPhoneCard needs them already created.
    m_phone = new FormField;
    m_code = new FormField;
    setProperty(design::surface, QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);
    // Every call goes to this address; the screen never shows it.
    const std::optional<Session> session = container.read(sessionValueProvider);
    // The first address that holds something wins: the server passed in, then the session's, then
    // the configured default. A server of only spaces counts as not given. The text is stored
    // untrimmed, as address() trims it on each use.
    m_serverAddress = !server.trimmed().isEmpty() ? server
                      : session && !session->serverUrl.isEmpty()
                          ? session->serverUrl
                          : container.read(appConfigProvider).baseUrl;

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppLogo(LogoLayout::lockup, 180), 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    auto *tagline = line(QStringLiteral("Вход и регистрация в TAVRIK Zivi"));
    tagline->setAlignment(Qt::AlignHCenter);
    layout->addWidget(tagline);
    layout->addSpacing(24);
    m_invitationCard = buildInvitationCard();
    m_phoneCard = buildPhoneCard();
    m_profileCard = buildProfileCard();
    m_companyCard = buildCompanyCard();
    m_doneCard = buildDoneCard();
    // Hidden parts (the selector at the end, the failure box, the other cards) take no room.
    auto *parts = new QVBoxLayout;
    parts->setSpacing(16);
    for (QWidget *part :
         std::initializer_list<QWidget *>{m_modeChoice, m_failure, m_invitationCard, m_phoneCard,
                                          m_profileCard, m_companyCard, m_doneCard})
        parts->addWidget(part);
    layout->addLayout(parts);
    layout->addSpacing(24);
    layout->addWidget(buildFooter());

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ScrollColumn(column, registerColumnWidth, true));

    // The choice's values are the mode numbers written as strings in the initializer list, and
    // toInt turns them back. A new choice must therefore use a number as its value.
    connect(m_modeChoice, &SegmentedChoice::valueChanged, this,
            [this](const QString &value) { setMode(value.toInt()); });
    // Gives the cards their first visibility; until this runs, none of them has been hidden.
    refresh();
    m_scope->render();
}

QWidget *RegisterScreen::buildInvitationCard()
{
    auto *card = new StepCard(QStringLiteral("Присоединиться к цеху"), std::nullopt);
    card->body()->addWidget(line(
        QStringLiteral("Вставьте ссылку из WhatsApp / Telegram или короткий код приглашения:")));
    m_invitation->setHint(QStringLiteral("https://…/join/… или код приглашения"));
    card->body()->addWidget(m_invitation);
    m_openInvitation = button(QStringLiteral("Перейти к приглашению"));
    card->body()->addWidget(m_openInvitation);
    connect(m_openInvitation, &QPushButton::clicked, this, &RegisterScreen::openInvitation);
    pressOnEnter({m_invitation}, m_openInvitation);
    return card;
}

QWidget *RegisterScreen::buildPhoneCard()
{
    auto *card = new StepCard(QStringLiteral("Шаг 1: Номер телефона"), QStringLiteral("1 / 3"));
    card->body()->addWidget(line(QStringLiteral("Быстрое подтверждение без лишних паролей")));
    m_phone->setLabel(QStringLiteral("Телефон (+7)"));
    m_phone->setText(phonePrefix);
    // The page opens with the focus here: the number is typed after the country's prefix.
    m_phone->edit()->end(false);
    m_phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    card->body()->addWidget(m_phone);
    m_sendCode = new BusyButton(QStringLiteral("Получить код по SMS"));
    card->body()->addWidget(m_sendCode);

    m_code->setLabel(QStringLiteral("Код из SMS"));
    m_code->edit()->setMaxLength(6);
    m_code->edit()->setAlignment(Qt::AlignCenter);
    m_code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_code->setEditTextStyle(20, 700, 6);
    // Sends a new code to the same number; always at hand.
    m_resend = m_code->addTrailingButton(glyph::refresh, QStringLiteral("Отправить код ещё раз"));
    card->body()->addWidget(m_code);
    m_checkCode = new BusyButton(QStringLiteral("Подтвердить код"));
    card->body()->addWidget(m_checkCode);

    // The connections drop the Task these slots return. A QCoro task starts at once and runs on
    // without its handle, so nothing has to keep it. Sending and resending share one slot, and its
    // busy check stops one from overlapping the other.
    connect(m_sendCode, &QPushButton::clicked, this, &RegisterScreen::sendCode);
    connect(m_resend, &QToolButton::clicked, this, &RegisterScreen::sendCode);
    connect(m_checkCode, &QPushButton::clicked, this, &RegisterScreen::checkCode);
    for (QWidget *control : std::initializer_list<QWidget *>{m_sendCode, m_resend, m_checkCode})
        bindBusy(control);
    // Has to follow the creation of both buttons, since it connects Enter in the two fields to the
    // button pointers as they are at this moment.
    bindPhoneStep();
    return card;
}

QWidget *RegisterScreen::buildProfileCard()
{
    auto *card = new StepCard(QStringLiteral("Шаг 2: Профиль владельца"), QStringLiteral("2 / 3"));
    card->body()->addWidget(line(QStringLiteral("Как к вам обращаться в отчетах и документах")));
    m_ownerName->setLabel(QStringLiteral("Имя и фамилия *"));
    m_ownerName->setHint(QStringLiteral("Айгерим Сапарова"));
    m_ownerName->setLeadingIcon(glyph::person);
    m_email->setLabel(QStringLiteral("Email (необязательно)"));
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password->setLabel(QStringLiteral("Пароль (не менее 6 знаков)"));
    m_password->edit()->setEchoMode(QLineEdit::Password);
    for (FormField *field : {m_ownerName, m_email, m_password})
        card->body()->addWidget(field);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *back = button(QStringLiteral("Назад"), "outlined");
    m_next = button(QStringLiteral("Далее"));
    row->addWidget(back, 1);
    row->addWidget(m_next, 1);
    card->body()->addLayout(row);
    // Going back clears nothing. With m_codeSent still set, step 1 reopens with the number locked
    // and the code field showing.
    connect(back, &QPushButton::clicked, this, [this] { setStep(1); });
    connect(m_next, &QPushButton::clicked, this, &RegisterScreen::goToCompanyStep);
    // Enter in each of the three fields acts as the Next button, so even from the first field it
    // goes through the name check in goToCompanyStep.
    pressOnEnter({m_ownerName, m_email, m_password}, m_next);
    return card;
}

QWidget *RegisterScreen::buildCompanyCard()
{
    auto *card = new StepCard(QStringLiteral("Шаг 3: Название цеха"), QStringLiteral("3 / 3"));
    card->body()->addWidget(line(QStringLiteral("Название фабрики или мастерской")));
    m_company->setLabel(QStringLiteral("Название компании / цеха *"));
    m_company->setHint(QStringLiteral("Мебельный цех «Орман»"));
    m_company->setLeadingIcon(glyph::business);
    card->body()->addWidget(m_company);

    auto *preview = new PreviewBox;
    auto *previewRow = new QHBoxLayout(preview);
    previewRow->setContentsMargins(12, 12, 12, 12);
    previewRow->setSpacing(12);
    m_avatar = new InitialsAvatar(24, 16);
    previewRow->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new TextBlock(QStringLiteral("Логотип цеха"), TextRole::bodyMedium);
    title->setWeight(700);
    m_previewText = line({}, TextRole::labelSmall);
    texts->addWidget(title);
    texts->addWidget(m_previewText);
    previewRow->addLayout(texts, 1);
    card->body()->addWidget(preview);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *back = button(QStringLiteral("Назад"), "outlined");
    m_create = new BusyButton(QStringLiteral("Создать компанию"));
    row->addWidget(back, 1);
    row->addWidget(m_create, 1);
    card->body()->addLayout(row);
    connect(back, &QPushButton::clicked, this, [this] { setStep(2); });
    connect(m_create, &QPushButton::clicked, this, &RegisterScreen::createCompanyAndSignIn);
    bindBusy(m_create);
    pressOnEnter({m_company}, m_create);
    // Connected after the avatar and the preview text exist, because updatePreview writes to both.
    // The signal comes only with a change of text, so the direct call below fills the preview for
    // the still empty name.
    connect(m_company->edit(), &QLineEdit::textChanged, this, &RegisterScreen::updatePreview);
    updatePreview();
    return card;
}

QWidget *RegisterScreen::buildDoneCard()
{
    auto *card = new StepCard({}, std::nullopt);
    auto *icon = new AppIcon(glyph::checkCircle, 48);
    icon->setColorRole(TextColor::primary);
    icon->setSelected(true);
    card->body()->addWidget(icon, 0, Qt::AlignHCenter);
    // Left empty here: the name is known only after registration, and refresh then writes it from
    // m_createdCompany.
    m_doneTitle = new TextBlock({}, TextRole::titleLarge);
    m_doneTitle->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(m_doneTitle);
    auto *text =
        line(QStringLiteral("Рабочее пространство настроено. Начните работу прямо сейчас:"));
    text->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(text);
    auto *team = button(QStringLiteral("Пригласить сотрудников (WhatsApp)"));
    auto *orders = button(QStringLiteral("Создать первый заказ"), "outlined");
    auto *dashboard = button(QStringLiteral("Открыть Dashboard"), "text");
    for (QPushButton *b : {team, orders, dashboard})
        card->body()->addWidget(b);
    connect(team, &QPushButton::clicked, this, [this] { m_router.go(QStringLiteral("/team")); });
    connect(orders, &QPushButton::clicked, this,
            [this] { m_router.go(QStringLiteral("/orders")); });
    connect(dashboard, &QPushButton::clicked, this,
            [this] { m_router.go(QStringLiteral("/dashboard")); });
    return card;
}

QWidget *RegisterScreen::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_footerText = line({});
    m_footerText->setMaxLines(2);
    m_footerButton = button({}, "text");
    row->addStretch();
    row->addWidget(m_footerText, 0, Qt::AlignVCenter);
    row->addWidget(m_footerButton, 0, Qt::AlignVCenter);
    row->addStretch();
    connect(m_footerButton, &QPushButton::clicked, this,
            [this] { m_router.go(QStringLiteral("/login")); });
    return footer;
}

// Sets only the footer's texts. The strings are taken through the scope, which was given this
// method as its callback, so it can run again later and must stay repeatable.
void RegisterScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    m_footerText->setText(l10n->registerHaveAccount());
    m_footerButton->setText(l10n->registerSignIn());
}

// Brings the widgets in line with the current state and can be called at any time. With step 2 and
// the invitation mode, for example, creating is false, so only the selector and the invitation
// card show; switching the mode back shows the profile card again, because the step is still 2. At
// step 4 the mode no longer counts.
void RegisterScreen::refresh()
{
    const bool done = m_step == 4;
    const bool creating = !done && m_mode == createCompany;
    const std::pair<QWidget *, bool> parts[] = {
        {m_modeChoice, !done},
        {m_invitationCard, !done && m_mode == joinByInvitation},
        {m_phoneCard, creating && m_step == 1},
        {m_profileCard, creating && m_step == 2},
        {m_companyCard, creating && m_step == 3},
        {m_doneCard, done}};
    // What is to be shown comes first, and the focus into it: a part hidden with the focus inside
    // hands the focus down the chain, to the footer's link, whose Enter leaves the page.
    for (const auto &[part, shown] : parts)
        if (shown)
            part->setVisible(true);
    // Focus moves only when the step has changed since the last refresh. Refreshes for a busy
    // state, a failure or a mode switch leave it where the user has it.
    if (m_step != m_shownStep) {
        m_shownStep = m_step;
        focusOpenStep();
    }
    for (const auto &[part, shown] : parts)
        if (!shown)
            part->setVisible(false);
    // m_codeShown makes this happen once, at the first code sent; a resend finds it set and passes
    // by.
    if (m_codeSent && !m_codeShown) {
        // The focus goes on to the code field as the sending ends: the rest of the press that
        // sent it presses nothing there.
        m_codeShown = true;
        PressHold::holdRestOfPress(window());
    }

    // Once a code is out the number can no longer be edited: checkCode and the registration both
    // read this field again and must find the number the code went to.
    m_phone->edit()->setEnabled(!m_codeSent && !isBusy());
    m_resend->setEnabled(!isBusy());
    m_sendCode->setVisible(!m_codeSent);
    m_code->setVisible(m_codeSent);
    m_checkCode->setVisible(m_codeSent);
    // One busy state covers the whole page, so the three buttons show it together, whichever of
    // them started the call. The two on hidden cards are set as well.
    for (BusyButton *b : {m_sendCode, m_checkCode, m_create})
        b->setBusy(isBusy());
    showFailureIn(m_failure);
    m_doneTitle->setText(QStringLiteral("Компания «") + m_createdCompany +
                         QStringLiteral("» создана!"));
}

// The failure is cleared before refresh, which is what puts the failure text on screen. A message
// from one mode would otherwise stay above the other mode's card.
void RegisterScreen::setMode(int mode)
{
    // The step and everything typed stay.
    m_mode = mode;
    m_failureText.reset();
    refresh();
}

// Leaves m_failureText alone; a caller that wants an old message gone resets it first, as
// goToCompanyStep does.
void RegisterScreen::setStep(int step)
{
    m_step = step;
    refresh();
}

// Mirrors the card choice in refresh, and the two must change together. Step 4 is tested before
// the mode, since the done card shows in either mode. Null means the invitation card is open,
// which belongs to no step; the default branch stands for step 3.
QWidget *RegisterScreen::openCard() const
{
    if (m_step == 4)
        return m_doneCard;
    if (m_mode != createCompany)
        return nullptr;
    switch (m_step) {
    case 1:
        return m_phoneCard;
    case 2:
        return m_profileCard;
    default:
        return m_companyCard;
    }
}

void RegisterScreen::focusOpenStep()
{
    // Another mode's card stands there: the focus stays where the user put it.
    QWidget *card = openCard();
    // Also covers a card that is not on screen yet, as when a refresh comes before the page is
    // shown; showEvent makes up for that later.
    if (!card || !FocusPlace::standsShown(card))
        return;
    const QList<QWidget *> stops = FocusPlace::tabStopsIn(card);
    if (stops.isEmpty())
        return;
    stops.first()->setFocus(Qt::OtherFocusReason);
    // Enter pressed twice on what moved the page on: the second comes to the field the focus was
    // given to, and is part of the first press, not a press of this step's button.
    PressHold::holdRestOfPress(window());
}

// Qt sends a show event each time the page reappears, for instance after being hidden. Only the
// first one places the focus, so a returning user finds it where it was.
void RegisterScreen::showEvent(QShowEvent *event)
{
    PhoneCodeScreen::showEvent(event);
    if (m_focusedOnce)
        return;
    m_focusedOnce = true;
    // Once the router has put the page in place: on screen, it can take the focus.
    QTimer::singleShot(0, this, [this] { focusOpenStep(); });
}

void RegisterScreen::updatePreview()
{
    const QString initials = registrationInitials(m_company->text());
    m_avatar->setInitials(initials);
    m_previewText->setText(QStringLiteral("По умолчанию инициалы «") + initials +
                           QStringLiteral("». Логотип можно загрузить позже в профиле."));
}

// Worked out anew for each call. A blank stored address falls back to the configured one, and
// either way the result is reduced by serverOrigin, so callers get the same form whatever the
// source.
QString RegisterScreen::address() const
{
    const QString typed = m_serverAddress.trimmed();
    return serverOrigin(typed.isEmpty() ? m_container.read(appConfigProvider).baseUrl : typed);
}

void RegisterScreen::openInvitation()
{
    // The token goes to the server the link names, else to this page's own: never elsewhere.
    const QString pasted = m_invitation->text();
    // Text that yields no route does nothing. Otherwise the page is pushed, not replaced, so this
    // one stays beneath it with its typed text.
    if (const auto route = invitationRouteFrom(pasted))
        m_router.push(*route, invitationServerFrom(pasted).value_or(address()));
}

// Only the name is required to go on; e-mail and password are not examined here. A blank name
// keeps the step and shows the message, while success clears any earlier one before step 3 is
// drawn.
void RegisterScreen::goToCompanyStep()
{
    if (m_ownerName->text().trimmed().isEmpty()) {
        setFailure(QStringLiteral("Укажите ваше имя"));
        return;
    }
    m_failureText.reset();
    setStep(3);
}

// Runs inside checkCode's result handler when the server accepts the code. It only sets the step
// and, unlike setStep, does not call refresh itself.
void RegisterScreen::codeConfirmed()
{
    m_step = 2;
}

// Checks the name, asks about the password's way to the server, then registers and signs in as one
// write. Each co_await may outlive the page, so the page is reached through a QPointer tested
// after every suspension.
QCoro::Task<> RegisterScreen::createCompanyAndSignIn()
{
    if (isBusy())
        co_return;
    const QString company = m_company->text().trimmed();
    if (company.isEmpty()) {
        setFailure(QStringLiteral("Укажите название цеха"));
        co_return;
    }
    // Left blank, the owner gets the deployment's pilot access code; typed, it goes as typed.
    const QString password =
        passwordToSend(m_password->text(), m_container.read(pilotAccessCodeProvider));
    QPointer<RegisterScreen> self(this);
    auto asking = passwordMayTravel(this, m_container, address());
    const bool mayTravel = co_await std::move(asking);
    // The question may have been open for long: the page can be gone, the user can have refused,
    // or another call can have started since the first busy check. The pointer is tested first,
    // because isBusy needs a living page.
    if (!self || !mayTravel || isBusy())
        co_return;
    // The typed values are copied into the closure, so the write does not depend on the fields
    // once it has started. Captures live in the closure and not in the coroutine's frame, so
    // runWrite must keep the closure alive until the task ends. The container is held by plain
    // pointer and has to outlive the write.
    auto running = runWrite([self = QPointer<RegisterScreen>(this), container = &m_container,
                             serverAddress = address(), company, email = m_email->text().trimmed(),
                             ownerName = m_ownerName->text().trimmed(), password,
                             phone = m_phone->text().trimmed()]() -> QCoro::Task<> {
        const AuthRepository repository = container->read(authRepositoryProvider);
        auto registering =
            repository.registerCompany(serverAddress, company, email, ownerName, password, phone);
        const QJsonObject reply = co_await std::move(registering);
        // With the page closed, the company stays registered but no sign-in is tried.
        if (!self)
            co_return;
        self->m_createdCompany = company;
        const QJsonValue replyEmail = reply.value(QLatin1String("email"));
        // A missing or null email means the typed one is used, a string replaces it, and anything
        // else, such as the number 5, throws before the step changes. An empty string also
        // replaces the typed email, and then the sign-in below is skipped.
        if (!replyEmail.isUndefined() && !replyEmail.isNull() && !replyEmail.isString())
            throw JsonTypeError("The server's registration reply holds an unexpected email.");
        const QString signInEmail = replyEmail.isString() ? replyEmail.toString() : email;
        if (!signInEmail.isEmpty()) {
            try {
                // Uses the same server and password as the registration, so a password filled in
                // for a blank field works here too.
                auto signingIn = container->notifier(sessionProvider)
                                     .signIn(serverAddress, signInEmail, password);
                co_await std::move(signingIn);
            } catch (...) {
                // The company exists; the owner can sign in from the sign-in page.
            }
            // Needed again after the second wait, whether the sign-in succeeded or threw.
            if (!self)
                co_return;
        }
        // Reached with or without a successful sign-in. If the registration itself throws, this
        // line is not run and the page stays on step 3 with the typed name in place.
        self->m_step = 4;
    });
    co_await std::move(running);
}

} // namespace tavrik
