/*
 * Checks how positions, team members and the replies to team commands are read from loose JSON,
 * and how positions are worded in English, Russian and Kazakh. EmployeePosition is the common
 * ground: it is found from an id or, failing that, from roles, and it supplies the texts for the
 * position options. Members and options accept odd values and fall back, while an invite reply
 * rejects a position or next step of the wrong type. The tests share no state, and most run a
 * table of cases.
 */
#include "core/api/json_type_error.h"
#include "features/team/domain/employee_position.h"
#include "features/team/domain/position_option.h"
#include "features/team/domain/team_command_results.h"
#include "features/team/domain/team_member.h"
#include "l10n/lookup_app_localizations.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::team_domain_test {

// Text that does not parse, or is not an object, gives an empty object here, so a typing mistake
// in a case shows up as missing fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

struct IdCase
{
    std::optional<QString> id;
    EmployeePosition::Value expected;
};

// Outer blanks and case are ignored, and "shopmanager", "edgebanding" and "shopfloor" are accepted
// without the underscore. Nothing else is repaired: "shop-manager" and "c nc" are unknown, and
// unknown, empty or absent ids all give shopFloor.
TEST(EmployeePosition, FromIdTrimsLowerCasesAndKnowsThreeAliases)
{
    const IdCase cases[] = {
        {QStringLiteral("  OWNER "), EmployeePosition::owner},
        {QStringLiteral("shop-manager"), EmployeePosition::shopFloor},
        {QStringLiteral("shopmanager"), EmployeePosition::shopManager},
        {QStringLiteral("Shop_Manager"), EmployeePosition::shopManager},
        {QStringLiteral("edgebanding"), EmployeePosition::edgeBanding},
        {QStringLiteral("edge_banding"), EmployeePosition::edgeBanding},
        {QStringLiteral("shopfloor"), EmployeePosition::shopFloor},
        {QStringLiteral("cnc"), EmployeePosition::cnc},
        {QStringLiteral("c nc"), EmployeePosition::shopFloor},
        {QString(), EmployeePosition::shopFloor},
        {std::nullopt, EmployeePosition::shopFloor},
    };
    for (const IdCase &c : cases)
        EXPECT_EQ(EmployeePosition::fromId(c.id), c.expected)
            << c.id.value_or("<absent>").toStdString();
    // Every wire id reads back as its own position.
    for (const EmployeePosition position : EmployeePosition::values())
        EXPECT_EQ(EmployeePosition::fromId(position.id()), position) << position.id().toStdString();
}

struct RolesCase
{
    QStringList roles;
    EmployeePosition::Value expected;
};

// The order decides when roles overlap. An owner role wins over the rest, a sales role over an
// accounts role, and "Manufacturing User" over "Stock User", which alone would give warehouse.
// Role names must match in case, so "system manager" gives no owner and ends at the shopFloor
// fallback.
TEST(EmployeePosition, FromRolesAppliesItsTestsInOrder)
{
    const RolesCase cases[] = {
        {{"Manufacturing User", "Stock User"}, EmployeePosition::shopFloor},
        {{"Stock User"}, EmployeePosition::warehouse},
        {{"Stock Manager"}, EmployeePosition::warehouse},
        {{"Sales User", "Accounts Manager"}, EmployeePosition::manager},
        {{"Accounts User"}, EmployeePosition::accountant},
        {{"Stock User", "Sales Manager", "System Manager"}, EmployeePosition::owner},
        {{"Tavrik Admin", "Stock User"}, EmployeePosition::owner},
        {{"system manager", "sales user"}, EmployeePosition::shopFloor},
        {{"Manufacturing User"}, EmployeePosition::shopFloor},
        {{}, EmployeePosition::shopFloor},
    };
    for (const RolesCase &c : cases)
        EXPECT_EQ(EmployeePosition::fromRoles(c.roles), c.expected)
            << c.roles.join(", ").toStdString();
}

TEST(EmployeePosition, NamesDescriptionsAndChipsFollowTheLanguage)
{
    const auto en = lookupAppLocalizations("en");
    const auto ru = lookupAppLocalizations("ru");
    const auto kk = lookupAppLocalizations("kk");
    const EmployeePosition measurer = EmployeePosition::measurer;
    EXPECT_EQ(measurer.localizedName(*en), "Surveyor");
    EXPECT_EQ(measurer.localizedName(*ru), "Замерщик");
    EXPECT_EQ(measurer.localizedName(*kk), "Өлшеуші");
    // The bare enum value has no methods, so it is wrapped in EmployeePosition before its text is
    // asked for.
    EXPECT_EQ(EmployeePosition(EmployeePosition::owner).localizedDescription(*en),
              "Full company management and administration");
    EXPECT_EQ(EmployeePosition(EmployeePosition::accountant).chipIntent(), StatusIntent::success);
    EXPECT_EQ(EmployeePosition(EmployeePosition::owner).chipIntent(), StatusIntent::danger);
    EXPECT_EQ(EmployeePosition(EmployeePosition::shopManager).id(), "shop_manager");
}

