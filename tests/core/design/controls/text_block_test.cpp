#include "core/design/controls/text_block.h"

#include "core/design/design_fixture.h"

#include <cmath>

namespace tavrik {
namespace {

class TextBlockTest : public test::ThemedTest
{
};

// Texts from the server (release notes, descriptions) carry their own line breaks.
TEST_F(TextBlockTest, LineBreaksInTheTextStartNewLines)
{
    TextBlock block(QStringLiteral("Faster sync.\nNew icons."), TextRole::bodyMedium);
    const double line = block.resolvedStyle().lineHeight(ThemeHost::current().textScale());
    EXPECT_EQ(block.heightForWidth(1000), static_cast<int>(std::ceil(2 * line)));

    block.setMaxLines(1);
    EXPECT_EQ(block.heightForWidth(1000), static_cast<int>(std::ceil(line)));
    EXPECT_TRUE(block.isElided());
}

} // namespace
} // namespace tavrik
