/*
 * Runs sessionRedirect over a table of session states and paths and checks where each pair is
 * sent. A row with a target expects exactly that path; a row with nullptr expects no redirect at
 * all. While loading, the listed paths other than the root go to the root. Signed out, /orders and
 * /chat end at /login, while signed in the entry pages lead to /chat.
 */
#include "core/navigation/session_redirect.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct RedirectCase
{
    SessionStatus status;
    const char *path;
    const char *target; // nullptr: stays
};

class SessionRedirect : public ::testing::TestWithParam<RedirectCase>
{
};

} // namespace

TEST_P(SessionRedirect, SendsEachUserWhereTheyBelong)
{
    const auto target = sessionRedirect(GetParam().status, QString::fromUtf8(GetParam().path));
    // An empty optional is unequal to any text, so a redirect that fails to come is caught in the
    // first branch. In the second, the message reads target only once the check has failed, which
    // is when it holds a value.
    if (GetParam().target)
        EXPECT_EQ(target, QString::fromUtf8(GetParam().target)) << GetParam().path;
    else
        EXPECT_FALSE(target.has_value()) << GetParam().path << " → " << target->toStdString();
}

// /join/t1 is the one page that stays both signed out and signed in; only a loading session is
// moved off it.
INSTANTIATE_TEST_SUITE_P(
    Table, SessionRedirect,
    ::testing::Values(RedirectCase{SessionStatus::Loading, "/", nullptr},
                      RedirectCase{SessionStatus::Loading, "/chat", "/"},
                      RedirectCase{SessionStatus::Loading, "/login", "/"},
                      RedirectCase{SessionStatus::Loading, "/join/t1", "/"},
                      RedirectCase{SessionStatus::SignedOut, "/", "/login"},
                      RedirectCase{SessionStatus::SignedOut, "/login", nullptr},
                      RedirectCase{SessionStatus::SignedOut, "/register", nullptr},
                      RedirectCase{SessionStatus::SignedOut, "/claim", nullptr},
                      RedirectCase{SessionStatus::SignedOut, "/join/t1", nullptr},
                      RedirectCase{SessionStatus::SignedOut, "/orders", "/login"},
                      RedirectCase{SessionStatus::SignedOut, "/chat", "/login"},
                      RedirectCase{SessionStatus::SignedIn, "/", "/chat"},
                      RedirectCase{SessionStatus::SignedIn, "/login", "/chat"},
                      RedirectCase{SessionStatus::SignedIn, "/register", "/chat"},
                      RedirectCase{SessionStatus::SignedIn, "/claim", "/chat"},
                      RedirectCase{SessionStatus::SignedIn, "/join/t1", nullptr},
                      RedirectCase{SessionStatus::SignedIn, "/orders", nullptr}));
