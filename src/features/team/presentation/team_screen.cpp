/*
 * Gathers what the staff page depends on into a View and draws the page again only when that View
 * differs from the one on screen. render() fills the View from the watched providers and settles
 * whether there is a list, a failure or still a load; build() then has m_host replace the whole
 * screen. As every widget is new after that, build() carries the scroll offset and the keyboard's
 * member across. The buttons and callbacks do not alter the page themselves: refresh() invalidates
 * the provider and the dialogs are given the container, and the outcome comes back through
 * m_scope.
 */
#include "features/team/presentation/team_screen.h"

#include "core/auth/session_controller.h"
#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/forbidden_notice_banner.h"
#include "features/team/presentation/member_card_list.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The list's placeholder: a gap over three skeleton rows.
QWidget *teamLoading()
{
    auto *loading = new QWidget;
    loading->setObjectName(QStringLiteral("teamLoading"));
    auto *column = new QVBoxLayout(loading);
    column->setContentsMargins(0, 44, 0, 0);
    column->addWidget(new ListSkeleton(3, 88));
    return loading;
}

} // namespace

// The first drawing is asked for at the end of the body, when m_scope and m_host, both used by
// render(), are set.
TeamScreen::TeamScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("teamScreen"));
    // Pull-to-refresh on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is on this widget or inside it; the default context would take
    // it anywhere in the window.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &TeamScreen::refresh);
    // The cards carry the theme's colours: build them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // The theme is no part of View, so without the reset render() would find an equal View and
        // stop. If an open dialog postpones the drawing, m_shown stays empty and the later one
        // still builds.
        m_shown.reset();
        m_scope->render();
    });
    m_scope->render();
}

// Searched for on each call, through the scroll area and the entrance wrapper, so that no pointer
// is held over a rebuild. Null before the first build and while the page shows the placeholder or
// the failure.
TeamContent *TeamScreen::content() const
{
    return m_host.screen() ? m_host.screen()->findChild<TeamContent *>() : nullptr;
}

void TeamScreen::render()
{
    View view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<bool> canInvite = m_scope->watch(canInviteProvider);
    // Null until the answer is known, and then the user gets neither the controls nor the banner.
    // A known true gives the controls; a known false gives the banner, unless the provider also
    // holds an error.
    const bool *allowed = canInvite.valueOrNull();
    view.canManage = allowed && *allowed;
    view.showBanner = allowed && !*allowed && !canInvite.hasError();
    if (const std::optional<Session> session = m_scope->watch(sessionValueProvider);
        session && session->credentials)
        view.currentUser = session->credentials->user().trimmed().toLower();
    // A list that comes with an error and no running load is used only if members were on screen
    // already. m_keptNotice is asked last, so only in that case. For example, a first load that
    // fails without a value ends as failed, while a failed reload over a shown list stays members
    // if keepsValue agrees.
    const AsyncValue<QList<TeamMember>> members = m_scope->watch(teamMembersProvider);
    // A reload keeps the list on screen, and so does a failed one: the failure is told in the
    // message bar.
    if (const QList<TeamMember> *list = members.valueOrNull();
        list && (members.isLoading() || !members.hasError() ||
                 (m_shown && m_shown->state == View::State::members &&
                  m_keptNotice.keepsValue(this, members)))) {
        view.state = View::State::members;
        view.members = *list;
    } else if (members.hasError() && !members.isLoading()) {
        // An error held while another load runs does not get here: without a list the state stays
        // at its default, loading, and the placeholder is drawn.
        view.state = View::State::failed;
        view.failure = members.error();
    }
    // The dialog check comes second because it makes a connection, which an unchanged View does
    // not need. When it postpones the drawing, m_shown is left as it was, so the next render()
    // still sees the difference. Failures compare by exception object, so a new exception with the
    // same text draws the page again.
    if (m_shown == view || waitsForMembersDialog())
        return;
    build(view);
    m_shown = view;
}

// Works back from the focused widget to its dialog and from there to the widget that opened it.
// Only a member list inside this screen holds the drawing back; a dialog with another kind of
// opener does not.
bool TeamScreen::waitsForMembersDialog()
{
    QWidget *focused = QApplication::focusWidget();
    const ModalPanel *dialog = ModalPanel::dialogOf(focused);
    QWidget *opener = ModalPanel::openerOf(focused);
    if (!dialog || !qobject_cast<MemberCardList *>(opener) || !isAncestorOf(opener))
        return false;
    // Each postponed drawing adds its own one-time connection. After the first one has built the
    // page, the others find an equal View and stop. With m_scope as the receiver, the connection
    // ends if the scope goes before the dialog.
    connect(dialog, &ModalPanel::finished, m_scope, &WatchScope::render, Qt::SingleShotConnection);
    return true;
}

