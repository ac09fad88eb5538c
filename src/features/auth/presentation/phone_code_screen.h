#pragma once

#include "core/state/container.h"
#include "features/auth/presentation/server_call_screen.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavrik {

class BusyButton;
class FormField;

// A sign-up page whose user first confirms a phone number with a code the server sends by SMS.
// The page builds the fields and buttons of that step; this part makes the calls behind them.
class PhoneCodeScreen : public ServerCallScreen
{
public:
    FormField *phoneField() const { return m_phone; }
    FormField *codeField() const { return m_code; }
    BusyButton *sendCodeButton() const { return m_sendCode; }
    BusyButton *checkCodeButton() const { return m_checkCode; }

protected:
    // What the page says when no number is typed and when the server refuses the code.
    struct Refusals
    {
        QString noNumber;
        QString wrongCode;
    };

    PhoneCodeScreen(Container &container, Refusals refusals, QWidget *parent);

    // The server every call of the page goes to.
    virtual QString address() const = 0;
    // The server has confirmed the typed code; the page moves on.
    virtual void codeConfirmed() = 0;

    QCoro::Task<> sendCode();
    QCoro::Task<> checkCode();
    // Once the page has built the phone step: Enter in the phone field sends the code, in the
    // code field checks it; each field has the focus back (or hands it on to the step's next
    // field) when its call ends.
    void bindPhoneStep();

    Container &m_container;
    bool m_codeSent = false;
    QString m_smsSessionId;
    FormField *m_phone = nullptr;
    FormField *m_code = nullptr;
    BusyButton *m_sendCode = nullptr;
    BusyButton *m_checkCode = nullptr;

private:
    Refusals m_refusals;
};

} // namespace tavrik
