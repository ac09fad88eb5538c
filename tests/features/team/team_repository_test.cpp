/*
 * Drives the team repository, and the controller that invites through it, against a scripted site.
 * A test registers a reply for a verb and a path, runs a task to its end, and then checks the
 * parsed result, the failure or the requests the site recorded. A reply registered again for the
 * same path replaces the earlier one, so one test can walk through several answers. The repository
 * comes from the harness's container, and each test calls start() before it first asks for it. The
 * last two tests also go through providers, where it matters who is signed in and who is
 * listening.
 */
#include "features/team/application/team_invite_controller.h"
#include "features/team/data/team_repository.h"
#include "features/team/domain/team_forbidden_exception.h"
#include "support/failure_of.h"
#include "support/requests_settled.h"
#include "team_site_fixture.h"

namespace tavrik {
namespace {

using test::FakeReply;

class TeamRepositoryTest : public test::TeamSiteTest
{
protected:
    // Reads the provider at each call and keeps nothing in the fixture, so it has to be called
    // after start(), on the container that start() leaves in the harness.
    std::shared_ptr<const TeamRepository> repository()
    {
        return harness.container->read(teamRepositoryProvider);
    }
};

TEST_F(TeamRepositoryTest, InvitationSendsTheAddressTrimmedAndLowerCased)
{
    routeStaff(company());
    // The reply's "cnc" is text; the result is expected to carry it as the enum value
    // EmployeePosition::cnc.
    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::message(QJsonObject{{"user", "a@b.com"}, {"position", "cnc"}}));
    start();
    const TeamInviteResult result =
        test::awaitTask(repository()->inviteEmployee("  A@B.COM ", " Aigerim ", " cnc "));
    EXPECT_EQ(result.position, EmployeePosition::cnc);
    // Fatal on purpose: first() on the next line needs a recorded request.
    ASSERT_EQ(calls("invitations.invite").size(), 1);
    EXPECT_EQ(calls("invitations.invite").first().json(),
              (QJsonObject{{"email", "a@b.com"}, {"first_name", "Aigerim"}, {"position", "cnc"}}));
}

TEST_F(TeamRepositoryTest, ARefusedInvitationIsForbiddenWithTheServersMessage)
{
    const std::pair<QStringList, QString> cases[] = {
        {{"Only the owner may invite"}, "Only the owner may invite"},
    };
    start();
    for (const auto &[messages, expected] : cases) {
        harness.site.on("POST", staff + "invitations.invite",
                        FakeReply::failure(403, "PermissionError", messages));
        try {
            test::awaitTask(repository()->inviteEmployee("a@b.kz", "", "cnc"));
            // Reached only if the awaited task did not throw. A failure of another type is not
            // caught here and fails the test as an unexpected exception.
            ADD_FAILURE() << "no failure";
        } catch (const TeamForbiddenException &refused) {
            EXPECT_EQ(refused.message(), expected);
        }
    }
    // A 403 whose body is an empty object has no text to show, so the exception falls back to the
    // default message of PermissionFailure.
    harness.site.on("POST", staff + "invitations.invite", FakeReply::json(QJsonObject{}, 403));
    try {
        test::awaitTask(repository()->inviteEmployee("a@b.kz", "", "cnc"));
        ADD_FAILURE() << "no failure";
    } catch (const TeamForbiddenException &refused) {
        EXPECT_EQ(refused.message(), PermissionFailure::defaultMessage());
    }
    // Other refusals stay server failures.
    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::failure(417, "ValidationError", {"Bad address"}));
    const test::Failure failure =
        test::failureOf(repository()->inviteEmployee("a@b.kz", "", "cnc"));
    EXPECT_EQ(failure.kind, "ValidationFailure");
    EXPECT_EQ(failure.message, "Bad address");
}

TEST_F(TeamRepositoryTest, ListsAreReadFromMessageElseDataAndMustBeLists)
{
    start();
    // A null "message" counts as absent and "data" is read in its place. Of its three rows, 5 and
    // "x" are not maps and are dropped without failing the read, which leaves one member.
    harness.site.on("GET", staff + "staff.members",
                    FakeReply::json(QJsonObject{
                        {"message", QJsonValue()},
                        {"data", QJsonArray{5, "x", member("a@b.kz", "A", "cnc", true)}}}));
    const QList<TeamMember> members = test::awaitTask(repository()->fetchTeamMembers());
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members.first().email, "a@b.kz");

    // Here "message" is present but is a map, so the list inside it is not searched for: the read
    // fails with the repository's own message.
    harness.site.on("GET", staff + "staff.members",
                    FakeReply::message(QJsonObject{{"members", QJsonArray{}}}));
    const test::Failure staffFailure = test::failureOf(repository()->fetchTeamMembers());
    EXPECT_EQ(staffFailure.kind, "ServerFailure");
    EXPECT_EQ(staffFailure.message, TeamRepository::membersNotAListMessage);

    harness.site.on("GET", staff + "invitations.positions", FakeReply::message("none"));
    EXPECT_EQ(test::failureOf(repository()->fetchPositions()).message,
              TeamRepository::positionsNotAListMessage);
}

