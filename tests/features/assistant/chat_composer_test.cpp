// The composer: Enter breaks the line, Ctrl+Enter sends the untrimmed text, the send slot's three
// faces, the field's growth to six lines, and the focus after a turn.
#include "core/design/controls/focus_ring.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/composer_field.h"
#include "features/assistant/presentation/send_slot.h"
#include "l10n/lookup_app_localizations.h"

#include "../../core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPaintEvent>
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
    // The box's own focused border (2 px of the primary colour) only where no ring shows.
    const auto borderShowsFocus = [this] {
        const QImage box = composer->grab().toImage();
        return box.pixelColor(1, box.height() / 2).rgb() ==
               ThemeHost::current().colors().primary.rgb();
    };
    EXPECT_FALSE(borderShowsFocus()) << "a second ring";
    QTest::mouseClick(composer->field(), Qt::LeftButton); // the pointer again: no ring
    drainEvents();
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr);
    EXPECT_TRUE(borderShowsFocus()) << "the focused box shows it";
}

namespace {

// The widgets painted while it is installed, and the part of each painted.
class PaintLog : public QObject
{
public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    QList<std::pair<QObject *, QRect>> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            paints.append({watched, static_cast<QPaintEvent *>(event)->region().boundingRect()});
        return false;
    }
};

// One blink of the field's caret, as its blink timer gives it: the timer's event sent to the
// field's text control at once instead of waiting for the timer.
void blink(QPlainTextEdit *field)
{
    QObject *control = nullptr;
    for (QObject *child : field->children())
        if (child->inherits("QWidgetTextControl"))
            control = child;
    ASSERT_NE(control, nullptr);
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(control);
    ASSERT_EQ(timers.size(), 1) << "the caret's blink timer alone runs";
    QTimerEvent tick(timers.constFirst().timerId);
    QCoreApplication::sendEvent(control, &tick);
}

} // namespace

// The caret blinks while the chat waits: each blink repaints the caret alone, in the field's
// text area, not the composer's box and the window behind it.
TEST_F(ChatComposerTest, ABlinkOfTheCaretRepaintsTheCaretAlone)
{
    constexpr int blinks = 6;
    type("Stock of oak");
    // The pointer last: no keyboard ring stands over the field (it is painted with what it rings).
    QTest::mouseClick(composer->field(), Qt::LeftButton, {}, QPoint(400, 10));
    drainEvents();
    QWidget *textArea = composer->field()->viewport();
    const QRect near = composer->field()->cursorRect().adjusted(-8, -4, 8, 4);
    PaintLog log;
    for (int i = 0; i < blinks; ++i) {
        blink(composer->field());
        drainEvents();
    }
    ASSERT_EQ(log.paints.size(), blinks);
    for (const auto &[widget, rect] : log.paints) {
        EXPECT_EQ(widget, textArea) << widget->metaObject()->className();
        EXPECT_TRUE(near.contains(rect)) << "painted " << rect.x() << "," << rect.y() << " "
                                         << rect.width() << "x" << rect.height();
    }
}

// The field's text area has the box's colour in either theme, and after the theme changes.
TEST_F(ChatComposerTest, TheFieldHasTheBoxsColourInEitherTheme)
{
    for (const AppTheme &theme : {AppTheme::dark(), AppTheme::light()}) {
        ThemeHost::instance().install(theme);
        drainEvents();
        const QImage box = composer->grab().toImage();
        const QRect field = composer->field()->geometry();
        const QColor fill = theme.colors().surfaceContainer;
        EXPECT_EQ(box.pixelColor(field.right() - 2, field.center().y()).rgb(), fill.rgb())
            << "the field, dark " << theme.isDark();
        EXPECT_EQ(box.pixelColor(field.left() - 4, field.center().y()).rgb(), fill.rgb())
            << "the box beside it, dark " << theme.isDark();
    }
}