TEST(PositionOption, KnownPositionsAreNamedByTheApplicationOthersByTheirIdAndRoles)
{
    const auto en = lookupAppLocalizations("en");
    const auto ru = lookupAppLocalizations("ru");
    const auto kk = lookupAppLocalizations("kk");
    // "foreman" is no known position, so its trimmed id and joined roles are shown as they are,
    // the same in each language.
    const PositionOption foreman = PositionOption::fromJson(
        json(R"({"position": " foreman ", "roles": ["Manufacturing User", "Stock User"]})"));
    EXPECT_EQ(foreman.id, "foreman");
    for (const auto &l10n : {en, ru, kk}) {
        EXPECT_EQ(foreman.localizedName(*l10n), "foreman");
        EXPECT_EQ(foreman.localizedDescription(*l10n), "Manufacturing User, Stock User");
    }
    // For a known position the roles play no part in the texts: "Whatever" appears nowhere in the
    // description.
    const PositionOption installer =
        PositionOption::fromJson(json(R"({"position": "installer", "roles": ["Whatever"]})"));
    EXPECT_EQ(installer.localizedName(*en), "Installer");
    EXPECT_EQ(installer.localizedName(*ru), "Монтажник");
    EXPECT_EQ(installer.localizedName(*kk), "Монтаждаушы");
    EXPECT_EQ(installer.localizedDescription(*en), "Delivery and installation at the client");

    struct KnownCase
    {
        const char *json;
        bool known;
        const char *name;
    };
    // An option's id is trimmed but keeps its case, so "Shop_Floor" is unknown here although
    // EmployeePosition::fromId() lower-cases its input. The alias "shopfloor" is still known. A
    // number becomes its text, and a missing position becomes an empty id.
    const KnownCase cases[] = {
        {R"({"position": "Manager "})", true, "Manager"},
        {R"({"position": "Shop_Floor"})", false, "Shop_Floor"},
        {R"({"position": "shop_floor"})", true, "Shop floor worker"},
        {R"({"position": "shopfloor"})", true, "Shop floor worker"},
        {R"({"position": 7, "roles": "Sales User"})", false, "7"},
        {R"({"roles": ["Sales User"]})", false, ""},
    };
    for (const KnownCase &c : cases) {
        const PositionOption option = PositionOption::fromJson(json(c.json));
        EXPECT_EQ(option.isKnownPosition(), c.known) << c.json;
        EXPECT_EQ(option.localizedName(*en), QString::fromUtf8(c.name)) << c.json;
    }
    // Roles that are not a list are dropped, not turned into a list of one.
    EXPECT_EQ(PositionOption::fromJson(json(R"({"position": 7, "roles": "Sales User"})")).roles,
              QStringList());
    // Two options are equal when their ids are, whatever their roles.
    EXPECT_EQ((PositionOption{"cnc", {"A"}}), (PositionOption{"cnc", {"B"}}));
}

struct MemberCase
{
    const char *name;
    const char *json;
    const char *email;
    const char *firstName;
    const char *displayName;
    EmployeePosition::Value position;
    bool enabled;
};

TEST(TeamMember, ReadsLooseRows)
{
    const MemberCase cases[] = {
        {"name stands in for a null email",
         R"({"email": null, "name": " Ivan@Shop.kz ", "first_name": "", "enabled": 1})",
         "Ivan@Shop.kz", "Ivan", "Ivan@Shop.kz", EmployeePosition::shopFloor, true},
        {"blank full name shows the e-mail, not the first name",
         R"({"email": "a@b.kz", "full_name": "  ", "first_name": "Aida", "enabled": true})",
         "a@b.kz", "Aida", "a@b.kz", EmployeePosition::shopFloor, true},
        {"missing full name takes the first name as sent",
         R"({"email": "a@b.kz", "first_name": " Aida "})", "a@b.kz", "Aida", "Aida",
         EmployeePosition::shopFloor, false},
        {"empty position falls back to the roles",
         R"({"email": "s@b.kz", "position": "", "roles": [{"role": "Sales User"}]})", "s@b.kz", "s",
         "s@b.kz", EmployeePosition::manager, false},
        {"a position wins over roles",
         R"({"email": "c@b.kz", "position": "cnc", "roles": ["System Manager"]})", "c@b.kz", "c",
         "c@b.kz", EmployeePosition::cnc, false},
        {"enabled as the text 1 is not enabled", R"({"email": "t@b.kz", "enabled": "1"})", "t@b.kz",
         "t", "t@b.kz", EmployeePosition::shopFloor, false},
        {"no @ in the e-mail: all of it is the first name", R"({"email": "admin"})", "admin",
         "admin", "admin", EmployeePosition::shopFloor, false},
        {"no id at all", R"({"full_name": "Nobody"})", "", "", "Nobody",
         EmployeePosition::shopFloor, false},
    };
    for (const MemberCase &c : cases) {
        const TeamMember member = TeamMember::fromJson(json(c.json));
        EXPECT_EQ(member.email, QString::fromUtf8(c.email)) << c.name;
        EXPECT_EQ(member.firstName, QString::fromUtf8(c.firstName)) << c.name;
        EXPECT_EQ(member.displayName, QString::fromUtf8(c.displayName)) << c.name;
        EXPECT_EQ(member.position, c.position) << c.name;
        EXPECT_EQ(member.enabled, c.enabled) << c.name;
    }
}

