/*
 * Checks how a server address is turned into readable text: punycode labels in the host become
 * their own letters, while the scheme, user information, port and path stay as they were. One
 * parameterised test compares each input with its expected text.
 */
#include "core/auth/displayed_server_address.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using tavrik::displayedServerAddress;

namespace {

// The pointers refer to UTF-8 string literals, so nothing here is owned; the test decodes them
// with fromUtf8.
struct AddressCase
{
    const char *name;
    const char *address;
    const char *shown;
};

void PrintTo(const AddressCase &c, std::ostream *out)
{
    *out << c.name;
}

class DisplayedServerAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

} // namespace

TEST_P(DisplayedServerAddressTest, NamesTheHostInItsOwnLettersAndKeepsTheRest)
{
    EXPECT_EQ(displayedServerAddress(QString::fromUtf8(GetParam().address)),
              QString::fromUtf8(GetParam().shown));
}

// Labels are decoded one by one, so xn--e1auc.xn--e1aybc becomes ерп.тест. Addresses with nothing
// to decode, the empty one included, come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Addresses, DisplayedServerAddressTest,
    ::testing::Values(
        AddressCase{"Origin", "http://xn--80aesi2aj.test:8045", "http://таврик.test:8045"},
        AddressCase{"EveryLabel", "https://xn--e1auc.xn--e1aybc", "https://ерп.тест"},
        AddressCase{"PathKept", "https://xn--80aesi2aj.kz/erp/app", "https://таврик.kz/erp/app"},
        AddressCase{"UserInformationKept", "https://anna@xn--80aesi2aj.kz",
                    "https://anna@таврик.kz"},
        AddressCase{"AsciiHost", "https://erp.tavrik.kz:8000/app",
                    "https://erp.tavrik.kz:8000/app"},
        AddressCase{"AlreadyInItsLetters", "http://таврик.test:8045", "http://таврик.test:8045"},
        AddressCase{"IpAddress", "http://10.0.0.5:8000", "http://10.0.0.5:8000"},
        AddressCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });
