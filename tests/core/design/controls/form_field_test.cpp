#include "core/design/controls/form_field.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class FormFieldTest : public test::ThemedTest
{
};

const QString longAddress =
    QStringLiteral("г. Алматы, Алмалинский район, ул. Толе би, 286/4, производственный цех №3");

// A long text put into a field shows its start; what the user types keeps the cursor at the end
// of what they typed.
TEST_F(FormFieldTest, AFieldGivenALongTextShowsItsStart)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *byField = new FormField;
    auto *typed = new FormField;
    column->addWidget(byField);
    column->addWidget(typed);
    window.resize(260, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The keyboard is elsewhere, as when a screen fills in what it loaded.
    typed->edit()->setFocus();
    byField->setText(longAddress);
    test::drainEvents();
    EXPECT_TRUE(test::scrolledFields(window).isEmpty())
        << test::scrolledFields(window).join('\n').toStdString();

    QTest::keyClicks(typed->edit(), QStringLiteral("Tole bi street"));
    EXPECT_EQ(typed->edit()->cursorPosition(), typed->text().size());
}

} // namespace
} // namespace tavrik