QString TeamScreen::focusedMember() const
{
    // The cast gives null for a null focus widget too, so an application without focus yields an
    // empty text.
    auto *list = qobject_cast<MemberCardList *>(QApplication::focusWidget());
    return list && isAncestorOf(list) ? list->currentEmail() : QString();
}

void TeamScreen::focusMember(const QString &email)
{
    // Null when the new page is a placeholder or a failure; the focus then stays on the screen
    // itself, where build() put it.
    TeamContent *shown = content();
    if (!shown)
        return;
    // Both lists are tried because a change of access moves a member from one to the other. Either
    // may be null.
    for (MemberCardList *list : {shown->activeList(), shown->revokedList()}) {
        if (list && list->makeCurrent(email)) {
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    shown->setFocus(Qt::OtherFocusReason);
}

void TeamScreen::build(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    // Read before m_host.show() replaces the old screen; 0 on the first build. It is put back from
    // a zero timer, since setValue() clamps to the bar's range and the new page has not been laid
    // out yet. The scroll area is the timer's context, so nothing runs if it is gone by then.
    int scrolled = 0;
    if (m_host.screen())
        if (auto *scroll = m_host.screen()->findChild<QScrollArea *>())
            scrolled = scroll->verticalScrollBar()->value();

    AppScreen::Content content;
    content.title = l10n.teamTitle();
    content.subtitle = l10n.teamSubtitle();
    if (view.canManage) {
        auto *invite = new IconButton(glyph::personAdd, l10n.teamInviteEmployee());
        invite->setObjectName(QStringLiteral("teamInvite"));
        connect(invite, &IconButton::clicked, this, &TeamScreen::openInviteDialog);
        content.actions.append(invite);
    }
    auto *retry = new IconButton(glyph::refresh, l10n.teamRetry());
    retry->setObjectName(QStringLiteral("teamRefresh"));
    connect(retry, &IconButton::clicked, this, &TeamScreen::refresh);
    content.actions.append(retry);
    content.body = body(view);
    // The card the keyboard is on is drawn anew: the focus follows its member. Meanwhile it waits
    // on the page, so that the old screen going does not hand it down the window's chain.
    const QString member = focusedMember();
    if (!member.isEmpty())
        setFocus(Qt::OtherFocusReason);
    AppScreen *screen = m_host.show(std::move(content));
    if (!member.isEmpty()) {
        // Shown now rather than on the layout's next turn, to take the focus at once.
        screen->show();
        focusMember(member);
    }

    if (auto *scroll = screen->findChild<QScrollArea *>(); scroll && scrolled > 0)
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

QWidget *TeamScreen::body(const View &view)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("teamPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);
    if (view.showBanner) {
        column->addWidget(new ForbiddenNoticeBanner(*view.l10n));
        column->addSpacing(16);
    }
    switch (view.state) {
    case View::State::loading:
        column->addWidget(teamLoading());
        break;
    case View::State::failed:
        column->addWidget(new ErrorView(*view.l10n, view.failure, [this] { refresh(); }));
        break;
    case View::State::members: {
        // Turns null when the screen is destroyed, so a callback still held elsewhere then does
        // nothing instead of using a dead screen.
        const QPointer<TeamScreen> self(this);
        // The three callbacks have the same type and are matched by position: change position,
        // deactivate, reactivate. Swapping two would still compile.
        TeamMemberCard::Actions actions{
            [self](const TeamMember &member) {
                if (self)
                    openChangePositionDialog(self->m_container, self, member);
            },
            [self](const TeamMember &member) {
                if (self)
                    openDeactivateDialog(self->m_container, self, member);
            },
            [self](const TeamMember &member) {
                if (self)
                    openReactivateDialog(self->m_container, self, member);
            }};
        auto *content = new TeamContent(
            view.members, {view.canManage, view.currentUser}, view.l10n,
            [self] {
                if (self)
                    self->openInviteDialog();
            },
            std::move(actions));
        // The list enters once; later rebuilds (after a change) show it at once.
        column->addWidget(m_entered ? static_cast<QWidget *>(content) : new Entrance(content, 0));
        // Set only in this branch, so a placeholder or a failure drawn first does not use up the
        // entrance.
        m_entered = true;
        break;
    }
    }
    // Takes the spare height, so a short page stays at the top.
    column->addStretch();
    return verticalScroll(page);
}

// Reads nothing itself: the invalidated provider reports its new state to m_scope, which draws.
// The right to invite is not asked for again here.
void TeamScreen::refresh()
{
    m_container.invalidate(teamMembersProvider);
}

void TeamScreen::openInviteDialog()
{
    openInviteEmployeeDialog(m_container, this);
}

} // namespace tavrik
