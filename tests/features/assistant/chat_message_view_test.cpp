// The rows of the chat: what an answer shows, the badge, someone else's messages, the typing
// indicator's labels, the jump button's threshold, and the safety of answers' Markdown.
#include "chat_screen_fixture.h"

#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/running_turns.h"
#include "features/assistant/presentation/answer_markdown.h"
#include "features/assistant/presentation/chat_texts.h"
#include "features/assistant/presentation/chat_typing_indicator.h"
#include "features/assistant/presentation/scroll_to_end_button.h"
#include "l10n/lookup_app_localizations.h"
#include "support/layout_faults.h"
#include "support/manual_animation_clock.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The texts the plain row tests expect are written in English, so they look their localizations up
// here instead of in the screen's container. Callers dereference the returned pointer inside one
// expression, where the temporary keeps the texts alive until the call is done.
std::shared_ptr<const AppLocalizations> english()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

// Both sides are optional because a missing tool and an unknown one differ: no tool gives no label
// at all, while an unknown name still gives the general "Working…".
struct ActivityCase
{
    std::optional<QString> tool;
    std::optional<QString> label;
};

class ActivityLabelTest : public ::testing::TestWithParam<ActivityCase>
{
};

// The cases fill this struct by position, so a field added or moved here shifts the values in
// every row of the table below. The fields up to fromFallback build the message, and the last two
// say what the row must make of it.
struct AnswerCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold
    // letters, digits or underscores, as GoogleTest requires.
    const char *name;
    QString body;
    std::optional<AssistantFailure> failure;
    bool unrecognised;
    std::optional<ContextCardKind> card;
    bool fromFallback;
    // Tells which one of failure, unrecognised text, body or none the row reports. A card does not
    // count here: a message with a card and no body still reports none.
    ChatMessageRow::Content content;
    bool badge;
};

class AnswerContentTest : public ::testing::TestWithParam<AnswerCase>
{
};

} // namespace

TEST_P(ActivityLabelTest, NamesWhatTheToolDoes)
{
    // Two optionals are compared, so the case without a tool passes when no label comes back, and
    // an empty string would fail it.
    EXPECT_EQ(activityLabel(GetParam().tool, *english()), GetParam().label);
}

// The name is matched with its prefix and its letter case: "inventory.get_stock" gives "Checking
// stock…", but "Inventory.get_stock" and the bare "get_stock" fall to "Working…". Within inventory
// the tool itself decides, as three of its tools have three different labels, while the
// manufacturing and production names share one.
INSTANTIATE_TEST_SUITE_P(
    Tools, ActivityLabelTest,
    ::testing::Values(ActivityCase{"crm.search_deals", "Searching deals…"},
                      ActivityCase{"crm.get_deal", "Searching deals…"},
                      ActivityCase{"crm.search_leads", "Searching leads…"},
                      ActivityCase{"crm.search_organizations", "Searching customers…"},
                      ActivityCase{"tasks.list", "Searching tasks…"},
                      ActivityCase{"manufacturing.get_bom_materials", "Checking production…"},
                      ActivityCase{"production.list_work_orders", "Checking production…"},
                      ActivityCase{"sales.get_sales_order", "Checking orders…"},
                      ActivityCase{"inventory.material_shortage", "Working out the shortage…"},
                      ActivityCase{"inventory.get_stock", "Checking stock…"},
                      ActivityCase{"inventory.create_material_request",
                                   "Preparing the purchase request…"},
                      ActivityCase{"profile.current_user", "Checking your profile…"},
                      ActivityCase{"Inventory.get_stock", "Working…"},
                      ActivityCase{"get_stock", "Working…"},
                      ActivityCase{std::nullopt, std::nullopt}));

TEST(ActivityLabels, EndWithTheOneEllipsisCharacterInEveryLanguage)
{
    for (const char *language : {"en", "kk", "ru"}) {
        const auto l10n = lookupAppLocalizations(QString::fromLatin1(language));
        // The last name, "x", belongs to no known tool and so covers the general label too. A
        // given name yields some label, known or not, which is why the result is dereferenced
        // unchecked.
        for (const char *tool : {"crm.search_deals", "tasks.list", "inventory.get_stock", "x"}) {
            const QString label = *activityLabel(QString::fromLatin1(tool), *l10n);
            EXPECT_TRUE(label.endsWith(QChar(0x2026)) && !label.endsWith(QStringLiteral("...")))
                << language << " " << label.toStdString();
        }
    }
}

