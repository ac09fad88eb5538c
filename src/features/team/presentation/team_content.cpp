/*
 * Fills a single column once, in the constructor, with either the "alone" view or up to two
 * sections of member cards; there is no way to update it, so a changed staff list needs a new
 * object. showsAlone makes the choice. buildSections splits the members by their enabled flag and
 * hands each non-empty group to section, which adds a heading and a MemberCardList with a factory
 * for its cards. m_active and m_revoked stay null for a section that was not built.
 */
#include "features/team/presentation/team_content.h"

#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/team/presentation/member_card_list.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Either sign is enough: a member flagged as owner counts even with another position, and so does
// one who only has the owner position.
bool isOwnerLike(const TeamMember &member)
{
    return member.isOwner || member.position == EmployeePosition::owner;
}

QPushButton *inviteButton(const QString &label, bool filled)
{
    const QColor colour =
        filled ? ThemeHost::current().colors().onPrimary : ThemeHost::current().colors().primary;
    auto *button = new QPushButton(glyphIcon(glyph::personAdd, 18, colour), label);
    button->setObjectName(filled ? QStringLiteral("teamInviteFilled")
                                 : QStringLiteral("teamInviteText"));
    if (!filled)
        button->setProperty(design::buttonVariant, QStringLiteral("text"));
    // Inside a dialog, push buttons are auto-default unless told otherwise, and Enter could then
    // trigger the invitation.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TeamContent::TeamContent(const QList<TeamMember> &members, Viewer viewer,
                         std::shared_ptr<const AppLocalizations> l10n,
                         std::function<void()> onInvite, TeamMemberCard::Actions actions,
                         QWidget *parent)
    : QWidget(parent)
    , m_viewer(std::move(viewer))
    , m_onInvite(std::move(onInvite))
    , m_actions(std::move(actions))
    , m_l10n(std::move(l10n))
{
    setObjectName(QStringLiteral("teamContent"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The l10n parameter has been moved from by now and is null, so the body must use m_l10n.
    if (showsAlone(members))
        buildAlone(*m_l10n, m_viewer.canManage);
    else
        buildSections(members);
}

// Static, so it can be asked before anything is built. An empty list or one enabled owner gives
// true; one enabled employee gives false, and so do two enabled owners, because the size must be
// 1.
bool TeamContent::showsAlone(const QList<TeamMember> &members)
{
    // A single revoked member rules the alone view out, since that view has no list and would
    // leave the member without a card to be restored from.
    if (std::any_of(members.cbegin(), members.cend(),
                    [](const TeamMember &member) { return !member.enabled; }))
        return false;
    const auto others =
        std::count_if(members.cbegin(), members.cend(),
                      [](const TeamMember &member) { return !isOwnerLike(member); });
    return members.isEmpty() || (members.size() == 1 && others == 0);
}

void TeamContent::buildAlone(const AppLocalizations &l10n, bool canManage)
{
    // The cast holds because the constructor installs a QVBoxLayout before it calls either
    // builder; another layout type there would break all three methods that cast like this.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(32);
    auto *illustration = new StateIllustration(glyph::group, {}, true);
    column->addWidget(illustration, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *title = new TextBlock(l10n.teamAloneTitle(), TextRole::titleMedium);
    title->setObjectName(QStringLiteral("teamAloneTitle"));
    title->setWeight(700);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto *message = new TextBlock(l10n.teamAloneMessage(), TextRole::bodyMedium);
    message->setColorRole(TextColor::onSurfaceVariant);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    if (canManage) {
        column->addSpacing(24);
        QPushButton *invite = inviteButton(l10n.teamInviteEmployee(), true);
        // m_onInvite is called without a check, so a viewer who can manage must come with a
        // callable one.
        connect(invite, &QPushButton::clicked, this, [this] { m_onInvite(); });
        column->addWidget(invite, 0, Qt::AlignHCenter);
    }
    column->addSpacing(32);
}

void TeamContent::buildSections(const QList<TeamMember> &members)
{
    QList<TeamMember> active;
    QList<TeamMember> revoked;
    // Both arms name a list, so append acts on the chosen list itself, and each group keeps the
    // order the members came in.
    for (const TeamMember &member : members)
        (member.enabled ? active : revoked).append(member);
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (!active.isEmpty()) {
        QPushButton *invite = nullptr;
        if (m_viewer.canManage) {
            invite = inviteButton(m_l10n->teamInviteEmployee(), false);
            connect(invite, &QPushButton::clicked, this, [this] { m_onInvite(); });
        }
        // section appends to the column at once, so the order of these calls is the order on
        // screen.
        m_active = section(m_l10n->teamEmployees(), active, invite);
        m_active->setObjectName(QStringLiteral("teamActiveList"));
    }
    if (!revoked.isEmpty()) {
        column->addSpacing(24);
        m_revoked = section(m_l10n->teamDeactivatedEmployees(), revoked, nullptr);
        m_revoked->setObjectName(QStringLiteral("teamRevokedList"));
    }
}

MemberCardList *TeamContent::section(const QString &title, const QList<TeamMember> &members,
                                     QWidget *trailing)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(new SectionLabel(title), 0, Qt::AlignVCenter);
    heading->addStretch();
    if (trailing)
        heading->addWidget(trailing);
    column->addLayout(heading);
    column->addSpacing(4);
    // The factory gets copies because the list calls it long after this method has returned: cards
    // are deleted and made again as rows scroll out of and into reach. The copied shared pointer
    // keeps the texts alive for those later calls. For the same reason, nothing set on a card from
    // outside outlasts its scrolling away.
    const Viewer viewer = m_viewer;
    const auto l10n = m_l10n;
    const TeamMemberCard::Actions actions = m_actions;
    // The list's constructor already calls the factory once, for row 0, to measure the row height,
    // so all it needs must be ready here.
    auto *list = new MemberCardList(members, [viewer, l10n, actions](const TeamMember &member) {
        // Only the member's side is normalised, as currentUser arrives trimmed and lower-cased.
        // Without a current user no card counts as the viewer's own, and canManage alone then
        // decides about the controls.
        const bool isSelf =
            viewer.currentUser && *viewer.currentUser == member.email.trimmed().toLower();
        return new TeamMemberCard(member, isSelf, viewer.canManage, *l10n, actions);
    });
    list->setAccessibleName(title);
    column->addWidget(list);
    return list;
}

} // namespace tavrik
