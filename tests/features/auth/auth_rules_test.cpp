#include "features/auth/domain/company_initials.h"
#include "features/auth/domain/invitation_link.h"
#include "features/auth/domain/landing_route.h"
#include "features/auth/domain/launch_code.h"
#include "features/auth/domain/plain_http_rule.h"
#include "features/auth/domain/provisioning_status.h"
#include "features/auth/domain/server_address_rule.h"

#include "support/qt_printers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::auth_rules_test {

struct TextCase
{
    const char *name;
    QString input;
    QString expected;
    friend void PrintTo(const TextCase &c, std::ostream *out) { *out << c.name; }
};

auto caseName = [](const auto &info) { return std::string(info.param.name); };

class LaunchCodeTest : public ::testing::TestWithParam<TextCase>
{
};
class ServerOriginTest : public ::testing::TestWithParam<TextCase>
{
};
class RegistrationInitialsTest : public ::testing::TestWithParam<TextCase>
{
};
class InvitationInitialsTest : public ::testing::TestWithParam<TextCase>
{
};
class LandingRouteTest : public ::testing::TestWithParam<TextCase>
{
};

QJsonObject object(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

TEST_P(LaunchCodeTest, WhiteSpaceInsideIsRemovedAndCaseKept)
{
    EXPECT_EQ(cleanLaunchCode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LaunchCodeTest,
    ::testing::Values(TextCase{"AsTyped", "AbCd1234EfGh5678", "AbCd1234EfGh5678"},
                      TextCase{"SpacesInside", "AbCd 1234  EfGh 5678", "AbCd1234EfGh5678"},
                      TextCase{"LineBreaksAndTabs", " AbCd\n1234\r\nEfGh\t5678 \n",
                               "AbCd1234EfGh5678"},
                      TextCase{"NoBreakSpace", QString::fromUtf8("AbCd\u00a01234"), "AbCd1234"},
                      TextCase{"OnlySpaces", "  \n ", ""}),
    caseName);

TEST_P(ServerOriginTest, OnlySchemeHostAndPortRemain)
{
    EXPECT_EQ(serverOrigin(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerOriginTest,
    ::testing::Values(
        TextCase{"BareHostGainsHttps", "erp.example.kz", "https://erp.example.kz"},
        TextCase{"HttpIsKept", "http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        TextCase{"PathIsDropped", "https://erp.example.kz/app/home", "https://erp.example.kz"},
        TextCase{"BareHostWithPath", " erp.example.kz:8443/desk// ", "https://erp.example.kz:8443"},
        TextCase{"QueryAndFragmentAreDropped", "https://erp.example.kz/?a=1#top",
                 "https://erp.example.kz"},
        TextCase{"UserInformationIsDropped", "https://owner:secret@erp.example.kz/x",
                 "https://erp.example.kz"},
        TextCase{"Ipv6", "http://[::1]:8000/api", "http://[::1]:8000"},
        TextCase{"CopiedFromABrowser", "erp.example.kz:8045/app", "https://erp.example.kz:8045"},
        TextCase{"HttpCopiedFromABrowser", "http://erp.example.kz:8045/app/todo/",
                 "http://erp.example.kz:8045"},
        TextCase{"CapitalsAreLowered", "HTTP://ERP.Example.kz", "http://erp.example.kz"},
        TextCase{"Blank", "   ", ""}),
    caseName);

struct AddressCase
{
    const char *name;
    friend void PrintTo(const AddressCase &c, std::ostream *out) { *out << c.name; }
    QString text;
    std::optional<AddressProblem> problem;
};

class ServerAddressRuleTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(ServerAddressRuleTest, AnAddressIsHttpOrHttpsWithAHost)
{
    EXPECT_EQ(addressProblemOf(GetParam().text), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddressRuleTest,
    ::testing::Values(
        AddressCase{"Empty", "", AddressProblem::required},
        AddressCase{"Blank", "  \t", AddressProblem::required},
        AddressCase{"BareHost", "erp.example.kz", std::nullopt},
        AddressCase{"BareHostWithPortAndPath", "erp.example.kz:8443/desk", std::nullopt},
        AddressCase{"LocalhostWithPort", "localhost:8000", std::nullopt},
        AddressCase{"Http", " http://127.0.0.1:8000/ ", std::nullopt},
        AddressCase{"Https", "https://erp.example.kz", std::nullopt},
        AddressCase{"SchemeInCapitals", "HTTPS://erp.example.kz", std::nullopt},
        AddressCase{"Ipv6", "http://[::1]:8000", std::nullopt},
        AddressCase{"HttpWithoutHost", "http://", AddressProblem::invalid},
        AddressCase{"HttpsWithoutHost", "https://", AddressProblem::invalid},
        AddressCase{"SchemeWithSlashesOnly", "http://///", AddressProblem::invalid},
        AddressCase{"QueryWithoutHost", "http://?server", AddressProblem::invalid},
        AddressCase{"PortWithoutHost", "https://:8000", AddressProblem::invalid},
        AddressCase{"SpaceInHost", "http://exa mple.kz", AddressProblem::invalid},
        AddressCase{"OneSlash", "https:/erp.example.kz", AddressProblem::invalid},
        AddressCase{"SchemeWithoutColon", "https//erp.example.kz", AddressProblem::invalid},
        AddressCase{"HttpWithoutColon", " HTTP//erp.example.kz:8045", AddressProblem::invalid},
        AddressCase{"HostNamedHttps", "https.example.kz", std::nullopt},
        AddressCase{"Ftp", "ftp://erp.example.kz", AddressProblem::invalid},
        AddressCase{"WebSocket", "wss://erp.example.kz", AddressProblem::invalid},
        AddressCase{"File", "file:///etc/hosts", AddressProblem::invalid}),
    caseName);

TEST_P(RegistrationInitialsTest, TwoWordsGiveTheirFirstLettersElseTheFirstTwoLetters)
{
    EXPECT_EQ(registrationInitials(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RegistrationInitialsTest,
    ::testing::Values(TextCase{"TwoWords", "Мебель Про", "МП"},
                      TextCase{"ThreeWords", "tavrik mebel group", "TM"},
                      TextCase{"OneWord", "Орман", "ОР"}, TextCase{"OneLetter", "x", "X"},
                      TextCase{"DoubledSpace", "Мебель  Про", "МЕ"},
                      TextCase{"SurroundingSpacesAreTrimmed", "  Мебель Про ", "МП"},
                      TextCase{"Empty", "", "TR"}, TextCase{"Blank", "   ", "TR"},
                      TextCase{"EmojiIsNotCut", QString::fromUtf8("🪑 Цех"),
                               QString::fromUtf8("🪑Ц")}),
    caseName);

TEST_P(InvitationInitialsTest, TheNameAsShownWithoutTrimming)
{
    EXPECT_EQ(invitationInitials(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, InvitationInitialsTest,
                         ::testing::Values(TextCase{"TwoWords", "Мебельный цех", "МЦ"},
                                           TextCase{"OneWord", "Цех", "ЦЕ"},
                                           TextCase{"LeadingSpace", " Мебель Про", " М"},
                                           TextCase{"DoubledSpace", "Мебель  Про", "МЕ"},
                                           TextCase{"ShortName", "A", "A"}),
                         caseName);

TEST(InvitationLink, TheTokenOfALinkOrTheWholeCode)
{
    EXPECT_EQ(invitationRouteFrom("https://erp.tavrik.kz/join/abc123"), "/join/abc123");
    EXPECT_EQ(invitationRouteFrom("  https://erp.tavrik.kz/join/abc123?utm=wa#x \n"),
              "/join/abc123");
    EXPECT_EQ(invitationRouteFrom("https://erp.tavrik.kz/join/abc#frag?x"), "/join/abc");
    EXPECT_EQ(invitationRouteFrom("https://a.kz/join/first/join/second"), "/join/first");
    EXPECT_EQ(invitationRouteFrom("Приглашение: https://a.kz/join/t0k3n"), "/join/t0k3n");
    // A link's token is left as the link wrote it: the router decodes it like the link.
    EXPECT_EQ(invitationRouteFrom("https://a.kz/join/a%2Fb"), "/join/a%2Fb");
    EXPECT_EQ(invitationRouteFrom("K7Q-29"), "/join/K7Q-29");
    // A bare code is one segment, whatever it holds.
    EXPECT_EQ(invitationRouteFrom("ab?c"), "/join/ab%3Fc");
    EXPECT_EQ(invitationRouteFrom("  "), std::nullopt);
}

struct ServerOfLinkCase
{
    const char *name;
    friend void PrintTo(const ServerOfLinkCase &c, std::ostream *out) { *out << c.name; }
    QString pasted;
    std::optional<QString> server;
};

class InvitationServerTest : public ::testing::TestWithParam<ServerOfLinkCase>
{
};

struct ClearTextCase
{
    const char *name;
    friend void PrintTo(const ClearTextCase &c, std::ostream *out) { *out << c.name; }
    QString address;
    bool inTheClear;
};

class PlainHttpRuleTest : public ::testing::TestWithParam<ClearTextCase>
{
};

TEST_P(InvitationServerTest, TheLinksOwnServerElseNone)
{
    EXPECT_EQ(invitationServerFrom(GetParam().pasted), GetParam().server);
}

INSTANTIATE_TEST_SUITE_P(
    Links, InvitationServerTest,
    ::testing::Values(
        ServerOfLinkCase{"HttpWithPort", "http://erp.example.kz:8045/join/TOKEN",
                         "http://erp.example.kz:8045"},
        ServerOfLinkCase{"HttpsWithQuery", " https://erp.tavrik.kz/join/abc?src=wa#x ",
                         "https://erp.tavrik.kz"},
        ServerOfLinkCase{"WithoutScheme", "erp.example.kz/join/abc", "https://erp.example.kz"},
        ServerOfLinkCase{"UnderAPath", "https://erp.example.kz/app/join/abc",
                         "https://erp.example.kz"},
        ServerOfLinkCase{"InsideAMessage", "Приглашение: http://10.0.0.5:8000/join/t0k3n",
                         "http://10.0.0.5:8000"},
        ServerOfLinkCase{"UserInformationIsDropped", "https://a:b@erp.example.kz/join/t",
                         "https://erp.example.kz"},
        ServerOfLinkCase{"BareCode", "K7Q-29", std::nullopt},
        ServerOfLinkCase{"PathOnly", "/join/abc", std::nullopt},
        ServerOfLinkCase{"NotAnAddress", "ftp://erp.example.kz/join/abc", std::nullopt},
        ServerOfLinkCase{"ColonlessScheme", "https//erp.example.kz/join/abc", std::nullopt},
        ServerOfLinkCase{"Blank", "  ", std::nullopt}),
    caseName);

TEST_P(PlainHttpRuleTest, OnlyPlainHttpToAnotherComputerCarriesAPasswordInTheClear)
{
    EXPECT_EQ(sendsInTheClear(GetParam().address), GetParam().inTheClear);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PlainHttpRuleTest,
    ::testing::Values(ClearTextCase{"HttpElsewhere", "http://erp.example.kz:8045", true},
                      ClearTextCase{"HttpInCapitals", "HTTP://ERP.example.kz/app", true},
                      ClearTextCase{"HttpOnTheLocalNetwork", "http://192.168.1.20:8000", true},
                      ClearTextCase{"EmulatorHostAlias", "http://10.0.2.2:8000", true},
                      ClearTextCase{"AllInterfaces", "http://0.0.0.0:8000", true},
                      ClearTextCase{"Https", "https://erp.example.kz", false},
                      ClearTextCase{"BareHostIsHttps", "erp.example.kz:8045", false},
                      ClearTextCase{"Localhost", "http://localhost:8000", false},
                      ClearTextCase{"LocalhostInCapitals", "http://LOCALHOST:8000", false},
                      ClearTextCase{"UnderLocalhost", "http://erp.localhost:8000", false},
                      ClearTextCase{"Loopback", "http://127.0.0.1:8000", false},
                      ClearTextCase{"OtherLoopback", "http://127.0.1.1", false},
                      ClearTextCase{"Ipv6Loopback", "http://[::1]:8000", false},
                      ClearTextCase{"Blank", "", false}),
    caseName);

TEST_P(LandingRouteTest, AnInAppLandingRouteElseTheRolesStartRoute)
{
    EXPECT_EQ(landingRouteOf(object(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LandingRouteTest,
    ::testing::Values(
        TextCase{"LandingRoute", R"({"landing_route":"/tasks?filter=today","role_name":"DRIVER"})",
                 "/tasks?filter=today"},
        TextCase{"RoleInLowerCase", R"({"role_name":"measurer"})", "/tasks"},
        TextCase{"Workstation", R"({"role_name":"ASSEMBLER"})",
                 QString::fromUtf8("/workstations/Сборка")},
        TextCase{"UnknownRole", R"({"role_name":"ASTRONAUT"})", "/dashboard"},
        TextCase{"Neither", R"({})", "/dashboard"},
        TextCase{"EmptyLandingRoute", R"({"landing_route":"","role_name":"DRIVER"})",
                 "/settings/deliveries"},
        TextCase{"ExternalAddressIsRefused",
                 R"({"landing_route":"https://evil.example/x","role_name":"MEASURER"})", "/tasks"},
        TextCase{"HostRelativeIsRefused", R"({"landing_route":"//evil.example/x"})", "/dashboard"},
        TextCase{"RelativePathIsRefused", R"({"landing_route":"orders"})", "/dashboard"},
        TextCase{"NotAText", R"({"landing_route":42,"role_name":"ACCOUNTANT"})", "/today"}),
    caseName);

TEST(ProvisioningStatus, OnlyABoolFalseMeansUnclaimed)
{
    EXPECT_FALSE(ProvisioningStatus::fromJson(object(R"({"claimed":false})")).claimed);
    EXPECT_TRUE(ProvisioningStatus::fromJson(object(R"({"claimed":true})")).claimed);
    EXPECT_TRUE(ProvisioningStatus::fromJson(object(R"({})")).claimed);
    EXPECT_TRUE(ProvisioningStatus::fromJson(object(R"({"claimed":null})")).claimed);
    EXPECT_TRUE(ProvisioningStatus::fromJson(object(R"({"claimed":0})")).claimed);
    EXPECT_TRUE(ProvisioningStatus::fromJson(object(R"({"claimed":"false"})")).claimed);
}

} // namespace tavrik::test::auth_rules_test
