#pragma once

#include "core/state/container.h"
#include "features/auth/presentation/phone_code_screen.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

class QPushButton;
class QStackedLayout;

namespace tavrik {

class BusyButton;
class ErrorBox;
class FormField;
class InitialsAvatar;
class Router;
class SmallChip;
class TextBlock;
class WatchScope;

// The page of an invitation link: whom it is from and for which company and role; the invited
// employee confirms a phone number with an SMS code, gives a name and joins, is signed in and
// lands on the start page of the role. Russian only. Results that arrive after the page has
// been closed are dropped.
class JoinInviteScreen : public PhoneCodeScreen
{
    Q_OBJECT
public:
    enum class View { loading, refusal, invitation };

    // `server`: the server the invitation came from (the link's, else the address typed before
    // it was opened); blank for the session's address, else the default.
    JoinInviteScreen(Container &container, Router &router, const QString &token,
                     const QString &server = {}, QWidget *parent = nullptr);

    View view() const;

    TextBlock *refusalText() const { return m_refusalText; }
    QPushButton *toSignInButton() const { return m_toSignIn; }
    TextBlock *invitedByText() const { return m_invitedBy; }
    TextBlock *companyText() const { return m_companyName; }
    SmallChip *roleChip() const { return m_role; }
    TextBlock *descriptionText() const { return m_description; }
    InitialsAvatar *companyAvatar() const { return m_avatar; }
    FormField *fullNameField() const { return m_fullName; }
    BusyButton *joinButton() const { return m_join; }

private:
    QWidget *buildLoading();
    QWidget *buildRefusal();
    QWidget *buildInvitation();
    QWidget *buildInvitationCard();
    void refresh() override;
    void showInvitation(const QJsonObject &invitation);
    QString address() const override;
    void codeConfirmed() override;

    QCoro::Task<> load();
    QCoro::Task<> join();

    Router &m_router;
    QString m_token;
    QString m_server;
    bool m_loading = true;
    bool m_codeConfirmed = false;
    std::optional<QJsonObject> m_invitation;

    QStackedLayout *m_views;
    QWidget *m_loadingView;
    QWidget *m_refusalView;
    QWidget *m_invitationView;
    TextBlock *m_refusalText = nullptr;
    QPushButton *m_toSignIn = nullptr;
    TextBlock *m_invitedBy = nullptr;
    InitialsAvatar *m_avatar = nullptr;
    TextBlock *m_companyName = nullptr;
    SmallChip *m_role = nullptr;
    TextBlock *m_description = nullptr;
    ErrorBox *m_failure = nullptr;
    FormField *m_fullName = nullptr;
    BusyButton *m_join = nullptr;
};

} // namespace tavrik
