/*
 * Builds detail-page widgets on real fonts and the light theme and checks what a user would meet:
 * which fields appear, what a tap runs, how text wraps and which state a page shows. The layout
 * tests put widgets in a column, show the page and let pending events run before reading geometry,
 * since a layout places its children only then. Broken, cut or clipped text is found by the shared
 * layout checks, and one test here tries the broken-word check on known cases. The scaffold tests
 * drive a page through loading, error and data, holding its refresh open on a timer that the test
 * fires itself.
 */
#include "core/design/cards/contact_action.h"
#include "core/design/controls/hero_title.h"
#include "core/design/controls/info_row.h"
#include "core/design/detail/detail_actions.h"
#include "core/design/detail/detail_field.h"
#include "core/design/detail/detail_header.h"
#include "core/design/detail/detail_scaffold.h"
#include "core/design/detail/detail_section.h"

#include "core/design/design_fixture.h"
#include "support/layout_faults.h"
#include "support/wait_for.h"

#include <QAction>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace tavrik {
namespace {

using test::ThemedTest;

class DetailTest : public ThemedTest
{
};

// Keeps two kinds of missing apart: std::nullopt is no value, while an empty QString is a value
// that happens to be blank. Without onTap the field gets an empty function.
DetailField::Content field(const QString &label, std::optional<QString> value,
                           std::function<void()> onTap = {})
{
    return {0xE0CD, label, std::move(value), std::move(onTap)};
}

TEST_F(DetailTest, SectionShowsOnlyFieldsWithAValueInOrder)
{
    DetailSection section(QStringLiteral("Contacts"),
                          {field(QStringLiteral("Phone"), QStringLiteral("+7 701")),
                           field(QStringLiteral("Fax"), std::nullopt),
                           field(QStringLiteral("E-mail"), QString())});
    // Three fields go in and two remain, as Fax has std::nullopt. The assertion ends the test on
    // another count, so the indexes below stay in range.
    ASSERT_EQ(section.fields().size(), 2);
    EXPECT_EQ(section.fields()[0]->row()->label(), QStringLiteral("Phone"));
    EXPECT_EQ(section.fields()[1]->row()->label(), QStringLiteral("E-mail"));
    EXPECT_EQ(section.fields()[1]->row()->value(), QString()); // empty text is a value
}

TEST_F(DetailTest, SectionWithoutValuesAndEmptyActionsTakeNoSpace)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    // With no margins or spacing in the column, any gap between the two labels can only come from
    // the widgets put between them.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *above = new QLabel(QStringLiteral("above"));
    auto *below = new QLabel(QStringLiteral("below"));
    column->addWidget(above);
    column->addWidget(new DetailSection(QStringLiteral("Contacts"),
                                        {field(QStringLiteral("Fax"), std::nullopt)}));
    column->addWidget(new DetailActions({}));
    column->addWidget(below);
    column->addStretch();
    page.resize(400, 400);
    page.show();
    test::drainEvents();
    // QRect::bottom() is the last row inside the label, so the next free row is one further: a
    // label 17 px high at y 0 has its bottom at 16, and the one below must start at 17.
    EXPECT_EQ(below->y(), above->geometry().bottom() + 1);
    for (auto *section : page.findChildren<DetailSection *>())
        EXPECT_TRUE(section->isHidden());
}

