/*
 * Makes the two calls of a phone check: one sends a code to the typed number, the other submits
 * the code the user typed. The session id stored from the first reply goes along with the second
 * call, so a code has to be sent before it can be checked. Both go through runCall, which gets the
 * call and a handler for its result.
 */
#include "features/auth/presentation/phone_code_screen.h"

#include "core/auth/auth_repository.h"
#include "core/design/controls/form_field.h"
#include "features/auth/application/phone_verification.h"
#include "features/auth/presentation/press_on_enter.h"

namespace tavrik {

PhoneCodeScreen::PhoneCodeScreen(Container &container, Refusals refusals, QWidget *parent)
    : ServerCallScreen(parent)
    , m_container(container)
    , m_refusals(std::move(refusals))
{
}

void PhoneCodeScreen::bindPhoneStep()
{
    pressOnEnter({m_phone}, m_sendCode);
    pressOnEnter({m_code}, m_checkCode);
    bindBusy(m_phone);
    bindBusy(m_code);
}

QCoro::Task<> PhoneCodeScreen::sendCode()
{
    if (isBusy())
        co_return;
    const QString phone = m_phone->text().trimmed();
    if (!PhoneVerification::hasNumber(phone)) {
        setFailure(m_refusals.noNumber);
        co_return;
    }
    QCoro::Task<> call = runCall(
        [this, phone] {
            return PhoneVerification::sendCode(m_container.read(authRepositoryProvider), address(),
                                               phone);
        },
        [this](const PhoneVerification::SentCode &sent) {
            m_codeSent = true;
            m_smsSessionId = sent.sessionId;
            // A non-empty devCode is typed into the field for the user; an empty one leaves the
            // field untouched.
            if (!sent.devCode.isEmpty())
                m_code->setText(sent.devCode);
        });
    co_await call;
}

QCoro::Task<> PhoneCodeScreen::checkCode()
{
    if (isBusy())
        co_return;
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        setFailure(QStringLiteral("Введите код из SMS"));
        co_return;
    }
    QCoro::Task<> call = runCall(
        [this, code] {
            // The phone field is read again here, so it must still hold the number the code was
            // sent to.
            return PhoneVerification::confirm(m_container.read(authRepositoryProvider), address(),
                                              code, m_phone->text().trimmed(), m_smsSessionId);
        },
        [this](bool confirmed) {
            // A refused code arrives as false, not as an exception, so its message is set here.
            if (confirmed)
                codeConfirmed();
            else
                m_failureText = m_refusals.wrongCode;
        });
    co_await call;
}

} // namespace tavrik
