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

// A refusal shown on submission goes once the text typed since is accepted; typing shows no new
// one, and a text still refused keeps it.
TEST_F(FormFieldTest, AMessageGoesOnceTheTextIsPutRight)
{
    FormField field;
    field.setValidator([](const QString &text) -> std::optional<QString> {
        if (!text.contains(QLatin1Char('@')))
            return QStringLiteral("Enter a valid email address");
        return std::nullopt;
    });
    field.show();
    QTest::keyClicks(field.edit(), QStringLiteral("anna"));
    EXPECT_EQ(field.errorText(), std::nullopt) << "nothing is judged while typing";
    ASSERT_FALSE(field.validate());
    QTest::keyClicks(field.edit(), QStringLiteral(".kz"));
    EXPECT_EQ(field.errorText(), "Enter a valid email address") << "still refused: it stays";
    field.edit()->setSelection(4, 0);
    field.edit()->setCursorPosition(4);
    QTest::keyClicks(field.edit(), QStringLiteral("@tavrik"));
    EXPECT_EQ(field.text(), "anna@tavrik.kz");
    EXPECT_EQ(field.errorText(), std::nullopt) << "put right: the message went";
    QTest::keyClick(field.edit(), Qt::Key_Backspace);
    field.edit()->clear();
    QTest::keyClicks(field.edit(), QStringLiteral("x"));
    EXPECT_EQ(field.errorText(), std::nullopt) << "no new message before the next submission";
}

} // namespace
} // namespace tavrik