TEST_F(TeamRepositoryTest, CommandsCheckTheirArgumentsBeforeSending)
{
    start();
    // Text made of spaces counts as empty. The first call has a good position and the second a
    // good address, so each message can only come from its own check.
    EXPECT_EQ(test::failureOf(repository()->changePosition("  ", "cnc")).message,
              "Email is required.");
    EXPECT_EQ(test::failureOf(repository()->changePosition("a@b.kz", " ")).message,
              "Position is required.");
    EXPECT_EQ(test::failureOf(repository()->deactivate("")).kind, "ValidationFailure");
    EXPECT_EQ(test::failureOf(repository()->reactivate(" ")).message, "Email is required.");
    // The failures alone would not show where they arose; the empty call lists show that no
    // request left for the three commands.
    EXPECT_TRUE(calls("staff.change_position").isEmpty());
    EXPECT_TRUE(calls("staff.deactivate").isEmpty());
    EXPECT_TRUE(calls("staff.reactivate").isEmpty());
}

TEST_F(TeamRepositoryTest, CommandRepliesMustBeNonEmptyMaps)
{
    start();
    // An empty map, a list, a text and a null: four replies that arrive with success and still
    // confirm nothing, so each command has to turn them into its own failure.
    const QJsonValue replies[] = {QJsonObject{}, QJsonArray{}, "ok", QJsonValue()};
    for (const QJsonValue &reply : replies) {
        harness.site.on("POST", staff + "staff.change_position", FakeReply::message(reply));
        harness.site.on("POST", staff + "staff.deactivate", FakeReply::message(reply));
        harness.site.on("POST", staff + "staff.reactivate", FakeReply::message(reply));
        EXPECT_EQ(test::failureOf(repository()->changePosition("a@b.kz", "cnc")).message,
                  "Failed to change position: unexpected response from server.");
        EXPECT_EQ(test::failureOf(repository()->deactivate("a@b.kz")).message,
                  "Failed to deactivate employee: unexpected response from server.");
        EXPECT_EQ(test::failureOf(repository()->reactivate("a@b.kz")).message,
                  "Failed to reactivate employee: unexpected response from server.");
    }
    harness.site.on("POST", staff + "staff.deactivate",
                    FakeReply::message(QJsonObject{{"user", "a@b.kz"}, {"sessions_closed", 2}}));
    EXPECT_EQ(test::awaitTask(repository()->deactivate(" A@B.kz")).sessionsClosed, 2);
    EXPECT_EQ(calls("staff.deactivate").last().json(), (QJsonObject{{"email", "a@b.kz"}}));
}

TEST_F(TeamRepositoryTest, CanInviteAsksOnlyWhileSomeoneIsSignedIn)
{
    routeStaff(company(), true);
    // An empty address starts the container with nobody signed in. The site would answer true, so
    // the false below can only come from the provider deciding without a request.
    Container &container = start(QString());
    EXPECT_FALSE(test::awaitTask(container.future(canInviteProvider)));
    EXPECT_TRUE(calls("staff.can_invite").isEmpty());

    // Only true and the number 1 grant the right. The text "true", the number 2 and null all read
    // as false, so an odd answer withholds the right.
    const std::pair<QJsonValue, bool> answers[] = {
        {true, true}, {1, true}, {"true", false}, {2, false}, {QJsonValue(), false}};
    harness.storeSession(SessionCredentials{"owner@tavrik.kz", "sid-1"});
    for (const auto &[answer, expected] : answers) {
        harness.site.on("GET", staff + "staff.can_invite", FakeReply::message(answer));
        EXPECT_EQ(test::awaitTask(repository()->canInvite()), expected);
    }
}

TEST_F(TeamRepositoryTest, TheInviteControllerRefreshesTheStaffListOnSuccessOnly)
{
    routeStaff(company());
    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::message(QJsonObject{{"user", "n@b.kz"}}));
    Container &container = start();
    // The listener keeps the staff list in use, and the wait lets its first read finish. The
    // refresh after the invitation is then the second request, which is the count expected below.
    auto keep = container.listen(teamMembersProvider, [](const auto &) {});
    ASSERT_TRUE(test::waitUntil([&] { return container.read(teamMembersProvider).hasValue(); }));
    auto &controller = container.notifier(teamInviteControllerProvider);
    test::awaitTask(controller.invite("n@b.kz", "N", "cnc"));
    EXPECT_TRUE(test::waitUntil([&] { return calls("staff.members").size() == 2; }));
    const AsyncValue<std::optional<TeamInviteResult>> state =
        container.read(teamInviteControllerProvider);
    // Two layers are checked: the state must hold a value, and that optional must hold a result.
    ASSERT_TRUE(state.valueOrNull() && *state.valueOrNull());
    EXPECT_EQ((*state.valueOrNull())->user, "n@b.kz");

    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::failure(403, "PermissionError", {"No"}));
    // A refusal reaches the caller as an exception and is also left in the controller's state as
    // an error.
    EXPECT_THROW(test::awaitTask(controller.invite("n@b.kz", "N", "cnc")), TeamForbiddenException);
    const AsyncValue<std::optional<TeamInviteResult>> failed =
        container.read(teamInviteControllerProvider);
    EXPECT_TRUE(failed.hasError()) << failed.isLoading() << failed.hasValue();
    // Lets requests under way finish before counting, or a wrong refresh could arrive after the
    // check. The count stays at 2, the first read and the one after the success.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls("staff.members").size(), 2);
}

} // namespace
} // namespace tavrik