// Roles may arrive as maps or as plain texts in one list; a map without a usable role and the
// number 5 are skipped without failing the row.
TEST(TeamMember, MixedRolesKeepMapsWithARoleAndTexts)
{
    const TeamMember member = TeamMember::fromJson(json(
        R"({"email": "m@b.kz", "roles": [{"role": "Stock User"}, "Manufacturing User", {"x": 1},
            5, {"role": null}], "is_owner": 1})"));
    EXPECT_EQ(member.roles, (QStringList{"Stock User", "Manufacturing User"}));
    // This also shows that the plain text role counts: with "Stock User" alone the position would
    // be warehouse.
    EXPECT_EQ(member.position, EmployeePosition::shopFloor);
    EXPECT_TRUE(member.isOwner);
    TeamMember notOwner = member;
    notOwner.isOwner = false;
    EXPECT_EQ(member, notOwner); // ownership takes no part in equality
}

// Fractions are cut toward zero, so 2.9 gives 2 and -1.5 gives -1, and a text such as "2.5" is
// treated alike. Values that are no number, or are missing, count as 0. 4294967301 is 2^32 + 5 and
// would come out as 5 if the count passed through 32 bits.
TEST(TeamCommandResults, SessionsClosedReadsNumbersAndWholeNumberTexts)
{
    // A count beyond the range of figures is none (shown as "—"), never a wrong number.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {R"({"sessions_closed": 2.9})", 2},
        {R"({"sessions_closed": "3"})", 3},
        {R"({"sessions_closed": "three"})", 0},
        {R"({})", 0},
        {R"({"sessions_closed": null})", 0},
        {R"({"sessions_closed": -1.5})", -1},
        {R"({"sessions_closed": 1e30})", std::nullopt},
        {R"({"sessions_closed": 4294967301})", 4294967301},
        {R"({"sessions_closed": "99999999999999999999"})", std::nullopt},
        {R"({"sessions_closed": "2.5"})", 2},
        {R"({"sessions_closed": true})", 0},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(DeactivateResult::fromJson(json(text)).sessionsClosed, expected) << text;
}

// The fields are taken from "message", from "data" when the message is null, or from the reply
// itself when neither wraps it.
TEST(TeamCommandResults, InviteReplyIsUnwrappedAndTypeChecked)
{
    const TeamInviteResult result = TeamInviteResult::fromJson(json(
        R"({"message": {"user": " x@b.kz", "position": "Installer", "password_set": 1,
            "next_step": "Send the link", "company": "T", "created": true}})"));
    // The user keeps its leading blank, "Installer" is matched regardless of case, and a
    // password_set of 1 reads as true. Fields the result does not hold, such as "company", are
    // ignored.
    EXPECT_EQ(result, (TeamInviteResult{" x@b.kz", EmployeePosition::installer, true,
                                        QStringLiteral("Send the link")}));
    const TeamInviteResult fromData =
        TeamInviteResult::fromJson(json(R"({"message": null, "data": {"user": "d@b.kz"}})"));
    EXPECT_EQ(fromData.user, "d@b.kz");
    // A missing position falls back to shopFloor, while one of the wrong type throws, as the
    // number 3 does below.
    EXPECT_EQ(fromData.position, EmployeePosition::shopFloor);
    EXPECT_FALSE(fromData.nextStep.has_value());
    EXPECT_THROW(TeamInviteResult::fromJson(json(R"({"user": "a", "position": 3})")),
                 JsonTypeError);
    EXPECT_THROW(TeamInviteResult::fromJson(json(R"({"user": "a", "next_step": ["x"]})")),
                 JsonTypeError);
}

// The position stays as the text "Foreman", since turning it into an EmployeePosition would make
// it shopFloor and lose the id. The number 2 among the roles becomes "2" here, whereas TeamMember
// drops numbers from its roles.
TEST(TeamCommandResults, ChangePositionKeepsTheRawWireId)
{
    const ChangePositionResult result = ChangePositionResult::fromJson(
        json(R"({"data": {"user": "u", "position": "Foreman", "roles": ["A", 2], "enabled": 1}})"));
    EXPECT_EQ(result, (ChangePositionResult{"u", "Foreman", {"A", "2"}, true}));
}

} // namespace tavrik::test::team_domain_test
