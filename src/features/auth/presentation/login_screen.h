#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

class QPushButton;

namespace tavrik {

class BusyButton;
class FailureBanner;
class FormField;
class Router;
class TextBlock;
class WatchScope;

// Signs a user in with e-mail and password. The server address hides behind "Server settings";
// before signing in, the server is asked whether it has been claimed, and an unclaimed one
// leads to the claim page (even with the other fields empty). Enter in the address and e-mail
// fields moves on to the next field; Enter in the password field submits.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    LoginScreen(Container &container, Router &router, QWidget *parent = nullptr);

    FormField *serverField() const { return m_server; }
    FormField *emailField() const { return m_email; }
    FormField *passwordField() const { return m_password; }
    BusyButton *signInButton() const { return m_signIn; }
    QPushButton *registerButton() const { return m_register; }
    QPushButton *serverSettingsButton() const { return m_serverSettings; }
    FailureBanner *failureBanner() const { return m_failure; }
    bool isBusy() const { return m_busy; }

    // Runs the submission, as the button and Enter do; does nothing while one runs.
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The first shown field that is empty, or refused by the last validation.
    void focusFirstField(bool refusedOnly);
    void render();
    void setBusy(bool busy);
    void setServerSettingsShown(bool shown);
    // The server address as the page would use it: the field's text, else the default.
    QString typedAddress() const;
    // Whether the server at the address is claimed (claimed when the probe failed), and how
    // the probe failed.
    struct ProbeAnswer
    {
        bool claimed = true;
        std::exception_ptr failure;
    };
    QCoro::Task<ProbeAnswer> probe(QString address);
    QCoro::Task<> runSubmission();
    // Busy until the claim page pushed by this submission has been closed.
    void waitForClaimPage();
    void followRouter();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    TextBlock *m_tagline;
    FormField *m_server;
    FormField *m_email;
    FormField *m_password;
    FailureBanner *m_failure;
    BusyButton *m_signIn;
    QPushButton *m_register;
    QPushButton *m_serverSettings;
    bool m_busy = false;
    bool m_serverSettingsShown = false;
    bool m_focusedOnce = false;
    std::optional<int> m_claimPageKey;
};

} // namespace tavrik
