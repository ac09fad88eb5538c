/*
 * Checks the company details code below the screen: conversion from and to JSON, the checks on
 * identifiers, the repository and the controller. The first two are tested as plain functions,
 * while the others run in a signed-in harness session against scripted replies. Failures are
 * turned into values by failureOf(), so their kind and text can be compared. Replies may be
 * rescripted between calls on the same session.
 */
#include "core/auth/session_controller.h"
#include "features/company_details/application/company_details_providers.h"
#include "features/company_details/data/company_details_repository.h"
#include "features/company_details/domain/company_details.h"
#include "features/company_details/domain/company_details_checks.h"
#include "support/failure_of.h"
#include "support/session_harness.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace tavrik::test::company_details_test {

using test::FakeReply;

const QString readPath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.company_details.read");
const QString savePath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.company_details.save");

TEST(CompanyDetailsTest, EachFieldTakesTheFirstKeyThatIsNotNull)
{
    // Every value sits under an alternative key, such as tax_id for bin or iban for bankAccount,
    // with the main key absent. The address also shows that outer spaces are trimmed while
    // reading.
    const CompanyDetails fallback = CompanyDetails::fromJson({{"company_name", "Tavrik"},
                                                              {"tax_id", "123456789012"},
                                                              {"phone_no", "+7 701"},
                                                              {"address_line1", " Abai 1 "},
                                                              {"iban", "KZ1"},
                                                              {"bic", "CASPKZKA"},
                                                              {"bankName", "Kaspi"}});
    EXPECT_EQ(fallback.name, "Tavrik");
    EXPECT_EQ(fallback.bin, "123456789012");
    EXPECT_EQ(fallback.phone, "+7 701");
    EXPECT_EQ(fallback.address, "Abai 1");
    EXPECT_EQ(fallback.bankAccount, "KZ1");
    EXPECT_EQ(fallback.bik, "CASPKZKA");
    EXPECT_EQ(fallback.bankName, "Kaspi");
    // An empty text ends the search; null does not; a number becomes its text.
    const CompanyDetails mixed = CompanyDetails::fromJson({{"name", ""},
                                                           {"company_name", "Tavrik"},
                                                           {"bin", 123456789012.0},
                                                           {"phone", QJsonValue()},
                                                           {"phone_no", "8 727"}});
    // The search stops at the empty name, so company_name is not consulted, whereas the null phone
    // lets phone_no supply "8 727".
    EXPECT_EQ(mixed.name, "");
    // JSON numbers are doubles, so the conversion must write out all twelve digits with no
    // exponent or decimal part.
    EXPECT_EQ(mixed.bin, "123456789012");
    EXPECT_EQ(mixed.phone, "8 727");
    EXPECT_EQ(CompanyDetails::fromJson({}), CompanyDetails{});
    CompanyDetails onlyCity;
    onlyCity.city = "Almaty";
    // Empty fields are left out of the JSON altogether, so a single filled field gives a single
    // key.
    EXPECT_EQ(onlyCity.toJson(), (QJsonObject{{"city", "Almaty"}}));
}

// The checks share one signature, so a function pointer lets a single table cover all of them.
struct CheckCase
{
    bool (*check)(const QString &);
    const char *text;
    bool valid;
};

TEST(CompanyDetailsTest, FormChecksOfTheIdentifiers)
{
    using namespace companyDetailsChecks;
    // An empty text passes each check, which makes these fields optional. Twelve Arabic-Indic
    // digits fail, so being a Unicode digit is not enough for a BIN. For an email, a dot before
    // the @ suffices, as in a.b@c. An IBAN needs a capital KZ but may have lower-case letters
    // later; 19 characters fail, as do 20 ending in a hyphen. A BIC of 8 or 11 characters passes
    // in either case, while 7, 12 or a hyphen fail.
    const CheckCase cases[] = {
        {isValidBin, "", true},
        {isValidBin, " 123456789012 ", true},
        {isValidBin, "12345678901", false},
        {isValidBin, "12345678901a", false},
        {isValidBin, "١٢٣٤٥٦٧٨٩٠١٢", false},
        {isValidEmail, "", true},
        {isValidEmail, "a@b.kz", true},
        {isValidEmail, "a.b@c", true},
        {isValidEmail, "ab.kz", false},
        {isValidEmail, "a@bkz", false},
        {isValidIban, "", true},
        {isValidIban, "KZ86 125K ZT50 0410 0100", true},
        {isValidIban, "KZ86125kzt5004100100", true},
        {isValidIban, "kz86125KZT5004100100", false},
        {isValidIban, "KZ86125KZT500410010", false},
        {isValidIban, "KZ86125KZT500410010-", false},
        {isValidBic, "", true},
        {isValidBic, "CASPKZKA", true},
        {isValidBic, "caspkzka123", true},
        {isValidBic, "CASPKZK", false},
        {isValidBic, "CASP-KZKA", false},
        {isValidBic, "CASPKZKA1234", false},
    };
    // The texts are UTF-8 bytes and need decoding as such, or the row with non-ASCII digits would
    // test something else. The text is printed on failure to identify the row.
    for (const CheckCase &c : cases)
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.valid) << c.text;
    // Spaces inside the number go as well as those around it, leaving the 20 characters that are
    // sent.
    EXPECT_EQ(ibanOf(" KZ86 125K ZT50 0410 0100 "), "KZ86125KZT5004100100");
}

