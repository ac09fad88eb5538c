#include "core/design/controls/busy_button.h"

#include "core/design/design_fixture.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class BusyButtonTest : public test::ThemedTest
{
};

struct Case
{
    const char *name;
    BusyButton::Look look;
    bool keepsLabel;
    // A saving button without a glyph makes room for its ring before the label.
    bool keepsSize = true;
};

// Every look of the one busy control: while busy it cannot be pressed, keeps its size, and its
// indicator stands inside it (over the glyph's place where the label stays); once done it is
// as it was before.
TEST_F(BusyButtonTest, EveryLookKeepsItsSizeAndShowsItsIndicatorInside)
{
    const QString label = QStringLiteral("Сохранить изменения");
    const Case cases[] = {
        {"dots", BusyButton::Look{}, false},
        {"dots after a glyph",
         BusyButton::Look{BusyButton::Indicator::dots, "outlined", glyph::save}, false},
        {"confirming", BusyButton::Look::confirming(), false},
        {"saving", BusyButton::Look::saving(glyph::save), true},
        {"saving without a glyph", BusyButton::Look::saving(std::nullopt), true, false},
        {"filled command", BusyButton::Look::command(glyph::check, "filled"), true},
        {"outlined command", BusyButton::Look::command(glyph::event, "outlined"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *button = new BusyButton(label, c.look);
        row->addWidget(button);
        row->addStretch();
        window.resize(600, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QSize idle = button->size();
        const QSize idleHint = button->sizeHint();

        button->setBusy(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->height(), idle.height());
        if (c.keepsSize)
            EXPECT_EQ(button->width(), idle.width());
        else
            EXPECT_GT(button->width(), idle.width());
        EXPECT_EQ(button->text(), c.keepsLabel ? label : QString());
        EXPECT_EQ(button->accessibleName(), label);
        QWidget *indicator = button->indicator();
        EXPECT_TRUE(indicator->isVisible());
        EXPECT_TRUE(button->rect().contains(indicator->geometry()));
        if (c.keepsLabel) {
            // The ring stands before the label, where the glyph was.
            EXPECT_LT(indicator->geometry().right(), button->width() / 2);
        } else {
            EXPECT_NEAR(indicator->geometry().center().x(), button->rect().center().x(), 1);
        }

        button->setBusy(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), label);
        EXPECT_FALSE(indicator->isVisible());
        EXPECT_EQ(button->sizeHint(), idleHint) << "the label stands where it stood";
        EXPECT_EQ(button->icon().isNull(), !c.look.glyph.has_value());
    }
}

} // namespace
} // namespace tavrik
