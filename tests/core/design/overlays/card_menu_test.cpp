#include "core/design/overlays/card_menu.h"
#include "core/design/theme/glyphs.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/wait_for.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class CardMenuTest : public test::ThemedTest
{
};

// Entries as long as the Russian ones of a warehouse's and a member's menu: the menu grows to
// show each label whole rather than cutting it at a fixed width.
TEST_F(CardMenuTest, LongLabelsAreShownWhole)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    QPointer<CardMenu> menu = new CardMenu(
        {{QStringLiteral("default"), glyph::warehouse,
          QStringLiteral("Сделать складом по умолчанию"), false, [] {}},
         {QStringLiteral("role"), glyph::work, QStringLiteral("Сменить должность"), false, [] {}},
         {QStringLiteral("remove"), glyph::deleteOutline, QStringLiteral("Удалить"), true, [] {}}},
        &window);
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    test::drainEvents();
    EXPECT_TRUE(test::laidOutWell(*menu));
    menu->close();
}

} // namespace
} // namespace tavrik
