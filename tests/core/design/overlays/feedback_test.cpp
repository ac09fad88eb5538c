/*
 * Checks how the user is asked to confirm something, how short messages appear over a window, and
 * which text a failure is shown with. The confirmation tests start a coroutine that waits for the
 * dialog, then drive the panel by hand while the answer sits in a shared object. The message tests
 * raise bars through AppFeedback and look up the one on screen by its window. Display time, theme
 * and interface strings are set for the whole process, so tests that change them depend on the
 * order of setting and putting back. The text tests need no window: they hand errorMessageOf
 * failures built directly, converted from HTTP replies, or thrown by a client talking to a fake
 * site.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/http_error.h"
#include "core/design/controls/focus_ring.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/theme_host.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/debug_log.h"
#include "support/fake_site.h"
#include "support/layout_faults.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// The answer arrives through a coroutine that nobody awaits, so each test keeps the Answer and
// polls it with waitUntil after acting on the panel.
class ConfirmTest : public test::ThemedTest
{
protected:
    struct Answer
    {
        // Empty until the coroutine resumes, which keeps "not answered yet" apart from "answered
        // false".
        std::optional<bool> value;
    };

    // The shared pointer is taken by value, so the coroutine holds its own reference and can still
    // write the answer if the caller's is gone by then.
    static QCoro::Task<> ask(QWidget *parent, std::shared_ptr<Answer> answer)
    {
        answer->value = co_await showConfirmDialog(parent, QStringLiteral("Sign out?"),
                                                   QStringLiteral("You will need to sign in."),
                                                   QStringLiteral("Sign out"));
    }

    // Opens the dialog over the window and returns it with the answer still to come.
    ConfirmPanel *open(std::shared_ptr<Answer> answer)
    {
        // A QCoro task runs at once up to its first suspension, so the panel already exists when
        // findChild looks for it. The returned task is dropped on purpose: the coroutine carries
        // on by itself and fills in the answer later.
        ask(&window, answer);
        auto *panel = window.findChild<ConfirmPanel *>();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        return panel;
    }

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        window.resize(800, 600);
        window.show();
    }

    // Parent of the panels opened here, and the place where open() searches for them.
    QWidget window;
};

TEST_F(ConfirmTest, ConfirmButtonAloneAnswersTrue)
{
    auto answer = std::make_shared<Answer>();
    ConfirmPanel *panel = open(answer);
    // ask() passes only a title, a text and the confirming label, so the "Cancel" label and the
    // danger variant are what showConfirmDialog supplies by itself.
    EXPECT_EQ(panel->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(panel->confirmButton()->text(), QStringLiteral("Sign out"));
    EXPECT_EQ(panel->confirmButton()->property("variant").toString(), QStringLiteral("danger"));
    panel->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
    EXPECT_TRUE(*answer->value);
}

TEST_F(ConfirmTest, CancelEscapeOutsideClickAndClosedWindowAnswerFalse)
{
    // Every way out must finish the pending co_await with false, including the last one, where the
    // panel is destroyed without having been answered. The click at (3, 3) lands near the corner
    // of the overlay, away from the box in its middle.
    const std::vector<std::function<void(ConfirmPanel *)>> dismissals{
        [](ConfirmPanel *p) { p->cancelButton()->click(); },
        [](ConfirmPanel *p) { QTest::keyClick(p, Qt::Key_Escape); },
        [](ConfirmPanel *p) { QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(3, 3)); },
        [](ConfirmPanel *p) { delete p; },
    };
    // Each round opens a fresh dialog with its own Answer, so an earlier result cannot satisfy a
    // later wait. The index printed on failure names the way out: 2 is the outside click, 3 the
    // deleted panel.
    for (std::size_t i = 0; i < dismissals.size(); ++i) {
        auto answer = std::make_shared<Answer>();
        dismissals[i](open(answer));
        ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); })) << i;
        EXPECT_FALSE(*answer->value) << i;
        // open() takes the first ConfirmPanel it finds under the window, so what is left of this
        // one has to be cleared away before the next round opens another.
        test::drainEvents();
    }
}

TEST_F(ConfirmTest, ClickInsideThePanelDoesNotDismiss)
{
    auto answer = std::make_shared<Answer>();
    ConfirmPanel *panel = open(answer);
    // The overlay receives the click, but at a point 10 px inside the top left corner of the box,
    // so only the position tells it from a dismissing click.
    const QPoint inside = panel->panel()->geometry().topLeft() + QPoint(10, 10);
    QTest::mouseClick(panel, Qt::LeftButton, {}, inside);
    test::drainEvents();
    // Checked after the events are drained, since a wrong dismissal would reach the answer only
    // once the coroutine has resumed.
    EXPECT_FALSE(answer->value.has_value());
    // Ends the dialog so that the coroutine is not left waiting when the test returns.
    panel->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
}

class FeedbackTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        // Short enough for a test to watch a message time out. It applies to every message shown
        // afterwards, not to one window.
        AppFeedback::setDisplayTime(60ms);
        window.resize(800, 600);
        window.show();
    }
    void TearDown() override
    {
        // The display time outlives the fixture, so it is put back for the tests that run after
        // this one in the same process.
        AppFeedback::setDisplayTime(4000ms);
        test::ThemedTest::TearDown();
    }
    QWidget window;
};

// There is one bar to a window: the newer message takes the place of the older one at once,
// without waiting for its time to end. In a window 600 px high the bar's bottom row is 583, which
// leaves 16 px below it.
TEST_F(FeedbackTest, NewMessageReplacesTheOneOnScreen)
{
    AppFeedback::showDone(&window, QStringLiteral("Saved."));
    // A guarded pointer, because the replacement below may delete this bar and the test still asks
    // about it.
    QPointer<MessageBar> first = AppFeedback::current(&window);
    ASSERT_NE(first, nullptr);
    AppFeedback::showDone(&window, QStringLiteral("Sent."));
    MessageBar *second = AppFeedback::current(&window);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->message(), QStringLiteral("Sent."));
    // The old bar may be gone already or still waiting for its deferred deletion; either way it
    // must not be visible.
    EXPECT_TRUE(first.isNull() || first->isHidden());
    // Runs the pending deferred deletions now, so the next check can require that the old bar is
    // really deleted and not merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // At the bottom of the window, inside its edges.
    EXPECT_EQ(second->geometry().bottom(), window.height() - 16 - 1);
}

TEST_F(FeedbackTest, DoneMessageGoesAfterItsTimeUndoableAfterItsUndoWindow)
{
    AppFeedback::showDone(&window, QStringLiteral("Saved."));
    ASSERT_TRUE(waitUntil([&] { return AppFeedback::current(&window) == nullptr; }, 10000));

    // One counter serves all three undoable bars below. The click raises it to 1, and neither the
    // bar that times out nor the one that is dismissed may change it.
    int undone = 0;
    // An undo window no slow machine reaches within the wait below.
    MessageBar *shown = AppFeedback::showUndoable(
        &window, QStringLiteral("Task completed."), [&] { ++undone; }, QStringLiteral("Undo"),
        std::chrono::milliseconds(60000));
    QTest::qWait(240); // four done-message display times
    MessageBar *bar = AppFeedback::current(&window);
    ASSERT_NE(bar, nullptr);
    // The same bar is still up after 240 ms although done messages last 60 ms here: an undoable
    // one follows the time passed to it, not the common display time.
    EXPECT_EQ(bar, shown);
    EXPECT_EQ(undone, 0);
    // The click runs the action and takes the bar down before it returns, so both are checked
    // without waiting.
    bar->actionButton()->click();
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(AppFeedback::current(&window), nullptr);

    AppFeedback::showUndoable(
        &window, QStringLiteral("Task completed."), [&] { ++undone; }, QStringLiteral("Undo"),
        std::chrono::milliseconds(100));
    ASSERT_TRUE(waitUntil([&] { return AppFeedback::current(&window) == nullptr; }, 10000))
        << "gone when the undo window ends";
    EXPECT_EQ(undone, 1);

    AppFeedback::showUndoable(
        &window, QStringLiteral("Task completed."), [&] { ++undone; }, QStringLiteral("Undo"),
        std::chrono::milliseconds(2000))
        ->dismiss();
    EXPECT_EQ(AppFeedback::current(&window), nullptr);
    EXPECT_EQ(undone, 1) << "dismissing runs no undo";
}

// A message bar is drawn on the inverse surface, dark in the light theme and light in the dark
// one: its texts and the keyboard focus ring around its action read there.
TEST_F(FeedbackTest, TheActionAndItsFocusRingReadOnTheBarInBothThemes)
{
    FocusRing::install();
    // Qt reports a focus widget only while one of its windows is active, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Installed before the bar is made, so that each round shows a bar in the theme under
        // test.
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        MessageBar *bar = AppFeedback::showUndoable(
            &window, QStringLiteral("Task completed."), [] {}, QStringLiteral("Undo"),
            std::chrono::milliseconds(60000));
        // Focus is moved with a real Tab key, because the ring marks keyboard focus.
        QTest::keyClick(&window, Qt::Key_Tab);
        test::drainEvents();
        ASSERT_EQ(QApplication::focusWidget(), bar->actionButton());
        ASSERT_NE(FocusRing::shownIn(&window), nullptr);
        // The whole window is examined, so the ring drawn around the action is covered along with
        // the bar's own texts.
        EXPECT_TRUE(test::laidOutWell(window));
        bar->dismiss();
    }
}

// Being replaced counts as letting the action stand, just as a timeout does: the undo runs only
// from its button.
TEST_F(FeedbackTest, ReplacedUndoableNeverRunsItsAction)
{
    int undone = 0;
    AppFeedback::showUndoable(
        &window, QStringLiteral("Task completed."), [&] { ++undone; }, QStringLiteral("Undo"),
        std::chrono::milliseconds(6000));
    AppFeedback::showDone(&window, QStringLiteral("Saved."));
    test::drainEvents();
    EXPECT_EQ(undone, 0);
}

// The page is passed as the place to show the message, yet the bar must belong to the window. As a
// child of the page it would be deleted with it, and a message such as "Deleted." often comes just
// before its page goes away.
TEST_F(FeedbackTest, MessageOutlivesThePageThatRaisedIt)
{
    auto *page = new QWidget(&window);
    page->show();
    AppFeedback::showDone(page, QStringLiteral("Deleted."));
    delete page;
    ASSERT_NE(AppFeedback::current(&window), nullptr);
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Deleted."));
}

TEST_F(FeedbackTest, FailureShowsTheServersMessageOrTheTextOfItsKind)
{
    AppFeedback::showFailure(&window, std::make_exception_ptr(ValidationFailure(
                                          ServerMessage{QStringLiteral("Email is required.")})));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Email is required."));

    // The exception's own text is a technical detail, so the general text is shown in its place.
    AppFeedback::showFailure(&window, std::make_exception_ptr(std::runtime_error("bad json at 3")));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Something went wrong."));

    // Messages take their text from the strings installed when they are raised, so the failures
    // below come out in Russian.
    DesignStrings::install(DesignStrings::of(*lookupAppLocalizations("ru")));
    AppFeedback::showFailure(&window, std::make_exception_ptr(std::invalid_argument("format")));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Что-то пошло не так."));
    AppFeedback::showFailure(&window, std::make_exception_ptr(NetworkFailure()));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Нет связи с сервером."));
    // Puts default strings back, since the installed ones are shared by the whole process.
    DesignStrings::install({});
}

TEST(ErrorMessage, OnlyServerFailuresShowTheirOwnText)
{
    DesignStrings strings;
    EXPECT_EQ(errorMessageOf(std::make_exception_ptr(NetworkFailure()), strings),
              NetworkFailure::defaultMessage());
    EXPECT_EQ(errorMessageOf(
                  std::make_exception_ptr(PermissionFailure(ServerMessage{QStringLiteral("No.")})),
                  strings),
              QStringLiteral("No."));
    EXPECT_EQ(errorMessageOf(std::make_exception_ptr(42), strings), strings.somethingWentWrong);
    // Rethrowing a null exception_ptr is undefined behaviour, so the null case has to be settled
    // before the failure is inspected.
    EXPECT_EQ(errorMessageOf(nullptr, strings), strings.somethingWentWrong);
}

struct ErrorMessageCase
{
    const char *name;
    std::exception_ptr failure;
    QString shown;
};

// Only the server's own words are shown as they came; every text of the client's is the
// interface language's, whatever the raiser described in English for the log.
TEST(ErrorMessage, TheServersMessageElseTheTextOfTheKindInTheInterfaceLanguage)
{
    // Built from the catalogue and passed in directly, so nothing installed for the process
    // changes.
    const DesignStrings russian = DesignStrings::of(*lookupAppLocalizations("ru"));
    // The type of the argument decides: text wrapped in ServerMessage is the server's and is
    // shown, while a plain string given to NotFoundFailure or ServerFailure is the client's own
    // note and is replaced. A ServerMessage holding only white space, such as " \n", counts as
    // none and falls back to the text of its kind.
    const ErrorMessageCase cases[] = {
        {"no connection", std::make_exception_ptr(NetworkFailure()), "Нет связи с сервером."},
        {"unconfirmed write", std::make_exception_ptr(UnconfirmedWriteFailure()),
         "Связь прервалась до ответа сервера. Возможно, изменения сохранены: проверьте, прежде "
         "чем повторять."},
        {"refused sign-in", std::make_exception_ptr(SignInRefusedFailure()),
         "Неверная электронная почта или пароль."},
        {"refused registration", std::make_exception_ptr(RegistrationRefusedFailure()),
         "Не удалось зарегистрироваться."},
        {"expired session", std::make_exception_ptr(AuthFailure()), "Срок действия сеанса истёк."},
        {"a 403 of an expired session", std::make_exception_ptr(SessionExpiredFailure()),
         "Срок действия сеанса истёк."},
        {"no access", std::make_exception_ptr(PermissionFailure()),
         "У вас нет доступа к этому разделу."},
        {"not found by a lookup",
         std::make_exception_ptr(NotFoundFailure(QStringLiteral("Stock item X not found"))),
         "Не найдено."},
        {"refused input", std::make_exception_ptr(ValidationFailure()), "Не удалось сохранить."},
        {"changed meanwhile", std::make_exception_ptr(ConflictFailure()),
         "Пока вы редактировали запись, её изменили."},
        {"reply of the wrong shape",
         std::make_exception_ptr(ServerFailure(QStringLiteral("Unexpected response shape."))),
         "Что-то пошло не так."},
        {"not a server failure",
         std::make_exception_ptr(std::runtime_error("The server's reply is not a JSON object.")),
         "Что-то пошло не так."},
        {"anything thrown", std::make_exception_ptr(42), "Что-то пошло не так."},
        {"no failure at all", nullptr, "Что-то пошло не так."},
        {"the server's message",
         std::make_exception_ptr(PermissionFailure(ServerMessage{QStringLiteral("Not permitted")})),
         "Not permitted"},
        {"a blank server message",
         std::make_exception_ptr(ConflictFailure(ServerMessage{QStringLiteral(" \n")})),
         "Пока вы редактировали запись, её изменили."},
    };
    for (const ErrorMessageCase &c : cases)
        EXPECT_EQ(errorMessageOf(c.failure, russian), c.shown) << c.name;
}

struct ReplyTextCase
{
    const char *name;
    int status;
    // An empty object stands for a reply with no body at all, not for the JSON text "{}".
    QJsonObject body;
    // The text shown in each interface language, by the catalogue's key: the kind's own text,
    // else none and the server's words in `said`.
    QString (AppLocalizations::*kindText)() const;
    // Compared only when kindText is null.
    QString said;
};

// QJsonDocument holds only an array or an object, so the two are told apart here. Any other value
// becomes an empty object, "{}".
QByteArray jsonText(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// A server error's description of itself (an exception, its type, a traceback) is for the log:
// the user reads the interface language's text for a failed server, in every language. The
// server's words for the user, and a refusal's, are shown as they came.
TEST(ErrorMessage, AServerErrorIsToldInTheInterfaceLanguageNeverByItsException)
{
    const QString traceback = QStringLiteral(
        "Traceback (most recent call last):\n  File \"apps/frappe/frappe/app.py\", line 110, "
        "in application\n    response = frappe.api.handle(request)\nKeyError: 'bank_bik'\n");
    const QString deadlock = QStringLiteral(
        "pymysql.err.OperationalError: (1213, 'Deadlock found when trying to get lock; try "
        "restarting transaction')");
    // JSON inside JSON: the message object is turned into text, that text becomes the single
    // element of an array, and the array is turned into text again. The reader has to decode twice
    // to reach the words.
    const QString userMessage = QString::fromUtf8(jsonText(QJsonArray{QString::fromUtf8(
        jsonText(QJsonObject{{"message", "Заказ уже закрыт"}, {"indicator", "red"}}))}));
    // A server error gets the errorServer text only if its body describes an exception: the 500
    // without a body gets the text of an unknown failure. Messages that cannot be decoded count as
    // absent, so the exception beside them decides. For the 417 the exception is itself the
    // reason, shown without its class name: "frappe.exceptions.ValidationError: Qty must be
    // positive" becomes "Qty must be positive".
    const ReplyTextCase cases[] = {
        {"an exception and its type",
         500,
         {{"exception", "KeyError: 'bank_bik'"}, {"exc_type", "KeyError"}},
         &AppLocalizations::errorServer,
         {}},
        {"a database error with its traceback",
         500,
         {{"exception", deadlock},
          {"exc_type", "OperationalError"},
          {"exc", QString::fromUtf8(jsonText(QJsonArray{traceback}))}},
         &AppLocalizations::errorServer,
         {}},
        {"an exception's type alone",
         500,
         {{"exc_type", "AttributeError"}},
         &AppLocalizations::errorServer,
         {}},
        {"a whole traceback as the exception",
         503,
         {{"exception", traceback}},
         &AppLocalizations::errorServer,
         {}},
        {"undecodable messages beside an exception",
         500,
         {{"_server_messages", "[not json"}, {"exception", deadlock}},
         &AppLocalizations::errorServer,
         {}},
        {"the server's words for the user",
         500,
         {{"_server_messages", userMessage}, {"exception", deadlock}},
         nullptr,
         QStringLiteral("Заказ уже закрыт")},
        {"a refusal's exception",
         417,
         {{"exception", "frappe.exceptions.ValidationError: Qty must be positive"}},
         nullptr,
         QStringLiteral("Qty must be positive")},
        {"no body at all", 500, {}, &AppLocalizations::designSomethingWentWrong, {}},
    };
    for (const char *language : {"ru", "kk", "en"}) {
        const std::shared_ptr<const AppLocalizations> l10n = lookupAppLocalizations(language);
        const DesignStrings strings = DesignStrings::of(*l10n);
        for (const ReplyTextCase &c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.name);
            const QByteArray body = c.body.isEmpty() ? QByteArray() : jsonText(c.body);
            // Started before the reply is converted and made anew for each row, so it holds what
            // this row logged and nothing from the rows before.
            test::DebugLog log;
            const std::exception_ptr failure = FrappeException::fromHttpError(
                HttpError(HttpErrorKind::BadResponse, {}, HttpResponse{c.status, {}, body}));
            const QString shown = errorMessageOf(failure, strings);
            EXPECT_EQ(shown, c.kindText ? (l10n.get()->*c.kindText)() : c.said);
            const QString exception = c.body.value("exception").toString();
            // The row with only exc_type has no exception text. Every string contains the empty
            // string, so the check below would fail for it without this condition.
            if (c.kindText && !exception.isEmpty()) {
                EXPECT_FALSE(shown.contains(exception));
                // Whoever runs the server finds the description in the log.
                EXPECT_TRUE(log.lines().join('\n').contains(exception));
            }
        }
    }
}

// A gateway's 502, 503 or 504 keeps a queued command waiting; when its body is the framework's
// own description of an error inside the server, the user still reads that the server failed,
// never the exception, and not the text of an unknown failure.
TEST(ErrorMessage, AGatewaysReplyTellingOfAnInternalErrorIsToldAsTheServerFailing)
{
    test::FakeSite site;
    // Both replies carry a gateway status; only this one has a body in which the server describes
    // its own exception.
    site.on("GET", "/api/method/app.api.call",
            test::FakeReply::json(
                QJsonObject{{"exception", "KeyError: 'bank_bik'"}, {"exc_type", "KeyError"}}, 503));
    site.on("GET", "/api/method/app.api.plain",
            test::FakeReply::raw(502, "<html>Bad gateway</html>", "text/html"));
    HttpClientOptions options;
    options.baseUrl = site.url();
    const FrappeClient client(HttpClient::create(options));
    const auto failureOf = [&](const char *path) {
        test::DebugLog log;
        try {
            test::awaitTask(client.callMethod(QString::fromLatin1(path)));
        } catch (...) {
            // Keeps the exception alive after the catch block, so the same failure can be turned
            // into text and then rethrown to check its type.
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    const std::shared_ptr<const AppLocalizations> l10n = lookupAppLocalizations("ru");
    const DesignStrings strings = DesignStrings::of(*l10n);

    const std::exception_ptr internal = failureOf("app.api.call");
    EXPECT_EQ(errorMessageOf(internal, strings), l10n->errorServer());
    // The text and the type are settled separately: the user reads that the server failed, while
    // the failure stays a GatewayFailure, which is what keeps a queued command waiting.
    EXPECT_THROW(std::rethrow_exception(internal), GatewayFailure) << "the command keeps waiting";
    const std::exception_ptr plain = failureOf("app.api.plain");
    // An HTML page says nothing about an error inside the server, so the text stays the general
    // one although the type is the same.
    EXPECT_EQ(errorMessageOf(plain, strings), l10n->designSomethingWentWrong());
    EXPECT_THROW(std::rethrow_exception(plain), GatewayFailure);
}

} // namespace
} // namespace tavrik