TEST_P(AnswerContentTest, ShowsOneContentAndTheBadgeByTheRule)
{
    const AnswerCase &c = GetParam();
    ChatMessage message = chatMessage("a", ChatRole::assistant, c.body);
    message.failure = c.failure;
    message.unrecognised = c.unrecognised;
    message.card = c.card;
    message.fromFallback = c.fromFallback;
    const ChatMessageRow row(message);
    EXPECT_EQ(row.content(), c.content);
    EXPECT_EQ(row.showsBadge(), c.badge);
    // The badge is checked twice, as the row's flag and as words in its text, so the two cannot
    // drift apart.
    EXPECT_EQ(row.text(*english()).contains("Not AI — direct data"), c.badge);
}

// The cases fix an order: a failure wins over unrecognised, and both win over the body. The badge
// needs an answer from the fallback with neither of these, and with something to show. So
// LocalCardOnly has it though its content is none, LocalNothing lacks it because there is neither
// body nor card, and RemoteBodyAndCard lacks it because fromFallback is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerContentTest,
    ::testing::Values(AnswerCase{"FailureHidesTheBody", "12 boards", AssistantFailure::offline,
                                 false, std::nullopt, true, ChatMessageRow::Content::failure,
                                 false},
                      AnswerCase{"FailureBeforeUnrecognised", "", AssistantFailure::unknown, true,
                                 std::nullopt, false, ChatMessageRow::Content::failure, false},
                      AnswerCase{"UnrecognisedWithoutBadge", "", std::nullopt, true, std::nullopt,
                                 true, ChatMessageRow::Content::unrecognised, false},
                      AnswerCase{"LocalCardOnly", "", std::nullopt, false, ContextCardKind::deals,
                                 true, ChatMessageRow::Content::none, true},
                      AnswerCase{"LocalBody", "Deals: 4", std::nullopt, false, std::nullopt, true,
                                 ChatMessageRow::Content::body, true},
                      AnswerCase{"RemoteBodyAndCard", "Deals: 4", std::nullopt, false,
                                 ContextCardKind::deals, false, ChatMessageRow::Content::body,
                                 false},
                      AnswerCase{"LocalNothing", "", std::nullopt, false, std::nullopt, true,
                                 ChatMessageRow::Content::none, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A failure decides what content() reports, but it does not drop the words that had already come:
// text() puts them between the author and the failure's sentence.
TEST(ChatMessageRowTest, FailedAnswersShowTheirKindsTextAfterTheWordsBeforeIt)
{
    ChatMessage message = chatMessage("a", ChatRole::assistant, "partial answer");
    message.failure = AssistantFailure::offline;
    EXPECT_EQ(ChatMessageRow(message).text(*english()),
              "TAVRIK AI\npartial answer\nCould not reach TAVRIK. Check your connection.");
    message.failure = AssistantFailure::toolError;
    // Not every failure counts as an error: a tool's error does, a refusal does not.
    EXPECT_TRUE(isErrorFailure(*message.failure));
    EXPECT_FALSE(isErrorFailure(AssistantFailure::refused));
}

TEST(ChatMessageRowTest, SomeoneElsesMessageIsHeadedByItsAuthorOrCustomerMessage)
{
    ChatMessage message = chatMessage("u", ChatRole::user, "Deliver on Friday?");
    message.source = MessageSource::telegram;
    // A label of spaces counts as no label, so the heading falls back to "Customer message"
    // instead of showing a blank line.
    message.sourceLabel = QStringLiteral("   ");
    EXPECT_EQ(ChatMessageRow(message).kind(), ChatMessageRow::Kind::external);
    EXPECT_EQ(ChatMessageRow(message).text(*english()),
              "Customer message\nSomeone else’s text — the assistant does not act on it\n"
              "Deliver on Friday?");
    message.sourceLabel = QStringLiteral(" Front desk ");
    EXPECT_EQ(ChatMessageRow(message).externalAuthor(*english()), "Front desk");
    // The label is still "Front desk" here, yet the row becomes the owner's own: the source
    // decides the kind, not the label. A message with no source is also the owner's.
    message.source = MessageSource::owner;
    EXPECT_EQ(ChatMessageRow(message).kind(), ChatMessageRow::Kind::own);
    message.source.reset();
    EXPECT_EQ(ChatMessageRow(message).kind(), ChatMessageRow::Kind::own);
}

TEST(AnswerMarkdownTest, CutsBetweenTopLevelBlocksOnly)
{
    // A blank line alone is no reason to cut. The one inside the code fence stays in its piece,
    // and so does the indented "more of b", which belongs to the item above. The paragraph before
    // the list stays with it as well, so this text gives four pieces, though it has more blank
    // lines than that.
    EXPECT_EQ(AnswerMarkdown::split(
                  "# Title\n\nOne\ntwo\n\n- a\n\n- b\n\n  more of b\n\n```\nx\n\ny\n```\n\nEnd"),
              (QStringList{"# Title", "One\ntwo\n\n- a\n\n- b\n\n  more of b", "```\nx\n\ny\n```",
                           "End"}))
        << "a list item may continue the list above, so no cut is made before one";
}

class ChatListTest : public ChatScreenFixture
{
protected:
    // The answer becomes row 0 of the open thread, the row the two helpers below read. The screen
    // has to be shown first, since the thread opens in it.
    void answerWith(const QString &markdown)
    {
        showScreen({}, QSize(900, 700));
        openThread({chatMessage("a", ChatRole::assistant, markdown)});
    }
    const QTextDocument &firstPieceDocument()
    {
        // The row lays itself out when drawn.
        window->grab();
        return answerPieces().front()->document();
    }
    const std::vector<std::unique_ptr<MarkdownPiece>> &answerPieces()
    {
        // A row without words has no markdown and returns null here, so this is for answers with a
        // body.
        return list().row(0).markdown()->pieces();
    }
};

TEST_F(ChatListTest, ThreeMessagesWhileBusyGiveFourRows)
{
    showScreen();
    openThread({chatMessage("1", ChatRole::user, "Q"), chatMessage("2", ChatRole::assistant, "A"),
                chatMessage("3", ChatRole::user, "Q2")});
    EXPECT_EQ(list().rowCount(), 3);
    // Marks the open thread's turn as running directly in the provider, so the screen turns busy
    // without a question being sent. The fourth row is then the typing indicator, since no message
    // was added.
    container().notifier(runningTurnsProvider).set(*container().read(activeThreadProvider));
    settle();
    EXPECT_EQ(list().rowCount(), 4);
    EXPECT_EQ(list().typingIndicator()->accessibleName(), "Thinking");
    EXPECT_TRUE(list().typingIndicator()->isVisible());
    EXPECT_FALSE(composer().field()->isEnabled());
}

// The texts painted in the list's view, its widgets (the typing indicator) included or not.
std::vector<test::detail::PaintedPiece> textPiecesIn(QWidget *viewport, QWidget::RenderFlags flags)
{
    // Rendering into a recording device gives the texts as they are really painted, with their
    // places, in the viewport's coordinates. With DrawChildren the child widgets are painted too;
    // with empty flags the view's own drawing alone is recorded. Blank pieces are dropped, as they
    // show nothing.
    test::detail::PieceRecordingDevice device(*viewport);
    viewport->render(&device, QPoint(), QRegion(), flags);
    std::vector<test::detail::PaintedPiece> texts;
    for (const test::detail::PaintedPiece &piece : device.pieces())
        if (!piece.text.trimmed().isEmpty())
            texts.push_back(piece);
    return texts;
}

// One answer has one author: the typing indicator is headed by the assistant's label while
// nothing of the answer shows, and goes on under the answer, without a label of its own, once
// the answer's words stream in above it.
TEST_F(ChatListTest, AStreamingAnswerAndItsTypingIndicatorShowOneAuthorLabel)
{
    showScreen();
    QList<ChatMessage> messages{chatMessage("q", ChatRole::user, "How many boards?")};
    openThread(messages);
    container().notifier(runningTurnsProvider).set(*container().read(activeThreadProvider));
    // Counts the label among the painted texts, not in the rows' data, so one drawn by the
    // indicator widget and one drawn by the list count alike.
    const auto labels = [this] {
        int count = 0;
        for (const test::detail::PaintedPiece &piece :
             textPiecesIn(list().viewport(), QWidget::DrawChildren))
            count += piece.text.trimmed() == assistantName ? 1 : 0;
        return count;
    };
    for (const char *answer : {"", "Counting the boards"}) {
        SCOPED_TRACE(answer);
        // Tests the first character: in the first round the string is empty, nothing is added, and
        // the one label must be the indicator's. In the second the answer joins the thread, and
        // its own label must be the one that remains.
        if (*answer) {
            messages.append(chatMessage("r", ChatRole::assistant, answer));
            container().notifier(activeThreadProvider).append(messages.last());
        }
        settle();
        ASSERT_TRUE(list().typingIndicator()->isVisible());
        EXPECT_EQ(labels(), 1);
    }
}

// The jump button floats over the list's end side, where no row reaches: scrolled anywhere, it
// covers no word of an answer.
TEST_F(ChatListTest, TheJumpButtonCoversNoWordOfTheAnswers)
{
    QList<ChatMessage> messages;
    // Twelve answers of 780 characters (13 repeated 60 times) make the list much taller than its
    // window, so that the button has a reason to show at the places tried below.
    for (int i = 0; i < 12; ++i)
        messages.append(chatMessage(QString::number(i), ChatRole::assistant,
                                    QStringLiteral("oak pine ash ").repeated(60)));
    showScreen({}, QSize(900, 700));
    openThread(messages);
    ScrollToEndButton *jump = screen->conversation()->jumpButton();
    QScrollBar *bar = list().verticalScrollBar();
    // The end itself is left out, because the button hides there and the check would prove
    // nothing.
    for (int at : {0, bar->maximum() / 3, bar->maximum() * 2 / 3}) {
        SCOPED_TRACE(at);
        bar->setValue(at);
        settle();
        ASSERT_TRUE(jump->isVisible());
        QWidget *viewport = list().viewport();
        // The button and the viewport need not share a parent, so its corner goes through global
        // coordinates to land in the same system as the painted pieces.
        const QRect button(viewport->mapFromGlobal(jump->mapToGlobal(QPoint())), jump->size());
        int covered = 0;
        for (const test::detail::PaintedPiece &piece : textPiecesIn(viewport, {}))
            covered += test::detail::overlapsClearly(piece.rect, button) ? 1 : 0;
        EXPECT_EQ(covered, 0) << "the button stands over words";
    }
}

TEST_F(ChatListTest, RowsAddedWithinAFrameHaveAPlaceBeforeTheFrameMeasuresThem)
{
    showScreen();
    QList<ChatMessage> messages{chatMessage("1", ChatRole::user, "Q")};
    openThread(messages);
    messages.append(chatMessage("2", ChatRole::assistant, "A long answer\n\nin two paragraphs"));
    messages.append(chatMessage("3", ChatRole::user, "And then?"));
    // Given to the list directly, without settling, so the frame that measures the new rows is
    // still pending when their places are read.
    list().setMessages(QStringLiteral("t"), messages);
    ASSERT_TRUE(list().hasPendingFrame());
    EXPECT_GT(list().rowTop(2), list().rowTop(1));
    // There are three messages, so the top of row 3 is the bottom of the last one. A row still
    // without a height would make the two equal.
    EXPECT_GT(list().rowTop(3), list().rowTop(2));
    window->grab(); // drawn before the frame: every row has a place
    list().takePendingFrame();
    EXPECT_TRUE(list().isMeasured(1));
    EXPECT_TRUE(list().isMeasured(2));
}

TEST_F(ChatListTest, TheJumpButtonShowsBeyond240FromTheEnd)
{
    QList<ChatMessage> messages;
    for (int i = 0; i < 60; ++i)
        messages.append(
            chatMessage(QString::number(i), ChatRole::user, "Question " + QString::number(i)));
    showScreen();
    openThread(messages);
    QScrollBar *bar = list().verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "opens at its end";
    ScrollToEndButton *jump = screen->conversation()->jumpButton();
    // Exactly 240 from the end still hides the button; one more, 241, shows it. The test keeps
    // both sides of the limit, so a change from "more than" to "at least" is caught.
    bar->setValue(bar->maximum() - 240);
    settle();
    EXPECT_FALSE(jump->isShown());
    bar->setValue(bar->maximum() - 241);
    settle();
    EXPECT_TRUE(jump->isShown());
    EXPECT_TRUE(jump->isVisible());
    // The click takes the list to its end, where the distance is 0, and that hides the button
    // again.
    QTest::mouseClick(jump, Qt::LeftButton);
    settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(jump->isShown());
}

TEST_F(ChatListTest, AFiveHundredMessageThreadOpensAtItsEndMeasuringOnlyWhatShows)
{
    QList<ChatMessage> messages;
    for (int i = 0; i < 500; ++i)
        messages.append(chatMessage(QString::number(i),
                                    i % 2 ? ChatRole::assistant : ChatRole::user,
                                    "Some **answer** text number " + QString::number(i)));
    showScreen();
    openThread(messages);
    int measured = 0;
    for (int i = 0; i < list().messageCount(); ++i)
        measured += list().isMeasured(i) ? 1 : 0;
    // The limit leaves room for the rows in view and some around them, but fails as soon as
    // opening a thread measures it whole. The last message, 499, must be among the measured ones,
    // since the list opens there.
    EXPECT_LT(measured, 40);
    EXPECT_TRUE(list().isMeasured(499));
    EXPECT_EQ(list().verticalScrollBar()->value(), list().verticalScrollBar()->maximum());
}

TEST_F(ChatListTest, AFailedAnswerDrawsTheWordsThatCameBeforeItsFailure)
{
    ChatMessage stopped = chatMessage("b", ChatRole::assistant, "Oak boards: 12");
    stopped.failure = AssistantFailure::stopped;
    // Copies of the same stopped answer, without its words. They get ids of their own, because the
    // list tells messages apart by id.
    ChatMessage failed = stopped;
    failed.id = QStringLiteral("a");
    failed.body.clear();
    ChatMessage last = failed;
    last.id = QStringLiteral("c");
    showScreen({}, QSize(900, 700));
    openThread({failed, stopped, last});
    window->grab();
    // The failed row without words has no markdown to lay out, so the next row's pointer is
    // asserted before it is used.
    EXPECT_EQ(list().row(0).markdown(), nullptr);
    const AnswerMarkdown *words = list().row(1).markdown();
    ASSERT_NE(words, nullptr) << "the words are laid out to be drawn";
    EXPECT_EQ(words->pieces().front()->document().toPlainText(), "Oak boards: 12");
    // The distance between two tops is a row's height. Row 0 is the same failure without words, so
    // row 1 must be at least that height plus the words: with 80 for row 0 and 20 for the words,
    // at least 100. Less would mean that the words took room from the failure.
    EXPECT_GE(list().rowTop(2) - list().rowTop(1),
              list().rowTop(1) - list().rowTop(0) + words->height())
        << "drawn above the failure, which keeps its room";
}

TEST_F(ChatListTest, AShortenedAnswerSaysSoUnderItsWordsAndAboveItsStop)
{
    // Set before the screen is shown, so that the screen and the texts read from its container are
    // in the same language.
    language = QStringLiteral("ru");
    ChatMessage cut = chatMessage("a", ChatRole::assistant, "Доски дуба: 12…");
    cut.shortened = true;
    cut.failure = AssistantFailure::stopped;
    showScreen({}, QSize(700, 600));
    openThread({cut});
    const auto l10n = container().read(appLocalizationsProvider);
    const QString note = l10n->chatAnswerShortened();
    // The order from top to bottom: author, words as they came, the note, then the reason for the
    // stop. The body's own ellipsis is kept, and the note comes from the shortened flag.
    const QStringList shown{"TAVRIK AI", "Доски дуба: 12…", note,
                            failureText(AssistantFailure::stopped, *l10n)};
    EXPECT_EQ(rowTexts(), QStringList{shown.join(u'\n')});
    const QStringList painted = paintedTexts(*list().viewport());
    const qsizetype words = painted.indexOf(QStringLiteral("Доски дуба: 12…"));
    // Looks for the note as one whole painted text. Were it split or shortened in drawing, the
    // index would be -1, which is not greater than the words' index, and the check below would
    // fail.
    const qsizetype said = painted.indexOf(note);
    EXPECT_GE(words, 0) << painted.join(u'|').toStdString();
    EXPECT_GT(said, words) << "painted whole, after the words: "
                           << painted.join(u'|').toStdString();
    EXPECT_EQ(cutTexts(*window), QStringList{});
}

TEST_F(ChatListTest, AGrowingAnswerIsReadAgainOnlyInItsLastPieceAndTheListDoesNotFollow)
{
    QList<ChatMessage> messages;
    for (int i = 0; i < 30; ++i)
        messages.append(
            chatMessage(QString::number(i), ChatRole::user, "Question " + QString::number(i)));
    showScreen();
    openThread(messages);
    QScrollBar *bar = list().verticalScrollBar();
    messages.append(chatMessage("r", ChatRole::assistant, "First paragraph.\n\nSecond"));
    openThread(messages);
    list().scrollToEnd();
    settle();
    const int end = bar->value();
    for (int i = 0; i < 5; ++i) {
        // Adds to the text after the blank line, so the first of the answer's two pieces stays the
        // same and one piece is left to read again.
        messages.last().body += " more words of the second paragraph";
        container().notifier(activeThreadProvider).replaceMessage(messages.last());
        // The screen takes the change on a queued call. Only that call runs before the frame:
        // a paint in between (its timer comes whenever a loaded machine gets to it) would measure
        // the answer first and leave the frame nothing to measure.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        ASSERT_TRUE(list().hasPendingFrame());
        // Taken by hand, so the counts read next belong to this one change. The answer follows
        // thirty questions numbered from 0, which makes it row 30.
        list().takePendingFrame();
        EXPECT_EQ(list().lastMeasuredRows(), 1) << "only the growing answer was measured again";
        EXPECT_EQ(list().row(30).lastReadPieces(), 1) << "its first paragraph kept its layout";
    }
    settle();
    // The answer has grown five times and the list's end has moved down, but the scroll position
    // must not move with it, or the text would slide away under the reader.
    EXPECT_EQ(bar->value(), end) << "the list stays where it was";
}

TEST_F(ChatListTest, TheEntrancePlaysOncePerMessageNotAgainAsItsAnswerGrows)
{
    // Animations are on for this test; with reduced motion there would be no entrance under way to
    // look at.
    ReducedMotion motion(false);
    // The entrance moves only as this clock does, so it is still under way however long the
    // thread took to open.
    ManualAnimationClock clock;
    showScreen();
    openThread({chatMessage("q", ChatRole::user, "Q"), chatMessage("r", ChatRole::assistant, "A")});
    EXPECT_LT(list().entranceProgress("r"), 1.0);
    ASSERT_TRUE(waitUntil(
        [&] {
            // Each poll moves the entrance 10 ms on, so its progress depends on the number of
            // polls, not on the machine's speed. The 10000 is just the limit for giving up.
            clock.advanceBy(10ms);
            return list().entranceProgress("r") >= 1.0;
        },
        10000));
    container()
        .notifier(activeThreadProvider)
        .replaceMessage(chatMessage("r", ChatRole::assistant, "A and more"));
    settle();
    // The clock has not moved since the entrance ended, so one started anew would still stand
    // below 1.0 here and be seen.
    EXPECT_EQ(list().entranceProgress("r"), 1.0);
}

TEST_F(ChatListTest, RawHtmlShowsAsTextAndImagesLoadNothing)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("secret.png");
    // A real, readable image, so that its absence from the document shows that it was not loaded,
    // rather than that there was nothing to load. The directory must outlive the checks, as it is
    // deleted with its object.
    QImage(4, 4, QImage::Format_RGB32).save(image);
    answerWith("Say <b>x</b> ![the plan](" + QUrl::fromLocalFile(image).toString() +
               ") ![inline](data:image/png;base64,iVBORw0KGgo=) ![res](qrc:/fonts/x.png)");
    const QTextDocument &document = firstPieceDocument();
    // Each image leaves its alternative text in place, whether its address is a file, inline data
    // or a resource, and the tags stay as typed characters.
    EXPECT_EQ(document.toPlainText(), "Say <b>x</b> the plan inline res");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
    }
    // The text may look right while the document has still fetched the file, so its store of
    // resources is asked as well.
    EXPECT_FALSE(
        document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(image)).isValid());
}

