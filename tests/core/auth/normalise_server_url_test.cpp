#include "core/auth/normalise_server_url.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using tavrik::normaliseServerUrl;

namespace {

class NormaliseServerUrlTest : public ::testing::TestWithParam<std::pair<QString, QString>>
{
};

} // namespace

TEST_P(NormaliseServerUrlTest, GivesAUsableAddress)
{
    EXPECT_EQ(normaliseServerUrl(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, NormaliseServerUrlTest,
    ::testing::Values(std::pair<QString, QString>{"  erp.tavrik.kz  ", "https://erp.tavrik.kz"},
                      std::pair<QString, QString>{"erp.tavrik.kz///", "https://erp.tavrik.kz"},
                      std::pair<QString, QString>{"http://10.0.0.5:8000/", "http://10.0.0.5:8000"},
                      std::pair<QString, QString>{"https://erp.tavrik.kz/frappe/",
                                                  "https://erp.tavrik.kz/frappe"},
                      std::pair<QString, QString>{"erp.tavrik.kz/site",
                                                  "https://erp.tavrik.kz/site"},
                      std::pair<QString, QString>{" \t ", ""},
                      std::pair<QString, QString>{" / ", ""},
                      std::pair<QString, QString>{"erp.tavrik.kz / /", "https://erp.tavrik.kz"},
                      std::pair<QString, QString>{"HTTP://erp.tavrik.kz", "HTTP://erp.tavrik.kz"}));
