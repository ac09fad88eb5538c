/*
 * Checks that the local assistant picks its answer card from the words of the question alone. The
 * cases send one question each with an empty history, and turnOf turns the resulting stream into
 * short strings to compare.
 */
#include "features/assistant/data/local_assistant.h"

#include "assistant_test_support.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

struct StemCase
{
    const char *question;
    const char *expected;
};

class LocalAssistantTest : public ::testing::TestWithParam<StemCase>
{
};

} // namespace

TEST_P(LocalAssistantTest, AnswersWithTheCardOfTheFirstMatchingKind)
{
    LocalAssistant assistant;
    EXPECT_EQ(turnOf(assistant.send({}, QString::fromUtf8(GetParam().question))),
              QStringList{QString::fromUtf8(GetParam().expected)});
}

// The second case speaks of tasks as well but expects the attention card, so order matters among
// the kinds. The capitalised Russian and Kazakh cases need case to be ignored outside ASCII too,
// and a question that matches nothing still ends with a plain "done".
INSTANTIATE_TEST_SUITE_P(
    Stems, LocalAssistantTest,
    ::testing::Values(StemCase{"Show overdue tasks", "done card=tasks"},
                      StemCase{"Срочно: какие задачи горят?", "done card=attention"},
                      StemCase{"New leads this week", "done card=deals"},
                      StemCase{"sales plan", "done card=deals"},
                      StemCase{"reorder", "done card=production"},
                      StemCase{"ЗАКАЗЫ", "done card=production"},
                      StemCase{"МӘМІЛЕЛЕР", "done card=deals"},
                      StemCase{"Мерзімі өткен", "done card=tasks"}, StemCase{"Hello", "done"}));

TEST(LocalAssistant, TheHistoryDoesNotChangeTheAnswer)
{
    ChatMessage earlier;
    earlier.id = QStringLiteral("1");
    earlier.body = QStringLiteral("Show overdue tasks");
    LocalAssistant assistant;
    EXPECT_EQ(turnOf(assistant.send({earlier}, QStringLiteral("Hello"))), QStringList{"done"});
    // Confirming yields a stream that ends without a single event.
    EXPECT_EQ(turnOf(assistant.confirm({"c1"}, {earlier}, "Hello", "t1")), QStringList{});
}
