#pragma once

#include "core/state/container.h"
#include "features/auth/presentation/phone_code_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QPushButton;

namespace tavrik {

class BusyButton;
class ErrorBox;
class FormField;
class IconButton;
class InitialsAvatar;
class Router;
class SegmentedChoice;
class StepCard;
class TextBlock;
class WatchScope;

// Owner registration: the owner confirms a phone number with an SMS code, gives a name (and
// optionally an e-mail and a password), names the company; the company is registered and the
// owner signed in. A second mode takes an invitation link or code and opens the joining page.
// The screen speaks Russian only, apart from its footer link. By keyboard alone: each step opens
// with the focus on its first field, and Enter in a field presses the step's own action.
class RegisterScreen : public PhoneCodeScreen
{
    Q_OBJECT
public:
    enum Mode { createCompany = 0, joinByInvitation = 1 };

    // `server`: the address the sign-in page would use (typed there, else its default); blank
    // for the session's address, else the default.
    RegisterScreen(Container &container, Router &router, const QString &server = {},
                   QWidget *parent = nullptr);

    int mode() const { return m_mode; }
    int step() const { return m_step; }

    SegmentedChoice *modeChoice() const { return m_modeChoice; }
    FormField *ownerNameField() const { return m_ownerName; }
    FormField *emailField() const { return m_email; }
    FormField *passwordField() const { return m_password; }
    FormField *companyField() const { return m_company; }
    FormField *invitationField() const { return m_invitation; }
    IconButton *resendButton() const { return m_resend; }
    QPushButton *nextButton() const { return m_next; }
    BusyButton *createButton() const { return m_create; }
    QPushButton *openInvitationButton() const { return m_openInvitation; }
    InitialsAvatar *previewAvatar() const { return m_avatar; }
    TextBlock *doneTitle() const { return m_doneTitle; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildInvitationCard();
    QWidget *buildPhoneCard();
    QWidget *buildProfileCard();
    QWidget *buildCompanyCard();
    QWidget *buildDoneCard();
    QWidget *buildFooter();
    void render();
    void refresh() override;
    void setMode(int mode);
    void setStep(int step);
    // The card of the step shown now, if the mode shows one.
    QWidget *openCard() const;
    // The focus goes to the first control of the step just opened.
    void focusOpenStep();
    void updatePreview();
    void openInvitation();
    void goToCompanyStep();
    QString address() const override;
    void codeConfirmed() override;

    QCoro::Task<> createCompanyAndSignIn();

    Router &m_router;
    WatchScope *m_scope;
    QString m_serverAddress;
    int m_mode = createCompany;
    int m_step = 1;
    // The step the cards show: one opened since takes the focus into its card.
    int m_shownStep = 1;
    bool m_focusedOnce = false;
    bool m_codeShown = false;
    QString m_createdCompany;

    SegmentedChoice *m_modeChoice;
    ErrorBox *m_failure;
    FormField *m_ownerName;
    FormField *m_email;
    FormField *m_password;
    FormField *m_company;
    FormField *m_invitation;
    IconButton *m_resend = nullptr;
    QPushButton *m_next = nullptr;
    BusyButton *m_create = nullptr;
    QPushButton *m_openInvitation = nullptr;
    InitialsAvatar *m_avatar = nullptr;
    TextBlock *m_previewText = nullptr;
    TextBlock *m_doneTitle = nullptr;
    QWidget *m_invitationCard = nullptr;
    QWidget *m_phoneCard = nullptr;
    QWidget *m_profileCard = nullptr;
    QWidget *m_companyCard = nullptr;
    QWidget *m_doneCard = nullptr;
    TextBlock *m_footerText = nullptr;
    QPushButton *m_footerButton = nullptr;
};

} // namespace tavrik