// A field counts as tappable only when it was given an action, and the chevron follows from that.
// The lambda holds taps by reference, so taps is declared before the field.
TEST_F(DetailTest, FieldWithTapHasAChevronAndRunsItsAction)
{
    int taps = 0;
    DetailField plain(field(QStringLiteral("Phone"), QStringLiteral("1")));
    DetailField tappable(field(QStringLiteral("Phone"), QStringLiteral("1"), [&] { ++taps; }));
    EXPECT_FALSE(plain.hasChevron());
    EXPECT_TRUE(tappable.hasChevron());
    tappable.resize(300, 40);
    tappable.show();
    QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(taps, 1);
    // The press lands inside the field, but the release at x 500 is past its 300 px width, so the
    // gesture is abandoned and the count stays at 1.
    QTest::mousePress(&tappable, Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseRelease(&tappable, Qt::LeftButton, {}, QPoint(500, 20));
    EXPECT_EQ(taps, 1);
}

// The shared text-fit check of the screens finds a word a text is broken inside: a text block
// or a wrapping label narrower than its widest word, the ink of the word's last glyph counted.
// A text wrapped between its words is whole.
TEST_F(DetailTest, TheTextFitCheckFindsAWordBrokenInside)
{
    QWidget page;
    auto *block = new TextBlock(QStringLiteral("Следующий шаг"), TextRole::bodyMedium, &page);
    auto *label = new QLabel(QStringLiteral("Отрасль компании"), &page);
    label->setWordWrap(true);
    // The ink of "қ" reaches past its advance: as wide as the advance alone, the word is laid
    // out as "Салы / қ".
    auto *inked = new TextBlock(QStringLiteral("Салық"), TextRole::labelMedium, &page);
    page.resize(400, 300);
    page.show();
    const int word = block->longestWordWidth();
    // Makes sure a third of the word is still a usable width: a word of 21 px gives 7.
    ASSERT_GT(word, 20);
    const QFont inkedFont = inked->resolvedStyle().font(ThemeHost::current().textScale());
    const int advance =
        static_cast<int>(std::ceil(QFontMetricsF(inkedFont).horizontalAdvance(inked->text())));
    // Proves the premise before relying on it: laid out at its advance rounded up, the word's
    // first line must hold fewer characters than the word has. One line is enough to tell, so the
    // rest is not laid out.
    QTextLayout laidOut(inked->text(), inkedFont);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laidOut.setTextOption(wrapping);
    laidOut.beginLayout();
    QTextLine firstLine = laidOut.createLine();
    firstLine.setLineWidth(advance);
    laidOut.endLayout();
    ASSERT_LT(firstLine.textLength(), inked->text().size()) << "the word is broken at its advance";
    // Each text is now narrower than its widest word, one per widget, hence the three finds
    // expected below. The blocks get the height they ask for at that width, so only the width is
    // at fault.
    block->setGeometry(0, 0, word / 3, block->heightForWidth(word / 3));
    label->setGeometry(0, 100, 30, 80);
    inked->setGeometry(0, 200, advance, inked->heightForWidth(advance));
    EXPECT_EQ(test::brokenWords(page).size(), 3)
        << test::brokenWords(page).join('\n').toStdString();

    // The narrowest width that suits both words of the label: the wider of the two advances plus 2
    // px of room.
    const QFontMetrics labelFont(label->font());
    const int labelWord = std::max(labelFont.horizontalAdvance(QStringLiteral("Отрасль")),
                                   labelFont.horizontalAdvance(QStringLiteral("компании"))) +
                          2;
    // Shows that the label really takes more than one line at this width; on a single line it
    // would say nothing about wrapping between words.
    ASSERT_GT(label->heightForWidth(labelWord), label->heightForWidth(1000)) << "wraps";
    block->setGeometry(0, 0, word, block->heightForWidth(word));
    label->setGeometry(0, 100, labelWord, label->heightForWidth(labelWord));
    inked->setGeometry(0, 200, inked->longestWordWidth(),
                       inked->heightForWidth(inked->longestWordWidth()));
    EXPECT_TRUE(test::brokenWords(page).isEmpty())
        << test::brokenWords(page).join('\n').toStdString();
}

// One label and value pair; the name only marks the failing case in the trace.
struct WholeLabelCase
{
    const char *name;
    QString label;
    QString value;
};

// A field's label keeps its words at any width: beside a value that wraps in the rest, or above
// it where the row is narrow; no text is cut.
TEST_F(DetailTest, FieldLabelsKeepTheirWordsAndTheValueWraps)
{
    const WholeLabelCase cases[] = {
        {"next step", QStringLiteral("Следующий шаг"),
         QStringLiteral("Согласовать с клиентом окончательные размеры шкафа-купе, цвет фасадов и "
                        "подсветку, затем отправить чертежи в цех на раскрой")},
        {"industry", QStringLiteral("Отрасль"),
         QStringLiteral("Производство корпусной и встроенной мебели по индивидуальным проектам")},
        {"next step in Kazakh", QStringLiteral("Келесі қадам"),
         QStringLiteral(
             "Клиентпен шкафтың соңғы өлшемдерін, қасбеттердің түсін және жарықтандыруды "
             "келісу")},
        {"an address without spaces to break at", QStringLiteral("Сайт"),
         QStringLiteral("https://bereke-mebel-group.kz/catalogue")},
    };
    for (const WholeLabelCase &c : cases) {
        // A fresh page is built for each pair of text and width, so no layout carries over from a
        // wider or narrower one.
        for (const int width : {300, 420, 560, 900}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            QWidget page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(new DetailSection(
                QStringLiteral("Воронка"),
                {field(c.label, c.value), field(QStringLiteral("Вероятность"), "63%")}));
            column->addStretch();
            page.resize(width, 1200);
            page.show();
            test::drainEvents();
            EXPECT_TRUE(test::brokenWords(page).isEmpty())
                << test::brokenWords(page).join('\n').toStdString();
            EXPECT_TRUE(test::cutTexts(page).isEmpty())
                << test::cutTexts(page).join('\n').toStdString();
            EXPECT_TRUE(test::clippedWidgets(page).isEmpty())
                << test::clippedWidgets(page).join('\n').toStdString();
            const InfoRow *row = page.findChildren<DetailField *>().first()->row();
            // At 300 and 420 either arrangement is accepted, as long as no text is broken or cut;
            // from 560 on the label must stand beside its value.
            if (width >= 560)
                EXPECT_FALSE(row->isStacked()) << "a wide row keeps the label beside its value";
        }
    }
    // Too narrow for the label and a word of the value side by side: the label stands above.
    InfoRow narrow(0xE0CD, cases[2].label, cases[2].value);
    // No layout holds this row, so the test gives it the height it asks for at 200 px; with less,
    // its text could be cut for that reason alone.
    narrow.resize(200, narrow.heightForWidth(200));
    narrow.show();
    test::drainEvents();
    EXPECT_TRUE(narrow.isStacked());
    // The checks below count on the label being found first and the value second.
    const QList<TextBlock *> texts = narrow.findChildren<TextBlock *>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_GE(texts[1]->y(), texts[0]->geometry().bottom());
    EXPECT_TRUE(test::brokenWords(narrow).isEmpty())
        << test::brokenWords(narrow).join('\n').toStdString();
    EXPECT_TRUE(test::cutTexts(narrow).isEmpty())
        << test::cutTexts(narrow).join('\n').toStdString();
}

// A window narrower than a label's longest word beside a short value: the row stays as wide as
// that word, and the label is not broken inside it.
TEST_F(DetailTest, ARowIsNeverNarrowerThanItsLabelsLongestWord)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new InfoRow(0xE0CD, QStringLiteral("Ответственный"), QStringLiteral("5"));
    column->addWidget(row);
    column->addStretch();
    // The layout of a top-level widget keeps it from going below the layout's minimum size, so the
    // 40 px give way to the minimum the row reports. That is why the label's own width is checked
    // and not the page's.
    page.resize(40, 400);
    page.show();
    test::drainEvents();
    const QList<TextBlock *> texts = row->findChildren<TextBlock *>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_GE(texts[0]->width(), texts[0]->longestWordWidth());
    EXPECT_TRUE(test::brokenWords(page).isEmpty())
        << test::brokenWords(page).join('\n').toStdString();
}