namespace {
// Stands in for the desktop's handler of addresses and keeps what it is asked to open.
// QDesktopServices calls its handler by the slot's name, which is why it is a QObject with
// Q_OBJECT, and why the moc output is included at the end.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // The name must stay equal to the "open" string given to setUrlHandler, which the compiler
    // does not check.
    void open(const QUrl &url) { opened.append(url); }
};
} // namespace

TEST_F(ChatListTest, ALinkIsDrawnButOpensNothing)
{
    UrlCatcher catcher;
    // Installed before the clicks, so that a link that did open would be recorded here and not
    // start a browser or a mail program.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    answerWith("[Open the order](https://erp.tavrik.kz/app/sales-order/SO-1)");
    const QTextDocument &document = firstPieceDocument();
    EXPECT_TRUE(document.begin().begin().fragment().charFormat().isAnchor());
    // Row tops are measured from the start of the whole list and a click from the top of the
    // viewport, so the scroll position is taken off.
    const QPoint link(ChatMessageList::sidePadding + 20,
                      list().rowTop(0) + 30 - list().verticalScrollBar()->value());
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, link);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, link);
    // An opening may be queued rather than immediate, so the events run out before the handlers
    // are removed.
    drainEvents();
    // The handlers are global and point at a local object, so they must be removed before it goes
    // out of scope.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_TRUE(catcher.opened.isEmpty());
}

#include "chat_message_view_test.moc"
