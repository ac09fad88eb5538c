#include "core/design/layout/readable_width.h"

#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/layout/vertical_scroll.h"
#include "support/wait_for.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using ReadableWidthTest = test::ThemedTest;

// Text in a scrolled readable column that comes to need more lines once the page is on screen (a
// record's rows arriving, the theme's font applied when shown) makes the page taller: without it
// the scroll area kept the page at the height of its one-line hint and the text below was cut.
TEST_F(ReadableWidthTest, AScrolledPageGrowsWhenItsTextNeedsMoreLines)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    auto *text = new TextBlock(QStringLiteral("Короткая строка"));
    layout->addWidget(text);
    layout->addStretch();
    std::unique_ptr<QScrollArea> scroll(verticalScroll(new ReadableWidth(column)));
    scroll->resize(320, 200);
    scroll->show();
    test::drainEvents();

    text->setText(QStringLiteral("ТОО «Береке Мебель Групп» — Алматинский филиал. ").repeated(12));
    test::drainEvents();
    QWidget *page = scroll->widget();
    EXPECT_GE(page->height(), page->heightForWidth(page->width()));
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
}

} // namespace
} // namespace tavrik
