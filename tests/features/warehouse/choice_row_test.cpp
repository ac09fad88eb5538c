#include "features/warehouse/presentation/choice_row.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class ChoiceRowTest : public test::ThemedTest
{
};

// A purchase order to receive, with a long supplier and the received share at the end of its
// line: the row grows to show both whole, the share included, at the width of a narrow dialog.
TEST_F(ChoiceRowTest, ALongChoiceIsShownWhole)
{
    ChoiceRow row({QStringLiteral("PUR-ORD-2026-00017"),
                   QStringLiteral("ТОО «Береке Мебель Групп» — фурнитура и комплектующие"),
                   QStringLiteral("PUR-ORD-2026-00017 · Ожидается: 2026-12-20 · 40% получено"),
                   QStringLiteral("1 250 000 ₸")});
    const int oneLine = row.heightForWidth(2000);
    row.resize(360, row.heightForWidth(360));
    EXPECT_GT(row.height(), oneLine);
    const QString shown = test::paintedTexts(row).join(QLatin1Char(' ')).simplified();
    EXPECT_FALSE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("40% получено"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Групп»"))) << shown.toStdString();
}

} // namespace
} // namespace tavrik
