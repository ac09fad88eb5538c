#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/team/domain/team_member.h"

#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class TeamContent;
class WatchScope;

// The company's employees ("/team"): their positions and access, and, for the user the server
// lets manage staff, inviting, changing positions, revoking and restoring access. Others see
// the list and a note that only the owner manages it. F5 and the refresh action read the list
// again; a reload keeps the list on screen, and so does a failed one (told in the message bar).
class TeamScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TeamScreen(Container &container, QWidget *parent = nullptr);

    // The staff list on screen, when it is shown.
    TeamContent *content() const;
    void openInviteDialog();

private:
    // What the screen shows; it is built again only when this changes.
    struct View
    {
        std::shared_ptr<const AppLocalizations> l10n;
        bool canManage = false;
        bool showBanner = false;
        std::optional<QString> currentUser;
        enum class State { loading, failed, members } state = State::loading;
        std::exception_ptr failure;
        QList<TeamMember> members;

        // Members compare without their owner flag: it tells the lone owner apart too.
        friend bool operator==(const View &a, const View &b)
        {
            const auto owners = [](const View &view) {
                QList<bool> flags;
                for (const TeamMember &member : view.members)
                    flags.append(member.isOwner);
                return flags;
            };
            return a.l10n == b.l10n && a.canManage == b.canManage && a.showBanner == b.showBanner &&
                   a.currentUser == b.currentUser && a.state == b.state && a.failure == b.failure &&
                   a.members == b.members && owners(a) == owners(b);
        }
    };

    void render();
    // Whether a member's dialog opened from a list of the page is still open: drawn anew now,
    // the list would be gone when the dialog gives the focus back to it. The page is drawn once
    // the dialog has closed.
    bool waitsForMembersDialog();
    void build(const View &view);
    // The member whose card the keyboard is on (the current card of the list holding the
    // focus), or empty.
    QString focusedMember() const;
    // The list that holds that member now takes the focus, with the member's card current; when
    // none holds it, the content does (no control of another member).
    void focusMember(const QString &email);
    QWidget *body(const View &view);
    void refresh();

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::optional<View> m_shown;
    KeptValueNotice m_keptNotice;
    bool m_entered = false;
};

} // namespace tavrik
