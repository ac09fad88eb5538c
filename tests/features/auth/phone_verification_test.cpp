/*
 * Drives PhoneVerification's static functions against a fake site. Each test sets a canned reply
 * for a path, runs the returned task to its end with awaitTask, then compares the result or the
 * JSON body the site recorded. The parameterised suite feeds several forms of the "verified" field
 * through one test body.
 */
#include "features/auth/application/phone_verification.h"

#include "core/api/session_http_client.h"

#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString requestOtpPath = "/api/method/tavrik_manufacturing.api.registration.request_otp";
const QString verifyOtpPath = "/api/method/tavrik_manufacturing.api.registration.verify_otp";

class PhoneVerificationTest : public ::testing::Test
{
protected:
    FakeSite site;
    AuthRepository repository{makePlainHttpClient()};
};

TEST_F(PhoneVerificationTest, ANumberIsMoreThanTheCountryPrefix)
{
    EXPECT_FALSE(PhoneVerification::hasNumber(""));
    EXPECT_FALSE(PhoneVerification::hasNumber("+7"));
    EXPECT_TRUE(PhoneVerification::hasNumber("+7 701"));
}

TEST_F(PhoneVerificationTest, TheSentCodeCarriesTheSmsSessionAndAnyDevelopmentCode)
{
    site.on("POST", requestOtpPath,
            FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
    const PhoneVerification::SentCode sent =
        awaitTask(PhoneVerification::sendCode(repository, site.url(), "+7 701 000 00 00"));
    EXPECT_EQ(sent.sessionId, "sms-1");
    EXPECT_EQ(sent.devCode, "4321");
    // value(0) gives a default request when none was recorded, so a missing call fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(site.requestsTo(requestOtpPath).value(0).json().value("phone"), "+7 701 000 00 00");

    // The new reply for the same path takes over; with no "dev_code" in it the result must hold an
    // empty text.
    site.on("POST", requestOtpPath, FakeReply::message(QJsonObject{{"session_id", "sms-2"}}));
    EXPECT_TRUE(
        awaitTask(PhoneVerification::sendCode(repository, site.url(), "+7 701")).devCode.isEmpty());
}

// The pair is the value put under "verified" and the answer confirm() must give for it.
class PhoneConfirmationTest : public PhoneVerificationTest,
                              public ::testing::WithParamInterface<std::pair<QJsonValue, bool>>
{
};

TEST_P(PhoneConfirmationTest, OnlyJsonTrueConfirmsAndTheSmsSessionGoesAlong)
{
    const auto [verified, confirmed] = GetParam();
    QJsonObject reply;
    // An undefined value means a reply with no "verified" key at all, which must not confirm.
    if (!verified.isUndefined())
        reply.insert("verified", verified);
    site.on("POST", verifyOtpPath, FakeReply::message(reply));
    EXPECT_EQ(
        awaitTask(PhoneVerification::confirm(repository, site.url(), "1234", "+7 701", "sms-1")),
        confirmed);
    const QJsonObject sent = site.requestsTo(verifyOtpPath).value(0).json();
    EXPECT_EQ(sent.value("session_id"), "sms-1");
    EXPECT_EQ(sent.value("code"), "1234");
}

// The text "true" and the number 1 must not be converted to a boolean.
INSTANTIATE_TEST_SUITE_P(Replies, PhoneConfirmationTest,
                         ::testing::Values(std::pair{QJsonValue(true), true},
                                           std::pair{QJsonValue(false), false},
                                           std::pair{QJsonValue("true"), false},
                                           std::pair{QJsonValue(1), false},
                                           std::pair{QJsonValue(QJsonValue::Undefined), false}));

} // namespace
