/*
 * Checks how contact details typed by people become links, and how those links are opened. The
 * first half compares the links built from numbers, e-mail addresses and websites, where input
 * with nothing usable in it gives no link. The second half replaces the launcher, so no real
 * application is started, and follows a link from the action to the launcher and the launcher's
 * answer back to the caller. The launcher is shared by all of ContactActions, so it has to be
 * reset after each of those tests.
 */
#include "core/contact/contact_actions.h"

#include "support/debug_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrik::test::contact_actions_test {

using Text = std::optional<QString>;

// One input and what the three functions make of it; std::nullopt stands for no number or no link.
struct NumberCase
{
    Text input;
    Text normalised;
    Text phone;
    Text whatsApp;
};

class NumberLinks : public ::testing::TestWithParam<NumberCase>
{
};

Text linkText(const std::optional<QUrl> &url)
{
    // The encoded form is compared, as it would be handed on, and a missing link stays
    // std::nullopt instead of becoming an empty text.
    return url ? Text(QString::fromUtf8(url->toEncoded())) : std::nullopt;
}

TEST_P(NumberLinks, NormalisedCalledAndChatted)
{
    const NumberCase c = GetParam();
    EXPECT_EQ(ContactActions::normaliseNumber(c.input), c.normalised);
    EXPECT_EQ(linkText(ContactActions::phoneUri(c.input)), c.phone);
    EXPECT_EQ(linkText(ContactActions::whatsAppUri(c.input)), c.whatsApp);
}

// A plus counts only in front of the digits: "7+01" gives "701", while " +7 (701) 555-01-01 "
// keeps its plus in the tel: link and loses it in the wa.me one. A leading 8 is not rewritten to
// +7. Without a digit there is no number, even if a plus is there.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberLinks,
    ::testing::Values(
        NumberCase{QStringLiteral(" +7 (701) 555-01-01 "), QStringLiteral("+77015550101"),
                   QStringLiteral("tel:+77015550101"), QStringLiteral("https://wa.me/77015550101")},
        NumberCase{QStringLiteral("8 701 555 0101"), QStringLiteral("87015550101"),
                   QStringLiteral("tel:87015550101"), QStringLiteral("https://wa.me/87015550101")},
        NumberCase{QStringLiteral("7+01"), QStringLiteral("701"), QStringLiteral("tel:701"),
                   QStringLiteral("https://wa.me/701")},
        NumberCase{QStringLiteral("call me"), std::nullopt, std::nullopt, std::nullopt},
        NumberCase{QStringLiteral("+"), std::nullopt, std::nullopt, std::nullopt},
        NumberCase{QStringLiteral("   "), std::nullopt, std::nullopt, std::nullopt},
        NumberCase{std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // Arabic-Indic digits are not 0 to 9.
        NumberCase{QStringLiteral("٧٠١"), std::nullopt, std::nullopt, std::nullopt}));

TEST(ContactLinks, EmailIsTrimmedAndCannotAddParameters)
{
    const auto plain = ContactActions::emailUri(QStringLiteral("  aigerim@example.kz "));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->toEncoded(), QByteArray("mailto:aigerim@example.kz"));

    // Left unescaped, the question mark would start the query of the mailto: link, and the text
    // after it would add a copy recipient and a body. The whole text has to stay in the path.
    const auto tricky =
        ContactActions::emailUri(QStringLiteral("a?cc=boss@x.kz&body=hi@example.kz"));
    ASSERT_TRUE(tricky);
    EXPECT_FALSE(tricky->hasQuery());
    EXPECT_EQ(tricky->scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(tricky->path(), QStringLiteral("a?cc=boss@x.kz&body=hi@example.kz"));
    EXPECT_FALSE(ContactActions::emailUri(QStringLiteral("  ")));
    EXPECT_FALSE(ContactActions::emailUri(std::nullopt));
}

