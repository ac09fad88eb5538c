#include "core/api/frappe_exception.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_message.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class ConfirmTest : public test::ThemedTest
{
protected:
    struct Answer
    {
        std::optional<bool> value;
    };

    static QCoro::Task<> ask(QWidget *parent, std::shared_ptr<Answer> answer)
    {
        answer->value = co_await showConfirmDialog(parent, QStringLiteral("Sign out?"),
                                                   QStringLiteral("You will need to sign in."),
                                                   QStringLiteral("Sign out"));
    }

    // Opens the dialog over the window and returns it with the answer still to come.
    ConfirmPanel *open(std::shared_ptr<Answer> answer)
    {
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

    QWidget window;
};

TEST_F(ConfirmTest, ConfirmButtonAloneAnswersTrue)
{
    auto answer = std::make_shared<Answer>();
    ConfirmPanel *panel = open(answer);
    EXPECT_EQ(panel->cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(panel->confirmButton()->text(), QStringLiteral("Sign out"));
    EXPECT_EQ(panel->confirmButton()->property("variant").toString(), QStringLiteral("danger"));
    panel->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
    EXPECT_TRUE(*answer->value);
}

TEST_F(ConfirmTest, CancelEscapeOutsideClickAndClosedWindowAnswerFalse)
{
    const std::vector<std::function<void(ConfirmPanel *)>> dismissals{
        [](ConfirmPanel *p) { p->cancelButton()->click(); },
        [](ConfirmPanel *p) { QTest::keyClick(p, Qt::Key_Escape); },
        [](ConfirmPanel *p) { QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(3, 3)); },
        [](ConfirmPanel *p) { delete p; },
    };
    for (std::size_t i = 0; i < dismissals.size(); ++i) {
        auto answer = std::make_shared<Answer>();
        dismissals[i](open(answer));
        ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); })) << i;
        EXPECT_FALSE(*answer->value) << i;
        test::drainEvents();
    }
}

TEST_F(ConfirmTest, ClickInsideThePanelDoesNotDismiss)
{
    auto answer = std::make_shared<Answer>();
    ConfirmPanel *panel = open(answer);
    const QPoint inside = panel->panel()->geometry().topLeft() + QPoint(10, 10);
    QTest::mouseClick(panel, Qt::LeftButton, {}, inside);
    test::drainEvents();
    EXPECT_FALSE(answer->value.has_value());
    panel->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
}

class FeedbackTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        AppFeedback::setDisplayTime(60ms);
        window.resize(800, 600);
        window.show();
    }
    void TearDown() override
    {
        AppFeedback::setDisplayTime(4000ms);
        test::ThemedTest::TearDown();
    }
    QWidget window;
};

TEST_F(FeedbackTest, NewMessageReplacesTheOneOnScreen)
{
    AppFeedback::showDone(&window, QStringLiteral("Saved."));
    QPointer<MessageBar> first = AppFeedback::current(&window);
    ASSERT_NE(first, nullptr);
    AppFeedback::showDone(&window, QStringLiteral("Sent."));
    MessageBar *second = AppFeedback::current(&window);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->message(), QStringLiteral("Sent."));
    EXPECT_TRUE(first.isNull() || first->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // At the bottom of the window, inside its edges.
    EXPECT_EQ(second->geometry().bottom(), window.height() - 16 - 1);
}

TEST_F(FeedbackTest, DoneMessageGoesAfterItsTimeUndoableAfterItsUndoWindow)
{
    AppFeedback::showDone(&window, QStringLiteral("Saved."));
    ASSERT_TRUE(waitUntil([&] { return AppFeedback::current(&window) == nullptr; }, 10000));

    int undone = 0;
    // An undo window no slow machine reaches within the wait below.
    MessageBar *shown = AppFeedback::showUndoable(
        &window, QStringLiteral("Task completed."), [&] { ++undone; }, QStringLiteral("Undo"),
        std::chrono::milliseconds(60000));
    QTest::qWait(240); // four done-message display times
    MessageBar *bar = AppFeedback::current(&window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, shown);
    EXPECT_EQ(undone, 0);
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

    AppFeedback::showFailure(&window, std::make_exception_ptr(std::runtime_error("bad json at 3")));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Something went wrong."));

    DesignStrings::install(DesignStrings::of(*lookupAppLocalizations("ru")));
    AppFeedback::showFailure(&window, std::make_exception_ptr(std::invalid_argument("format")));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Что-то пошло не так."));
    AppFeedback::showFailure(&window, std::make_exception_ptr(NetworkFailure()));
    EXPECT_EQ(AppFeedback::current(&window)->message(), QStringLiteral("Нет связи с сервером."));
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
    const DesignStrings russian = DesignStrings::of(*lookupAppLocalizations("ru"));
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

} // namespace
} // namespace tavrik
