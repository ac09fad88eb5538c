#include "core/design/overlays/request_dialog.h"

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/overlays/write_run.h"

#include "core/design/design_fixture.h"
#include "support/double_click_interval.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace tavrik {
namespace {

// A dialog that sends one request on confirmation, keeping the submitting state itself: refused,
// it stays open with the failure; answered, it closes.
class SaveDialog : public RequestDialog
{
public:
    SaveDialog(QWidget *parent, const FrappeClient &client)
        : RequestDialog(parent, 400)
        , m_client(client)
    {
        column()->addWidget(titleRow(std::nullopt, QStringLiteral("New warehouse"), std::nullopt));
        column()->addWidget(makeErrorBox(std::nullopt));
        column()->addWidget(actionRow(QStringLiteral("Cancel"), QStringLiteral("Create")));
    }

protected:
    void submit() override
    {
        startWrite([self = QPointer(this), client = m_client] { return send(self, client); });
    }

private:
    static QCoro::Task<> send(QPointer<SaveDialog> self, FrappeClient client)
    {
        std::exception_ptr failure;
        try {
            auto saving = client.callMethod(QStringLiteral("app.save"), MethodParams{}, true);
            co_await std::move(saving);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure)
            self->showFailure(failure);
        else
            self->closeAfterSuccess(std::nullopt);
    }

    FrappeClient m_client;
};

class RequestDialogTest : public test::ThemedTest
{
};

// The page under a dialog: its own write control fills the window, under wherever the dialog
// shows, and has the focus when the dialog opens.
struct PageUnderDialog
{
    static FrappeClient clientOf(const QString &site)
    {
        HttpClientOptions options;
        options.baseUrl = site;
        return FrappeClient(HttpClient::create(options));
    }

    explicit PageUnderDialog(const QString &site)
        : client(clientOf(site))
    {
        auto *column = new QVBoxLayout(&window);
        remove = new BusyButton(QStringLiteral("Delete warehouse"));
        remove->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        remove->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(remove);
        run = new WriteRun(&window);
        run->bind(remove);
        QObject::connect(remove, &QPushButton::clicked, run, [this] {
            run->start([this]() -> QCoro::Task<> {
                auto removing =
                    client.callMethod(QStringLiteral("app.delete"), MethodParams{}, true);
                co_await std::move(removing);
            });
        });
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        remove->setFocus(Qt::TabFocusReason);
    }

    FrappeClient client;
    QWidget window;
    BusyButton *remove = nullptr;
    WriteRun *run = nullptr;
};

// A dialog's confirmation pressed over and over, each press within the double-click interval of
// the one before, against a fast site: one request. Refused, the dialog takes none
// of the later presses; answered and closed at once, the page under it takes none either.
TEST_F(RequestDialogTest, PressesWithinTheIntervalOfTheOneBeforeSendOnce)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(500);
    struct Case
    {
        const char *name;
        test::FakeReply reply;
    };
    const QList<Case> cases{
        {"refused: the dialog stays open",
         test::FakeReply::failure(417, "ValidationError", {"Name taken"})},
        {"answered: the dialog closes over the page", test::FakeReply::message(QJsonValue::Null)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeSite site;
        site.on("POST", "/api/method/app.save", c.reply);
        site.on("POST", "/api/method/app.delete", test::FakeReply::message(QJsonValue::Null));
        PageUnderDialog page(site.url());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.window));
        QPointer<SaveDialog> dialog = new SaveDialog(page.remove, page.client);
        dialog->open();
        test::drainEvents();
        QWidget *confirm = dialog->confirmButton();
        const QPoint at = confirm->mapTo(&page.window, confirm->rect().center());

        QTest::mouseClick(page.window.windowHandle(), Qt::LeftButton, {}, at);
        for (const int gap : {150, 250, 350}) {
            // However long the site takes to answer, the next press comes `gap` after this one.
            ASSERT_TRUE(test::waitUntilSettled(site));
            test::drainEvents();
            clock.advance(std::chrono::milliseconds(gap));
            QTest::mouseClick(page.window.windowHandle(), Qt::LeftButton, {}, at);
        }
        ASSERT_TRUE(test::waitUntilSettled(site));
        test::drainEvents();
        EXPECT_EQ(site.requestsTo("/api/method/app.save").size(), 1);
        EXPECT_TRUE(site.requestsTo("/api/method/app.delete").isEmpty());
        clock.passDoubleClickInterval();
        delete dialog;
    }
}

// Enter pressed again and again after a dialog closed by Enter, on its confirming button or on
// its Cancel (where its focus opens), each press within the double-click interval of the one
// before: the page's write control, which has the focus back, is pressed by none of them; the
// first Enter once the interval has passed presses it.
TEST_F(RequestDialogTest, EnterPressedAgainAfterTheDialogClosedByEnterPressesNothingOnThePage)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    struct Case
    {
        const char *name;
        bool confirm; // Tab to the confirming button first, else Enter on Cancel
        int saves;
    };
    const QList<Case> cases{{"Enter on Create", true, 1}, {"Enter on Cancel", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog opens long after the case before pressed: no press of that opens it.
        clock.passDoubleClickInterval();
        test::FakeSite site;
        site.on("POST", "/api/method/app.save", test::FakeReply::message(QJsonValue::Null));
        site.on("POST", "/api/method/app.delete", test::FakeReply::message(QJsonValue::Null));
        PageUnderDialog page(site.url());
        DesktopInput::install(); // as the application does: Enter presses a focused button
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page.window));
        QPointer<SaveDialog> dialog = new SaveDialog(page.remove, page.client);
        dialog->open();
        ASSERT_EQ(QApplication::focusWidget(), dialog->cancelButton());
        if (c.confirm)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return dialog->isClosed(); }));
        EXPECT_EQ(QApplication::focusWidget(), page.remove) << "the focus is back on the page";
        for (const int gap : {150, 250, 350}) {
            clock.advance(std::chrono::milliseconds(gap));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(test::waitUntilSettled(site));
        }
        EXPECT_EQ(site.requestsTo("/api/method/app.save").size(), c.saves);
        EXPECT_TRUE(site.requestsTo("/api/method/app.delete").isEmpty());

        clock.passDoubleClickInterval();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return !page.run->isBusy(); }));
        ASSERT_TRUE(test::waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo("/api/method/app.delete").size(), 1) << "a press of its own";
        delete dialog;
    }
}

} // namespace
} // namespace tavrik
