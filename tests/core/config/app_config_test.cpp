/*
 * Checks which server addresses a production configuration accepts and how it words a refusal. A
 * table sends each address through outcomeOf, which calls validate() and turns the text of the
 * exception back into an Outcome, so the wording is itself under test. Separate tests then pin the
 * messages more closely and check that the configuration taken from the build passes its own
 * validation.
 */
#include "core/config/app_config.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;

namespace {

// The refusals share one exception type, std::logic_error, so they are told apart by how their
// message starts.
enum class Outcome { Accepted, NotAUrl, NotHttps, ThisDevice };

struct ValidationCase
{
    const char *baseUrl;
    Outcome expected;
};

Outcome outcomeOf(const char *baseUrl)
{
    try {
        AppConfig{QString::fromUtf8(baseUrl), QStringLiteral("prod")}.validate();
        return Outcome::Accepted;
    } catch (const std::logic_error &error) {
        // Each prefix below ends with the quote that opens the address, so the match does not
        // depend on the address.
        const std::string message = error.what();
        if (message.starts_with("TAVRIK_BASE_URL is not a usable URL for a production build: \""))
            return Outcome::NotAUrl;
        if (message.starts_with("A production build must talk HTTPS. TAVRIK_BASE_URL is \""))
            return Outcome::NotHttps;
        if (message.starts_with("TAVRIK_BASE_URL points at this device (\""))
            return Outcome::ThisDevice;
        // Without this failure a reworded message would pass for Accepted, and a row that expects
        // Accepted would hide it.
        ADD_FAILURE() << "unexpected message: " << message;
        return Outcome::Accepted;
    }
}

class AppConfigValidation : public ::testing::TestWithParam<ValidationCase>
{
};

} // namespace

TEST_P(AppConfigValidation, ClassifiesTheAddress)
{
    EXPECT_EQ(outcomeOf(GetParam().baseUrl), GetParam().expected) << GetParam().baseUrl;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppConfigValidation,
    ::testing::Values(ValidationCase{"https://erp.tavrik.kz", Outcome::Accepted},
                      ValidationCase{"https://erp.tavrik.kz:8443/desk/", Outcome::Accepted},
                      ValidationCase{"http://example.com", Outcome::NotHttps},
                      ValidationCase{"HTTPS://erp.tavrik.kz", Outcome::Accepted},
                      ValidationCase{"ftp://erp.tavrik.kz", Outcome::NotHttps},
                      ValidationCase{"localhost", Outcome::NotAUrl},
                      ValidationCase{"", Outcome::NotAUrl},
                      ValidationCase{"https://", Outcome::NotAUrl},
                      ValidationCase{"https://localhost", Outcome::ThisDevice},
                      ValidationCase{"https://localhost:8000", Outcome::ThisDevice},
                      ValidationCase{"https://[::1]", Outcome::ThisDevice},
                      ValidationCase{"https://127.0.0.1/api", Outcome::ThisDevice},
                      ValidationCase{"https://0.0.0.0", Outcome::ThisDevice},
                      ValidationCase{"https://10.0.2.2", Outcome::ThisDevice},
                      ValidationCase{"https://site.localhost", Outcome::ThisDevice}));

TEST(AppConfigMessages, QuoteTheAddressAndEndWithAFullStop)
{
    try {
        AppConfig{QStringLiteral("http://example.com"), QStringLiteral("prod")}.validate();
        FAIL() << "plain HTTP was accepted";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "A production build must talk HTTPS. TAVRIK_BASE_URL is "
                                   "\"http://example.com\".");
    }
    try {
        AppConfig{QStringLiteral("https://localhost:8000"), QStringLiteral("prod")}.validate();
        FAIL() << "localhost was accepted";
    } catch (const std::logic_error &error) {
        EXPECT_TRUE(std::string(error.what())
                        .starts_with("TAVRIK_BASE_URL points at this device (\"localhost\"), "
                                     "which cannot be right for a production build."));
    }
}

TEST(AppConfigBuild, DefaultBuildIsValidProd)
{
    const AppConfig config = AppConfig::fromBuild();
    EXPECT_EQ(config.environment, QStringLiteral("prod"));
    EXPECT_NO_THROW(config.validate());
}