class CompanyDetailsRepositoryTest : public ::testing::Test
{
protected:
    test::SessionHarness harness;

    // The session and the logged-user reply come first, because the harness signs in from them.
    // Replies for the company details paths can be scripted before or after this call.
    void start()
    {
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start();
        harness.settledSession();
    }

    // Starts the session on first use and reuses it afterwards, so a test can call this repeatedly
    // or call start() itself beforehand without starting twice.
    std::shared_ptr<const CompanyDetailsRepository> repository()
    {
        if (!harness.container)
            start();
        return harness.container->read(companyDetailsRepositoryProvider);
    }
};

TEST_F(CompanyDetailsRepositoryTest, SavingSendsOnlyTheFilledRequisitesInOrder)
{
    harness.site.on("POST", savePath, FakeReply::message(QJsonObject{{"city", "Almaty"}}));
    CompanyDetails details;
    // The company and name are filled in to show that they stay out of the request: neither
    // appears in the bodies compared below.
    details.company = "TAV";
    details.name = "Tavrik";
    details.city = "Almaty";
    details.bik = "CASPKZKA";
    details.bin = "123456789012";
    test::awaitTask(repository()->save(details));
    details.bin.clear();
    details.bik.clear();
    test::awaitTask(repository()->save(details));
    test::awaitTask(repository()->save(CompanyDetails{}));
    const QList<test::RecordedRequest> sent = harness.site.requestsTo(savePath);
    ASSERT_EQ(sent.size(), 3);
    // The text comparison fixes the order as bin, city, bik, whatever order the fields were
    // assigned in. Clearing bin and bik drops their keys from the second body, and an empty record
    // is still sent, as an empty object.
    EXPECT_EQ(sent.at(0).body, R"({"bin":"123456789012","city":"Almaty","bik":"CASPKZKA"})");
    EXPECT_EQ(sent.at(1).body, R"({"city":"Almaty"})");
    EXPECT_EQ(sent.at(2).body, "{}");
}

TEST_F(CompanyDetailsRepositoryTest, RepliesWithoutDetailsFailWithTheRussianTexts)
{
    // None of these yields details: no message at all, an empty object, an array, a plain text,
    // and an empty object beside a filled data key. The last shows that data is not consulted once
    // message holds an object, even an empty one.
    const QJsonObject replies[] = {
        {},
        {{"message", QJsonObject{}}},
        {{"message", QJsonArray{}}},
        {{"message", "ok"}},
        {{"message", QJsonObject{}}, {"data", QJsonObject{{"city", "Almaty"}}}},
    };
    for (const QJsonObject &reply : replies) {
        harness.site.on("GET", readPath, FakeReply::json(reply));
        harness.site.on("POST", savePath, FakeReply::json(reply));
        const test::Failure read = test::failureOf(repository()->fetch());
        EXPECT_EQ(read.kind, "ServerFailure");
        EXPECT_EQ(read.message, "Сервер не вернул реквизиты компании.");
        // The same reply means something different after a save: the server took the request but
        // did not say what it stored, so the text asks the user to reopen the screen and check.
        EXPECT_EQ(test::failureOf(repository()->save({})).message,
                  "Сервер принял реквизиты, но не сказал, что записал. Откройте экран заново и "
                  "проверьте.");
    }
    // A null message, unlike an empty object, counts as absent, so the details come from data.
    harness.site.on("GET", readPath,
                    FakeReply::json(QJsonObject{{"message", QJsonValue()},
                                                {"data", QJsonObject{{"city", "Almaty"}}}}));
    EXPECT_EQ(test::awaitTask(repository()->fetch()).city, "Almaty");
}

TEST_F(CompanyDetailsRepositoryTest, TheControllerKeepsAFailureAndRaisesIt)
{
    harness.site.on("POST", savePath, FakeReply::failure(417, "ValidationError", {"Bad BIN"}));
    // The controller is taken straight from the container, which exists once start() has run; the
    // repository() helper that would start it is not used here.
    start();
    auto &controller = harness.container->notifier(companyDetailsControllerProvider);
    // The failure has to surface twice: raised to the caller of save(), and kept in the
    // controller's state, where whatever watches the provider can see it.
    const test::Failure failure = test::failureOf(controller.save({}));
    EXPECT_EQ(failure.kind, "ValidationFailure");
    EXPECT_EQ(failure.message, "Bad BIN");
    EXPECT_TRUE(harness.container->read(companyDetailsControllerProvider).hasError());
}

} // namespace tavrik::test::company_details_test
