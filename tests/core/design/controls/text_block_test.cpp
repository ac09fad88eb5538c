#include "core/design/controls/text_block.h"

#include "core/design/design_fixture.h"

#include <QTextLayout>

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

// The lines a width takes, laid out afresh in the block's font (as the block draws them).
int linesLaidOut(const TextBlock &block, const QString &text, int width)
{
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator),
                       block.resolvedStyle().font(ThemeHost::current().textScale()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

// Heights are kept per width and short texts skip the layout: every width, asked in any order
// and again after the text changed, still gets the height of the lines it really takes.
TEST_F(TextBlockTest, EveryWidthGetsTheHeightOfItsLines)
{
    const double line = TextBlock().resolvedStyle().lineHeight(ThemeHost::current().textScale());
    const QStringList texts{QStringLiteral("Заявка: CRM-OPP-7 · CUST-1"),
                            QStringLiteral("Кухня угловая, 3 метра, фасады МДФ, цвет графит"),
                            QStringLiteral("Faster sync.\nNew icons for every list"), QString()};
    TextBlock block;
    for (const QString &text : texts) {
        block.setText(text);
        const int natural = block.sizeHint().width();
        for (const int width : {natural, natural - 1, 40, natural + 30, 40, natural - 1, -5}) {
            const int expected =
                static_cast<int>(std::ceil(linesLaidOut(block, text, width) * line));
            EXPECT_EQ(block.heightForWidth(width), expected)
                << text.toStdString() << " at " << width;
        }
    }
}

// The ink of a line's last glyph may reach past its advance ("r" in the body font, "қ" and "t"
// in the label font), and a line that has no room for it wraps before that glyph: a block as wide
// as its text, or as its widest word, keeps the word on one line.
TEST_F(TextBlockTest, AWordEndingInInkPastItsAdvanceStaysOnOneLine)
{
    const std::pair<TextRole, QString> words[] = {
        {TextRole::bodyMedium, QStringLiteral("Installer")},
        {TextRole::labelMedium, QStringLiteral("Салық")},
        {TextRole::labelMedium, QStringLiteral("Draft")},
    };
    for (const auto &[role, word] : words) {
        SCOPED_TRACE(word.toStdString());
        const TextBlock block(word, role);
        EXPECT_EQ(linesLaidOut(block, word, block.sizeHint().width()), 1);
        EXPECT_EQ(linesLaidOut(block, word, block.longestWordWidth()), 1);
    }
}

} // namespace
} // namespace tavrik