// A status label without an intent gives no chip, and chip() is then null; with both, there is
// one. The last member of the content comes back as the title's tag.
TEST_F(DetailTest, HeaderChipNeedsLabelAndIntent)
{
    DetailHeader labelOnly({QStringLiteral("Lead"), std::nullopt, QStringLiteral("Won"),
                            std::nullopt, QStringLiteral("lead:1")});
    EXPECT_EQ(labelOnly.chip(), nullptr);
    DetailHeader both({QStringLiteral("Lead"), QStringLiteral("Almaty"), QStringLiteral("Won"),
                       StatusIntent::success, QStringLiteral("lead:1")});
    ASSERT_NE(both.chip(), nullptr);
    EXPECT_EQ(both.title()->tag(), QStringLiteral("lead:1"));
    EXPECT_EQ(both.title()->role(), TextRole::headlineMedium);
}

TEST_F(DetailTest, ContactActionIsAnOutlinedButtonRunningItsAction)
{
    int pressed = 0;
    ContactAction call(0xE0CD, QStringLiteral("Call"), [&] { ++pressed; });
    EXPECT_EQ(call.property("variant").toString(), QStringLiteral("outlined"));
    EXPECT_EQ(call.glyph(), 0xE0CDu);
    EXPECT_EQ(call.sizeHint().height(), 48);
    // click() runs the action before it returns, so the count can be read at once.
    call.click();
    EXPECT_EQ(pressed, 1);
}

