/*
 * Shows the signed-in account on one scrolling page, with a button to the settings and one to sign
 * out. render() builds the whole page anew when the language, the session or the theme changes, so
 * its widgets hold no state; the screen host and the sign-out run are members and outlast them.
 * Signing out is a coroutine that waits for the user's answer, and the page or the screen itself
 * may be gone by the time it resumes.
 */
#include "features/profile/presentation/profile_screen.h"

#include "core/auth/displayed_server_address.h"
#include "core/auth/session_controller.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/info_row.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/presentation/unsaved_work_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Serves twice: the avatar is 2 * 32 = 64 across, and the icon in it is drawn at 32, half of that.
constexpr int avatarRadius = 32;
const QString noValue = QStringLiteral("—");

// A round avatar with the person icon, in the secondary container's colours.
class Avatar : public QWidget
{
public:
    Avatar() { setFixedSize(2 * avatarRadius, 2 * avatarRadius); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Read at each paint, so the avatar has the colours of the theme in force at that moment.
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.secondaryContainer);
        painter.drawEllipse(rect());
        paintIcon(painter, rect(), glyph::accountCircle, avatarRadius, colors.onSecondaryContainer);
    }
};

// The credential kind as the same word in every language.
QString connectionKind(const std::optional<Session> &session)
{
    // A session may lack credentials, so both are tested before the kind is asked for; either one
    // missing gives the dash.
    if (!session || !session->credentials)
        return noValue;
    return session->credentials->asApiKey() ? QStringLiteral("API key") : QStringLiteral("Session");
}

} // namespace

// m_scope is made before m_host and m_signOut, which render() uses. Its callback therefore must
// not run until the body, where all members exist.
ProfileScreen::ProfileScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
    , m_signOut(new WriteRun(this))
{
    setObjectName(QStringLiteral("profileScreen"));
    // Goes through the scope and not straight to render(), so that the watch calls in it are made
    // within the scope as on any other render.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    m_scope->render();
}

// The watch calls here and in accountCard() are what bring the screen back to this method: a value
// that is only read would leave an old page standing after a change.
void ProfileScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    auto *settings = new IconButton(glyph::settings, l10n->settingsTitle());
    settings->setObjectName(QStringLiteral("profileSettings"));
    connect(settings, &QToolButton::clicked, this,
            [this] { m_router.push(QStringLiteral("/settings")); });
    AppScreen::Content content;
    content.title = l10n->profileTitle();
    content.actions = {settings};
    content.body = buildBody(*l10n);
    m_host.show(std::move(content));
}

QWidget *ProfileScreen::buildBody(const AppLocalizations &l10n)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(0);
    column->addWidget(new SectionLabel(l10n.profileAccount()));
    column->addWidget(accountCard(l10n));
    column->addSpacing(24);
    column->addWidget(signOutButton(l10n));
    // Keeps the card and the button at the top when the page is shorter than the window.
    column->addStretch();
    return verticalScroll(page);
}

QWidget *ProfileScreen::accountCard(const AppLocalizations &l10n)
{
    const std::optional<Session> session = m_scope->watch(sessionValueProvider);
    // A session without credentials still has a server address: the name and the connection then
    // show the dash, while the server row shows the address. With no session all three show the
    // dash.
    const bool hasCredentials = session && session->credentials;
    auto *name = new TextBlock(hasCredentials ? session->credentials->user() : noValue,
                               TextRole::titleMedium);
    name->setObjectName(QStringLiteral("profileName"));
    // A long sign-in name is cut with an ellipsis; the whole name is in the tooltip.
    name->setMaxLines(1);
    plainText::setToolTip(name, name->text());
    auto *signedInAs = new TextBlock(l10n.profileSignedInAs(), TextRole::bodySmall);
    signedInAs->setColorRole(TextColor::onSurfaceVariant);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(name);
    lines->addWidget(signedInAs);
    auto *who = new QHBoxLayout;
    who->setSpacing(16);
    who->addWidget(new Avatar, 0, Qt::AlignVCenter);
    // The texts get all the width the avatar leaves, which is what a long name is cut to.
    who->addLayout(lines, 1);
    who->setAlignment(lines, Qt::AlignVCenter);

    auto *server = new InfoRow(glyph::settings, l10n.settingsServer(),
                               session ? displayedServerAddress(session->serverUrl) : noValue);
    server->setObjectName(QStringLiteral("profileServer"));
    auto *connection =
        new InfoRow(glyph::lockOutline, l10n.profileConnection(), connectionKind(session));
    connection->setObjectName(QStringLiteral("profileConnection"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(who);
    column->addWidget(server);
    column->addWidget(connection);
    return new AppCard(content);
}

// Each render makes a new button, while m_signOut stays the same. Binding every new button to that
// run lets one made during a sign-out follow the run's busy state too.
QWidget *ProfileScreen::signOutButton(const AppLocalizations &l10n)
{
    auto *button = new QPushButton(l10n.profileSignOut());
    button->setObjectName(QStringLiteral("profileSignOut"));
    button->setProperty(design::buttonVariant, QStringLiteral("dangerOutlined"));
    setButtonGlyph(button, glyph::logout);
    // Signing out runs once: from the press, through the question, until the server has been
    // told; a failure is shown in the message bar.
    m_signOut->bind(button, [button](bool busy) { button->setEnabled(!busy); });
    connect(button, &QPushButton::clicked, this, [this] {
        // The run is given a guarded pointer and not this, so a screen that is already gone makes
        // the task end without asking anything.
        const QPointer<ProfileScreen> self(this);
        m_signOut->start([self]() -> QCoro::Task<> {
            if (self)
                co_await self->confirmSignOut();
        });
    });
    return button;
}

// Asks first and signs out only on a yes. It is started through m_signOut, so the waiting for the
// answer counts as part of the run and the button stays disabled meanwhile.
QCoro::Task<> ProfileScreen::confirmSignOut()
{
    // Lives in the coroutine's frame, so it can still be tested after the wait, when this may no
    // longer be valid.
    QPointer<ProfileScreen> self(this);
    Container *container = &m_container;
    const auto l10n = m_container.read(appLocalizationsProvider);
    // Work the computer has not stored yet is asked about as closing the window does: it stays in
    // this window only until the store takes it.
    const UnsavedWork unsaved = unsavedQueuedCommands(m_container);
    // Any unsaved work is enough for the first question, which says what would be lost and offers
    // to sign out anyway; with none, the ordinary confirmation is asked.
    QCoro::Task<bool> asking =
        !unsaved.isEmpty()
            ? showConfirmDialog(this, l10n->outboxSignOutUnsavedTitle(),
                                unsavedOnSignOutText(unsaved, *l10n), l10n->outboxSignOutAnyway())
            : showConfirmDialog(this, l10n->profileSignOutTitle(), l10n->profileSignOutMessage(),
                                l10n->profileSignOut());
    const bool confirmed = co_await std::move(asking);
    // A yes is dropped too if the screen went away during the question: nobody is signed out from
    // a page that is no longer there.
    if (!confirmed || !self)
        co_return;
    // The screen does not navigate: without credentials the router's redirect leaves for
    // "/login".
    auto signingOut = container->notifier(sessionProvider).signOut();
    // Waiting here keeps the run busy until the sign-out has ended and lets a failure reach it. No
    // member is used afterwards, as the screen may have been removed by then.
    co_await std::move(signingOut);
}

} // namespace tavrik
