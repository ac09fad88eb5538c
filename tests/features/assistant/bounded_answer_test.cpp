// Where an answer longer than the client keeps is cut.
#include "features/assistant/application/assistant_turns.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

const QString ellipsis(QChar(0x2026));
const QString grinning = QStringLiteral("\U0001F600"); // one character, two UTF-16 units

struct BoundedCase
{
    const char *name;
    QString text;
    QString kept;
};

class BoundedAnswerTest : public ::testing::TestWithParam<BoundedCase>
{
};

} // namespace

TEST_P(BoundedAnswerTest, CutsWholeCharactersAndMarksTheCut)
{
    const QString kept = boundedAnswer(GetParam().text);
    // The ends only, should they differ: the texts are 20,000 units long.
    EXPECT_TRUE(kept == GetParam().kept)
        << "kept " << kept.size() << " units ending " << kept.right(4).toStdString()
        << ", expected " << GetParam().kept.size() << " ending "
        << GetParam().kept.right(4).toStdString();
    EXPECT_LE(kept.size(), maxAnswerLength);
    EXPECT_TRUE(kept.isValidUtf16()) << "no half of a character";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedAnswerTest,
    ::testing::Values(
        BoundedCase{"Short", QStringLiteral("Oak: 12"), QStringLiteral("Oak: 12")},
        BoundedCase{"JustFits", QString(maxAnswerLength, u'a'), QString(maxAnswerLength, u'a')},
        BoundedCase{"OneOver", QString(maxAnswerLength + 1, u'a'),
                    QString(maxAnswerLength - 1, u'a') + ellipsis},
        // The pair would be halved by the cut: it goes whole.
        BoundedCase{"PairAcrossTheCut",
                    QString(maxAnswerLength - 2, u'a') + grinning + QStringLiteral("tail"),
                    QString(maxAnswerLength - 2, u'a') + ellipsis},
        BoundedCase{"PairBeforeTheCut",
                    QString(maxAnswerLength - 3, u'a') + grinning + QStringLiteral("tail"),
                    QString(maxAnswerLength - 3, u'a') + grinning + ellipsis}),
    [](const auto &info) { return std::string(info.param.name); });