// An empty function disables the button, and its height stays the 48 px of one that has an action.
TEST_F(DetailTest, ContactActionWithoutAnActionIsDisabled)
{
    ContactAction email(0xE159, QStringLiteral("Email"), {});
    EXPECT_FALSE(email.isEnabled());
    EXPECT_EQ(email.sizeHint().height(), 48);
}

struct Record
{
    QString name;
};

class ScaffoldTest : public ThemedTest
{
protected:
    // The error view hands its retry function to the fixture, so a test can call it without a
    // button to press. The exception itself is not looked at.
    DetailScaffold::StateViews views()
    {
        return {[] { return new QLabel(QStringLiteral("loading")); },
                [this](std::exception_ptr, std::function<void()> retry) {
                    lastRetry = std::move(retry);
                    return new QLabel(QStringLiteral("error"));
                }};
    }

    // Counts before it suspends, so a test sees the new count as soon as the refresh has started;
    // it ends only when the gate times out.
    QCoro::Task<> refresh()
    {
        ++refreshes;
        // Waits until the test fires the gate, through QCoro's timer awaiter: a slot connected
        // to the private timeout signal would be handed a null QPrivateSignal (undefined
        // behaviour the sanitizer build stops at).
        gate.start(std::chrono::hours(1));
        co_await gate;
    }

    // The loading and error views are plain labels and are known by their text; a view of another
    // type, such as the scroll area around a record, is reported as content.
    static QString shown(DetailScaffold &s)
    {
        auto *label = qobject_cast<QLabel *>(s.currentView());
        return label ? label->text() : QStringLiteral("content");
    }

    // Empty until an error view has been built, which is how the test tells that the scaffold
    // passed a retry on.
    std::function<void()> lastRetry;
    int refreshes = 0;
    QTimer gate;
};

TEST_F(ScaffoldTest, ShowsLoadingErrorAndDataAndRefreshesOnRetryAndF5)
{
    // A repeating timer started with 0 would go on firing at each turn of the event loop; this one
    // fires once per start.
    gate.setSingleShot(true);
    DetailScaffold scaffold(views(), [this] { return refresh(); });
    scaffold.resize(800, 600);
    scaffold.show();
    const std::function<QWidget *(const Record &)> build = [](const Record &r) {
        return new QLabel(r.name);
    };
    // No state has been set yet, so loading is what the scaffold starts with.
    EXPECT_EQ(shown(scaffold), QStringLiteral("loading"));

    scaffold.setState(AsyncValue<Record>::error(std::make_exception_ptr(std::runtime_error("x"))),
                      build);
    EXPECT_EQ(shown(scaffold), QStringLiteral("error"));
    ASSERT_TRUE(lastRetry);
    lastRetry();
    // One and not two: building the scaffold did not refresh by itself, only the retry did.
    EXPECT_EQ(refreshes, 1);
    scaffold.refreshAction()->trigger(); // still running: not started twice
    EXPECT_EQ(refreshes, 1);
    // Restarting the timer replaces the hour set in refresh() with 0, so it fires once events run
    // and the refresh finishes. The wait matters: a trigger during a running refresh is ignored,
    // as just seen.
    gate.start(0);
    ASSERT_TRUE(test::waitUntil([&] { return !scaffold.isRefreshing(); }));

    scaffold.setState(AsyncValue<Record>::data({QStringLiteral("Aigerim")}), build);
    auto *scroll = qobject_cast<QScrollArea *>(scaffold.currentView());
    ASSERT_NE(scroll, nullptr);
    auto *name = scroll->findChild<QLabel *>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Aigerim"));
    test::drainEvents();
    // The window is 800 px wide and the label may take at most 688, so the width of the content is
    // limited by more than the window.
    EXPECT_LE(name->width(), 720 - 32);

    // Reloading keeps the record on screen.
    scaffold.setState(AsyncValue<Record>::data({QStringLiteral("Aigerim")}).reloading(), build);
    EXPECT_NE(qobject_cast<QScrollArea *>(scaffold.currentView()), nullptr);

    EXPECT_EQ(scaffold.refreshAction()->shortcut(), QKeySequence(QKeySequence::Refresh));
    // A count of 2 shows that the finished refresh no longer blocks a new one.
    scaffold.refreshAction()->trigger();
    EXPECT_EQ(refreshes, 2);
    // Lets the second refresh end while the scaffold and the fixture it uses still exist.
    gate.start(0);
    ASSERT_TRUE(test::waitUntil([&] { return !scaffold.isRefreshing(); }));
}

} // namespace
} // namespace tavrik
