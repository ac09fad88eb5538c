/*
 * Lays out one member as a row of avatar, texts and status chip, plus one control when the viewer
 * may manage and the card is not the viewer's own. The control, the context menu and the keys that
 * MemberCardList forwards all end in activateControl or openMenu, which do nothing without a
 * control. For an active member they open a menu with two actions; for a revoked one the control
 * calls reactivate directly. The card works on its own copy of the member and is not updated
 * afterwards.
 */
#include "features/team/presentation/team_member_card.h"

#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/card_menu.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/text_room.h"
#include "features/team/presentation/member_avatar.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

// The two menu labels are copied now because the menu is built later, when the localizations are
// no longer at hand.
TeamMemberCard::TeamMemberCard(const TeamMember &member, bool isSelf, bool canManage,
                               const AppLocalizations &l10n, Actions actions, QWidget *parent)
    : AppCard(new QWidget, {}, {16, 16, 16, 16}, false, parent)
    , m_member(member)
    , m_hasControl(canManage && !isSelf)
    , m_actions(std::move(actions))
    , m_changeLabel(l10n.teamChangePosition())
    , m_revokeLabel(l10n.teamRevokeAccess())
{
    setObjectName(QStringLiteral("memberCard:") + member.email);
    // The accessible name ends with the same state the chip shows: the position of an active
    // member, the revoked text otherwise.
    const QString state =
        member.enabled ? member.position.localizedName(l10n) : l10n.teamAccessRevoked();
    setAccessibleName(member.displayName + QStringLiteral(", ") + member.email +
                      QStringLiteral(", ") + state);
    auto *row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new MemberAvatar(MemberAvatar::letterOf(member.firstName), member.enabled));
    // The stretch gives all spare width to the texts, which keeps the chip and the control at the
    // right edge.
    row->addWidget(buildContent(l10n), 1);
    row->addWidget(
        member.enabled
            ? new StatusChip(member.position.localizedName(l10n), member.position.chipIntent())
            : new StatusChip(l10n.teamAccessRevoked(), StatusIntent::neutral));
    // Leaving here skips the context menu as well as the button, so such a card offers no action
    // by mouse or keyboard.
    if (!m_hasControl)
        return;
    // The list around the cards takes the keyboard: the control is for the mouse.
    m_control = member.enabled ? new IconButton(glyph::moreVert, l10n.teamEmployees())
                               : new IconButton(glyph::restore, l10n.teamRestoreAccess());
    m_control->setObjectName(member.enabled ? QStringLiteral("memberMenu")
                                            : QStringLiteral("memberRestore"));
    m_control->setFocusPolicy(Qt::NoFocus);
    connect(m_control, &IconButton::clicked, this, &TeamMemberCard::activateControl);
    row->addWidget(m_control);
    // A revoked member has one action only, which the button runs itself, so a menu is wired up
    // just for active ones. The signal reports a point within the card, while the menu needs a
    // screen position.
    if (member.enabled) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { openMenu(mapToGlobal(at)); });
    }
}

QWidget *TeamMemberCard::buildContent(const AppLocalizations &l10n)
{
    auto *texts = new QWidget;
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *name = new TextBlock(m_member.displayName, TextRole::titleSmall);
    name->setObjectName(QStringLiteral("memberName"));
    name->setWeight(700);
    name->setMaxLines(textRoom::nameLines);
    auto *email = new TextBlock(m_member.email, TextRole::bodySmall);
    email->setColorRole(TextColor::onSurfaceVariant);
    email->setMaxLines(textRoom::nameLines);
    column->addWidget(name);
    column->addWidget(email);
    // The chip of a revoked member says that access is gone, so the position moves into a third
    // line here. That makes these cards taller than active ones, which works because a list takes
    // one row height for all its cards and the two kinds are never mixed in one list.
    if (!m_member.enabled) {
        name->setColorRole(TextColor::onSurfaceVariant);
        auto *position = new TextBlock(m_member.position.localizedName(l10n), TextRole::labelSmall);
        position->setObjectName(QStringLiteral("memberPosition"));
        position->setColorRole(TextColor::onSurfaceVariant);
        position->setMaxLines(textRoom::nameLines);
        column->addWidget(position);
    }
    return texts;
}

// Reached by a click and, through MemberCardList, by Enter, Space or the menu key, so both behave
// alike.
void TeamMemberCard::activateControl()
{
    if (!m_control)
        return;
    // The anchor is the control's bottom right corner: for a control of 32 by 32 it is the local
    // point (32, 32), turned into screen coordinates.
    if (m_member.enabled)
        openMenu(m_control->mapToGlobal(QPoint(m_control->width(), m_control->height())),
                 Qt::AlignRight);
    else if (m_actions.reactivate)
        m_actions.reactivate(m_member);
}

void TeamMemberCard::openMenu(const QPoint &globalPosition, Qt::Alignment side)
{
    // Checked again because the context menu comes straight here, without passing through
    // activateControl.
    if (!m_control || !m_member.enabled)
        return;
    // The entries capture copies and never the card: the list may delete this card while the menu
    // is open, for instance when a resize moves its row out of reach. The menu belongs to the
    // window for the same reason, as a child of the card would go with it.
    const TeamMember member = m_member;
    const Actions actions = m_actions;
    auto *menu = new CardMenu({{QStringLiteral("position"), glyph::badge, m_changeLabel, false,
                                [actions, member] {
                                    // A callback that was not supplied leaves its entry in the
                                    // menu, but choosing it does nothing.
                                    if (actions.changePosition)
                                        actions.changePosition(member);
                                }},
                               {QStringLiteral("deactivate"), glyph::personOff, m_revokeLabel, true,
                                [actions, member] {
                                    if (actions.deactivate)
                                        actions.deactivate(member);
                                }}},
                              window());
    menu->popup(globalPosition, side);
}

} // namespace tavrik
