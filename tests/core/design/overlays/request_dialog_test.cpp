#include "core/design/overlays/request_dialog.h"

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/design/controls/busy_button.h"
#include "core/design/overlays/write_run.h"

#include "core/design/design_fixture.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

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
        setSubmitting(true);
        send(QPointer(this), m_client);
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

// A dialog's confirmation pressed over and over, each press within the double-click interval of
// the one before, against a fast site: one request. Refused, the dialog takes none
// of the later presses; answered and closed at once, the page under it takes none either.
TEST_F(RequestDialogTest, PressesWithinTheIntervalOfTheOneBeforeSendOnce)
{
    // Long enough that each gap below lies within it with room on a busy machine, short enough
    // that together they outlast it.
    const int platformInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(500);
    const auto restore = qScopeGuard([platformInterval] {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(platformInterval);
    });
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
        HttpClientOptions options;
        options.baseUrl = site.url();
        const FrappeClient client(HttpClient::create(options));
        // The page's own write control fills the window, under wherever the dialog shows.
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *remove = new BusyButton(QStringLiteral("Delete warehouse"));
        remove->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(remove);
        auto *run = new WriteRun(&window);
        run->bind(remove);
        QObject::connect(remove, &QPushButton::clicked, run, [&client, run] {
            run->start([&client]() -> QCoro::Task<> {
                auto removing =
                    client.callMethod(QStringLiteral("app.delete"), MethodParams{}, true);
                co_await std::move(removing);
            });
        });
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QPointer<SaveDialog> dialog = new SaveDialog(remove, client);
        dialog->open();
        test::drainEvents();
        QWidget *confirm = dialog->confirmButton();
        const QPoint at = confirm->mapTo(&window, confirm->rect().center());

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        for (const int gap : {150, 250, 350}) {
            QTest::qWait(gap);
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        }
        // Counted once the dialog takes a press again, or has gone, and every request has ended.
        ASSERT_TRUE(test::waitUntil(
            [&] { return !dialog || (!dialog->isSubmitting() && confirm->isEnabled()); }, 5000));
        ASSERT_TRUE(test::waitUntil([&] { return !run->isBusy(); }, 5000));
        ASSERT_TRUE(test::waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo("/api/method/app.save").size(), 1);
        EXPECT_TRUE(site.requestsTo("/api/method/app.delete").isEmpty());
        delete dialog;
    }
}

} // namespace
} // namespace tavrik