TEST(ContactLinks, WebsiteGetsHttpsUnlessItHasAScheme)
{
    EXPECT_EQ(linkText(ContactActions::websiteUri(QStringLiteral(" tavrik.kz "))),
              QStringLiteral("https://tavrik.kz"));
    EXPECT_EQ(linkText(ContactActions::websiteUri(QStringLiteral("http://tavrik.kz/shop"))),
              QStringLiteral("http://tavrik.kz/shop"));
    EXPECT_EQ(linkText(ContactActions::websiteUri(QStringLiteral("https://tavrik.kz?a=1"))),
              QStringLiteral("https://tavrik.kz?a=1"));
    EXPECT_EQ(linkText(ContactActions::websiteUri(QStringLiteral("HTTPS://Tavrik.kz"))),
              QStringLiteral("https://tavrik.kz"));
    // A scheme without a host leads nowhere, so it gives no link.
    EXPECT_FALSE(ContactActions::websiteUri(QStringLiteral("https://")));
    EXPECT_FALSE(ContactActions::websiteUri(QString()));
    EXPECT_FALSE(ContactActions::websiteUri(std::nullopt));
}

class Launching : public ::testing::Test
{
protected:
    // The launchers set below capture locals of their test by reference, so one left in place
    // would refer to destroyed variables when a later test called it.
    void TearDown() override { ContactActions::setLauncher({}); }
};

TEST_F(Launching, HandsTheLinkToTheLauncherAndReturnsItsAnswer)
{
    QList<QUrl> opened;
    bool answer = true;
    // Captured by reference, so that changing `answer` further down changes what this same
    // launcher returns.
    ContactActions::setLauncher([&](const QUrl &url) {
        opened << url;
        return answer;
    });
    EXPECT_TRUE(ContactActions::call(QStringLiteral("+7 701 555 01 01")));
    EXPECT_TRUE(ContactActions::whatsApp(QStringLiteral("+7 701 555 01 01")));
    EXPECT_TRUE(ContactActions::email(QStringLiteral("a@b.kz")));
    EXPECT_TRUE(ContactActions::openWebsite(QStringLiteral("tavrik.kz")));
    // Stops the test here on a wrong count, since the indexing below would run past the end of the
    // list.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("tel:+77015550101")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://wa.me/77015550101")));
    EXPECT_EQ(opened[2], QUrl(QStringLiteral("mailto:a@b.kz")));
    EXPECT_EQ(opened[3], QUrl(QStringLiteral("https://tavrik.kz")));

    answer = false; // no application handles the link
    test::DebugLog log;
    EXPECT_FALSE(ContactActions::call(QStringLiteral("101")));
    EXPECT_EQ(log.startingWith(QStringLiteral("Could not launch URL: ")).size(), 1);
}

TEST_F(Launching, NothingToLaunchNeverCallsTheLauncher)
{
    int calls = 0;
    // Returns true if it is ever reached, so a wrong launch shows both in the action's result and
    // in the count.
    ContactActions::setLauncher([&](const QUrl &) { return ++calls > 0; });
    EXPECT_FALSE(ContactActions::call(QStringLiteral("+")));
    EXPECT_FALSE(ContactActions::whatsApp(QStringLiteral("no digits")));
    EXPECT_FALSE(ContactActions::email(std::nullopt));
    EXPECT_FALSE(ContactActions::openWebsite(QStringLiteral(" ")));
    EXPECT_EQ(calls, 0);
}

TEST_F(Launching, AFailingLauncherGivesFalseAndIsLogged)
{
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    ContactActions::setLauncher(
        [](const QUrl &) -> bool { throw std::runtime_error("no handler for tel"); });
    test::DebugLog log;
    EXPECT_FALSE(ContactActions::call(QStringLiteral("101")));
    // The exception ends inside call(): the caller sees the same false as for a refused link, and
    // the exception's text goes into the log line.
    EXPECT_EQ(log.startingWith(QStringLiteral("Could not launch URL: no handler for tel")).size(),
              1);
}

} // namespace tavrik::test::contact_actions_test
