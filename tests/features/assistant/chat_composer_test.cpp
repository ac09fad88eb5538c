// The composer: Enter breaks the line, Ctrl+Enter sends the untrimmed text, the send slot's three
// faces, the field's growth to six lines, and the focus after a turn.
#include "core/design/controls/focus_ring.h"
#include "core/design/theme/app_fonts.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/composer_field.h"
#include "features/assistant/presentation/send_slot.h"
#include "l10n/lookup_app_localizations.h"

#include "../../core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class ChatComposerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AppFonts::load(); }
    void SetUp() override
    {
        composer = new ChatComposer([this](const QString &text) { sent.append(text); }, &window);
        composer->setTexts(*lookupAppLocalizations(QStringLiteral("en")));
        (new QVBoxLayout(&window))->addWidget(composer);
        window.resize(600, 300);
        window.show();
        window.activateWindow();
        composer->field()->setFocus();
        drainEvents();
    }
    void type(const QString &text) { QTest::keyClicks(composer->field(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(composer->field(), key, modifiers);
    }
    SendSlot::Face face() const { return composer->sendSlot()->face(); }

    ReducedMotion reducedMotion{true};
    QWidget window;
    ChatComposer *composer = nullptr;
    QStringList sent;
};

} // namespace

TEST_F(ChatComposerTest, EnterBreaksTheLineAndCtrlEnterSendsTheWholeTextUntrimmed)
{
    type("  oak");
    press(Qt::Key_Return);
    type("boards  ");
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(face(), SendSlot::Face::send);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(sent, QStringList{"  oak\nboards  "});
    EXPECT_EQ(composer->field()->toPlainText(), "");
    EXPECT_TRUE(composer->field()->hasFocus());
    EXPECT_EQ(face(), SendSlot::Face::empty);
}

TEST_F(ChatComposerTest, SpacesOnlyLeaveTheEmptySquareAndSendNothing)
{
    type("   ");
    press(Qt::Key_Return);
    EXPECT_EQ(face(), SendSlot::Face::empty);
    EXPECT_FALSE(composer->sendSlot()->isEnabled());
    EXPECT_EQ(composer->sendSlot()->size(), QSize(48, 48));
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(composer->field()->toPlainText(), "   \n");
}

TEST_F(ChatComposerTest, TheSendButtonSendsAndTheBusyDotsTakeItsPlaceWhileBusy)
{
    type("Stock?");
    QTest::mouseClick(composer->sendSlot(), Qt::LeftButton);
    EXPECT_EQ(sent, QStringList{"Stock?"});

    type("Next question");
    composer->setInputEnabled(false);
    EXPECT_FALSE(composer->field()->isEnabled());
    EXPECT_EQ(face(), SendSlot::Face::busy);
    EXPECT_EQ(composer->sendSlot()->accessibleName(), "Thinking");
    composer->send();
    EXPECT_EQ(sent, QStringList{"Stock?"}) << "nothing is sent while the assistant is busy";

    composer->setInputEnabled(true);
    EXPECT_EQ(face(), SendSlot::Face::send);
    EXPECT_EQ(composer->sendSlot()->accessibleName(), "Send");
    EXPECT_TRUE(composer->field()->hasFocus()) << "the disabled field lost the focus; it is back";
    EXPECT_EQ(composer->field()->toPlainText(), "Next question");
}

TEST_F(ChatComposerTest, TheFieldGrowsToSixLinesThenScrolls)
{
    const int oneLine = composer->field()->height();
    QList<int> heights;
    for (int line = 2; line <= 7; ++line) {
        press(Qt::Key_Return);
        drainEvents();
        heights.append(composer->field()->height());
    }
    EXPECT_GT(heights.at(0), oneLine);
    EXPECT_GT(heights.at(4), heights.at(3)) << "six lines";
    EXPECT_EQ(heights.at(5), heights.at(4)) << "the seventh line scrolls";
    EXPECT_EQ(composer->field()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// The box draws as the field: the keyboard's ring goes around the box, so one ring shows, not a
// second one inside the box around the field.
TEST_F(ChatComposerTest, TheKeyboardRingGoesAroundTheComposerBox)
{
    FocusRing::install();
    ASSERT_EQ(QApplication::focusWidget(), composer->field());
    QTest::keyClick(composer->field(), Qt::Key_Shift); // the keyboard is in use
    drainEvents();
    FocusRing *ring = FocusRing::shownIn(&window);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target(), composer->field());
    const int out = FocusRing::gap + FocusRing::width;
    EXPECT_EQ(ring->ringRect(), composer->geometry().adjusted(-out, -out, out, out));
    QTest::mouseClick(composer->field(), Qt::LeftButton); // the pointer again: no ring
}
