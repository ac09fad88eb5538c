// The approvals screen against the fake site: the pending actions listed 20 at a time, approved
// or rejected from the buttons inside their rows, with the dashboard's figures read again after
// each decision.
#include "features/approvals/presentation/approvals_screen.h"

#include "core/api/http_client.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/approvals/application/approvals_controller.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/approvals/presentation/approval_row_painter.h"
#include "features/approvals/presentation/reject_reason_dialog.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "core/design/theme/theme_host.h"
#include "support/current_row_mark.h"
#include "support/double_click_interval.h"
#include "support/fake_site.h"
#include "support/find_shown.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::approvals_screen_test {

// The space is written plainly here although the first list test expects "%20" in the raw path, so
// the fake site matches a route against the decoded path.
const QString listRoute = QStringLiteral("/api/resource/Pending Action");
const QString decideRoute = QStringLiteral("/api/method/run_doc_method");
const QString summaryRoute =
    QStringLiteral("/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary");
// The screen's clock and the painters' clocks return this fixed moment, so an expiry given as an
// offset from it falls on the same side in every run.
const QDateTime now(QDate(2026, 5, 5), QTime(12, 0));

// Builds one action as the list route returns it. The number goes into both the name and the
// skill, so names() tells which rows are left. display_data is JSON held as text inside the row,
// not a nested object, and tests replace that text whole to try other previews.
QJsonObject actionRow(int i, const QString &status = QStringLiteral("Pending"),
                      std::optional<QDateTime> expires = std::nullopt)
{
    QJsonObject row{{"name", QStringLiteral("PA-%1").arg(i)},
                    {"status", status},
                    {"agent_skill", QStringLiteral("Create sales order %1").arg(i)},
                    {"entity_type", "Customer"},
                    {"entity_name", "Acme"},
                    {"display_data", R"({"title":"New order","fields":[{"label":"Customer",
                        "value":"Acme Furniture"},{"label":"Total","value":"150 000 ₸"}]})"}};
    // Without an expiry the key is absent rather than null. The text goes down to seconds only, so
    // offsets finer than a second would be lost.
    if (expires)
        row.insert("expires_at", expires->toString("yyyy-MM-dd HH:mm:ss"));
    return row;
}

FrappeClient clientOf(const FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return FrappeClient(HttpClient::create(options));
}

// Runs the real screen against the fake site, with the preferences, languages, client and clock
// overridden in the container. SetUp registers replies that suit most tests; a test that needs
// another reply registers it again for the same route, before show() if the first page is to be
// affected, or after it if only a later request is.
class ApprovalsScreenTest : public ThemedTest
{
protected:
    ReducedMotion still{true};
    FakeSite site;
    std::unique_ptr<Container> container;
    std::unique_ptr<ApprovalsScreen> screen;
    Subscription dashboardWatch;

    void SetUp() override
    {
        ThemedTest::SetUp();
        site.on("GET", listRoute,
                FakeReply::data(QJsonArray{actionRow(1), actionRow(2), actionRow(3)}));
        // An empty message is enough for a decision to count as accepted: the approval test sees
        // its row go away on this reply.
        site.on("POST", decideRoute, FakeReply::message(QJsonObject{}));
        site.on("GET", summaryRoute,
                FakeReply::message(QJsonObject{{"metrics", QJsonObject{{"pending_actions", 3}}}}));
    }
    // The screen was built from the container and the subscription was made on it, so both are let
    // go before the container, and the base fixture is torn down last.
    void TearDown() override
    {
        screen.reset();
        dashboardWatch = {};
        container.reset();
        ThemedTest::TearDown();
    }

    // Builds the container, the dashboard subscription and the screen, then waits for the first
    // page. A test that shows more than once resets the screen first, so that the old one is gone
    // before its container is replaced.
    void show(QSize size = {720, 900})
    {
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
            frappeClientProvider.overrideWithValue(clientOf(site)),
            clockProvider.overrideWithValue(Clock([] { return now; }))});
        // The dashboard's figures are on screen somewhere: an invalidation reads them again.
        dashboardWatch = container->listen(dashboardControllerProvider, [](const auto &) {});
        screen = std::make_unique<ApprovalsScreen>(*container);
        screen->resize(size);
        screen->show();
        settle();
    }
    // Waits for the list controller to stop loading, which a failed read does as well, so the
    // failure tests can use it too. The events drained afterwards let the widgets take up the new
    // state before a test looks at them. The result of the wait is not checked here; a load that
    // never ends shows in the test's own expectations.
    void settle()
    {
        waitUntil([this] { return !container->read(approvalsControllerProvider).isLoading(); });
        drainEvents(5);
    }
    PagedRowsView *rows() const { return screen->list()->rowsView(); }
    QList<RowPart> partsOf(int row) const
    {
        return boxOf(row).isNull() ? QList<RowPart>() : rowPartsOf(row);
    }
    // Works out the buttons with a painter of its own, from the row's item and its box in the
    // view. The rectangles match those on screen only while painterContext() agrees with what the
    // screen uses: language, clock and busy rows. An expired or decided action gives an empty
    // list.
    QList<RowPart> rowPartsOf(int row) const
    {
        const ApprovalRowPainter painter(painterContext());
        return painter.parts(screen->list()->items().at(row), boxOf(row));
    }
    // The box is in viewport coordinates, as visualRect() returns them, so a point in it can be
    // sent to the viewport as a mouse position. The row is a position, not an action: once PA-1 is
    // gone, row 0 is PA-2.
    QRect boxOf(int row) const
    {
        return rows()->boxOf(rows()->visualRect(rows()->model()->index(row, 0)));
    }
    ApprovalRowPainter::Context painterContext() const
    {
        ApprovalRowPainter::Context context;
        context.l10n = lookupAppLocalizations("en");
        context.formats = lookupDisplayFormats("en");
        context.clock = [] { return now; };
        // Asks the screen at the moment of the call, so the enabled state in the parts follows a
        // decision from its start to its end.
        context.isBusy = [this](const QString &name) { return screen->isBusy(name); };
        return context;
    }
    // Clicks the middle of the button through the viewport, so the view's own hit testing is
    // exercised as well. The row must have buttons, since the part is taken by index from a list
    // that is empty for expired and decided actions. A disabled button is still clicked, which the
    // stalled decision test relies on.
    void press(int row, ApprovalRowPainter::Part part)
    {
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {},
                          rowPartsOf(row).at(part).rect.center());
    }
    QStringList names() const
    {
        QStringList shown;
        for (const PendingAction &action : screen->list()->items())
            shown.append(action.name);
        return shown;
    }
    // Empty when no bar is shown as well as when a bar has no text, so a test can poll it before
    // any bar exists.
    QString messageBarText() const
    {
        const MessageBar *bar = findShown<MessageBar>();
        return bar ? bar->message() : QString();
    }
};

TEST_F(ApprovalsScreenTest, ListsThePendingActionsAPageAtATime)
{
    QJsonArray page;
    for (int i = 0; i < 20; ++i)
        page.append(actionRow(i));
    // The reply depends on the offset asked for: "0" gets the full page PA-0 to PA-19, and any
    // other offset gets the single action PA-20. Asking for the first page twice would therefore
    // bring 40 rows, not 21.
    site.on("GET", listRoute, [page](const RecordedRequest &request) {
        return FakeReply::data(
            request.queryValue("limit_start") == "0" ? page : QJsonArray{actionRow(20)});
    });
    show();
    ASSERT_EQ(screen->list()->items().size(), 20);
    const RecordedRequest first = site.requestsTo(listRoute).first();
    EXPECT_EQ(first.rawPath, "/api/resource/Pending%20Action");
    // The field list is compared as one text, so a field added to the query, or moved within it,
    // must be changed here too.
    EXPECT_EQ(first.queryValue("fields"),
              R"(["name","status","agent_skill","entity_type","entity_name","action_class",)"
              R"("expires_at","resolved_by","resolved_at","display_data"])");
    EXPECT_EQ(first.queryValue("filters"), R"([["status","=","Pending"]])");
    EXPECT_EQ(first.queryValue("order_by"), "creation asc");
    EXPECT_EQ(first.queryValue("limit_start"), "0");
    EXPECT_EQ(first.queryValue("limit_page_length"), "20");

    // Reaching the bottom is what asks for more. The next offset is 20, the number of rows already
    // held, and its one action brings the list to 21.
    rows()->scrollToBottom();
    ASSERT_TRUE(waitUntil([this] { return screen->list()->items().size() == 21; }));
    EXPECT_EQ(site.requestsTo(listRoute).last().queryValue("limit_start"), "20");
}

// A number the server sends in a preview is shown in the language's number pattern, grouped; a
// text of digits stays as sent; a number beyond the range of figures is "—".
TEST_F(ApprovalsScreenTest, PreviewNumbersAreGroupedAndADashBeyondTheRange)
{
    QJsonObject row = actionRow(1);
    // The same digits are sent once as a number and once as a text: amount becomes "11,545,000"
    // while code stays "11545000". This keeps the grouping tied to the JSON type and not to how
    // the value looks.
    row["display_data"] = R"({"summary":"Update deal","changes":{"amount":11545000,
        "share":12.5,"code":"11545000","huge":1e20}})";
    site.on("GET", listRoute, FakeReply::data(QJsonArray{row}));
    show();
    ASSERT_EQ(screen->list()->items().size(), 1);
    // The parts are separated by a comma and a space, so splitting on that pair leaves
    // "11,545,000" whole: its own commas have no space after them. Comparing whole parts also
    // catches a stray character after a number, which a search in the full text would let through.
    const QStringList parts = rows()
                                  ->model()
                                  ->index(0, 0)
                                  .data(Qt::AccessibleTextRole)
                                  .toString()
                                  .split(QStringLiteral(", "));
    for (const char *shown :
         {"amount: 11,545,000", "share: 12.5", "code: 11545000", "huge: \u2014"})
        EXPECT_TRUE(parts.contains(QString::fromUtf8(shown)))
            << shown << " in " << parts.join('|').toStdString();
}

// An action the server sent without a skill opens with what it is about, beside its status,
// not with an empty line; its name read aloud starts with no empty part.
TEST_F(ApprovalsScreenTest, AnActionWithoutASkillOpensWithItsRecordAndIsNamedAsShown)
{
    QJsonObject about = actionRow(1);
    about.remove("agent_skill");
    about.remove("entity_type");
    about["entity_name"] = "SO-0042";
    about["display_data"] = R"({"title":"New order","fields":[{"label":"Total",
        "value":"150 000 ₸"}]})";
    // The second action keeps only its name and status, the least a row can be drawn from. Its
    // spoken text must then be the status alone, with no separators left over from the missing
    // parts.
    QJsonObject bare = actionRow(2);
    for (const char *key : {"agent_skill", "entity_type", "entity_name", "display_data"})
        bare.remove(key);
    site.on("GET", listRoute, FakeReply::data(QJsonArray{about, bare}));
    show();
    ASSERT_EQ(screen->list()->items().size(), 2);
    const auto spoken = [this](int row) {
        return rows()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    };
    EXPECT_EQ(spoken(0), QString::fromUtf8("Pending, SO-0042, New order, Total: 150 000 ₸"));
    EXPECT_EQ(spoken(1), QStringLiteral("Pending"));

    QWidget *viewport = rows()->viewport();
    // The viewport is rendered into a device that records each piece of text with its rectangle,
    // so the test can compare where things were painted and not only what the model says.
    detail::PieceRecordingDevice device(*viewport);
    viewport->render(&device, QPoint(), QRegion(), {});
    std::optional<QRectF> record;
    std::optional<QRectF> status;
    // Both rows paint "Pending", so the first piece found is kept as the first row's status;
    // without that check the second row's would replace it. "SO-0042" belongs to the first row
    // only.
    for (const detail::PaintedPiece &piece : device.pieces()) {
        if (piece.text.trimmed() == "SO-0042")
            record = piece.rect;
        else if (piece.text.trimmed() == "Pending" && !status)
            status = piece.rect;
    }
    ASSERT_TRUE(record && status);
    // Two pieces stand side by side when their heights overlap, which takes both checks: a record
    // from 10 to 30 and a status from 12 to 28 pass, since 10 < 28 and 30 > 12. A record on the
    // line below would start under the status's bottom and fail the first one.
    EXPECT_LT(record->top(), status->bottom()) << "the record stands beside the status";
    EXPECT_GT(record->bottom(), status->top()) << "the record stands beside the status";
}

TEST_F(ApprovalsScreenTest, ApproveActsAtOnceRemovesTheRowAndReadsTheFiguresAgain)
{
    show();
    // The first read of the figures has to be counted before the press; otherwise the second
    // request expected below could not be put down to the decision.
    ASSERT_TRUE(waitUntil([this] { return site.requestsTo(summaryRoute).size() == 1; }));
    press(1, ApprovalRowPainter::approvePart);
    ASSERT_TRUE(waitUntil([this] { return names() == QStringList{"PA-1", "PA-3"}; }));
    const QList<RecordedRequest> decisions = site.requestsTo(decideRoute);
    ASSERT_EQ(decisions.size(), 1);
    // The whole body is compared, so an approval that carried an "args" key, as a rejection with a
    // reason does, would fail here.
    EXPECT_EQ(decisions.first().json(),
              (QJsonObject{{"dt", "Pending Action"}, {"dn", "PA-2"}, {"method", "approve"}}));
    // Told once the figures the decision changed were read again.
    EXPECT_TRUE(waitUntil([&] { return messageBarText() == "Approved"; }));
    EXPECT_TRUE(waitUntil([this] { return site.requestsTo(summaryRoute).size() == 2; }));
    // Requests still on their way are waited for before the list route is counted, so a late
    // reload could not slip past. The one request is the first page read by show().
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(listRoute).size(), 1) << "no reload";
}

TEST_F(ApprovalsScreenTest, RejectSendsTheTrimmedReasonOnlyWhenThereIsOne)
{
    struct Case
    {
        const char *typed;
        bool cancel;
        // The outer optional says whether the request has an "args" key at all, and an undefined
        // value inside it marks the case where no request may be made. An empty reason is thus
        // told apart from a cancelled dialog.
        std::optional<QJsonValue> args; // none: no args; undefined: nothing sent at all
    };
    const Case cases[] = {
        {"  late  ", false, QJsonObject{{"reason", "late"}}},
        {"   ", false, std::nullopt},
        {"changed my mind", true, QJsonValue(QJsonValue::Undefined)},
    };
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Earlier cases' decisions are dropped, so the first request found below belongs to this
        // case.
        site.clearRequests();
        // The name is read before the press because the first row changes from case to case: "
        // late  " rejects PA-1, the blank reason rejects PA-2, and the cancelled dialog leaves
        // PA-3 in place.
        const QString name = screen->list()->items().first().name;
        press(0, ApprovalRowPainter::rejectPart);
        RejectReasonDialog *dialog = nullptr;
        // The assignment inside the condition is meant: the wait ends when a dialog is found, and
        // the pointer is kept for the steps after it.
        ASSERT_TRUE(waitUntil([&] { return (dialog = findShown<RejectReasonDialog>()); }));
        EXPECT_TRUE(dialog->field()->hasFocus());
        QTest::keyClicks(dialog->field(), c.typed);
        QTest::mouseClick(c.cancel ? dialog->cancelButton() : dialog->rejectButton(),
                          Qt::LeftButton);
        // Nothing visible marks a request that was not sent, so the site is left to settle before
        // the decisions are counted as none.
        if (c.args && c.args->isUndefined()) {
            ASSERT_TRUE(waitUntilSettled(site));
            EXPECT_TRUE(site.requestsTo(decideRoute).isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !names().contains(name); }));
        const QJsonObject sent = site.requestsTo(decideRoute).first().json();
        EXPECT_EQ(sent.value("method"), "reject");
        EXPECT_EQ(sent.value("dn"), name);
        EXPECT_EQ(sent.contains("args"), c.args.has_value());
        if (c.args) {
            EXPECT_EQ(sent.value("args"), *c.args);
        }
        EXPECT_TRUE(waitUntil([&] { return messageBarText() == "Rejected"; }));
    }
}

// The reason field opens one line tall in the theme's type, around the theme's padding: its
// hint is not cut, and the dialog has nothing cut or over anything else.
TEST_F(ApprovalsScreenTest, TheReasonDialogOpensWithALineOfText)
{
    show();
    press(0, ApprovalRowPainter::rejectPart);
    RejectReasonDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = findShown<RejectReasonDialog>()); }));
    drainEvents();
    EXPECT_TRUE(laidOutWell(*dialog));
    // The dialog is closed and its events are drained while the screen is still there, ahead of
    // the teardown.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    drainEvents(5);
}

// In a narrow window the hint wraps as the field draws it: the field is as tall as the hint's
// lines, so none is cut (Russian and Kazakh hints are the longest).
TEST(RejectReasonHint, IsShownWholeInANarrowWindow)
{
    // This test has no themed fixture, so it installs the theme itself before any widget measures
    // its font or padding.
    ThemeHost::instance().install(AppTheme::light());
    for (const char *language : {"ru", "kk", "en"}) {
        QWidget window;
        window.resize(700, 600);
        window.show();
        RejectReasonDialog dialog(&window, PendingAction{}, *lookupAppLocalizations(language));
        dialog.open();
        drainEvents();
        QPlainTextEdit *field = dialog.field();
        const int margin = int(field->document()->documentMargin());
        // The room for the hint is the viewport less the document's margin at the left, top and
        // right. The width matters most: measured without the side margins, the hint could wrap
        // into fewer lines than the field draws.
        const QRect room = field->viewport()->rect().adjusted(margin, margin, -margin, 0);
        const QRect hint =
            QFontMetrics(field->font())
                .boundingRect(room, Qt::AlignTop | Qt::TextWordWrap, field->placeholderText());
        EXPECT_LE(hint.bottom(), room.bottom())
            << language << ": " << hint.height() << " high in " << room.height();
        // Typing replaces the hint: a field grown for it is one line again.
        const int withHint = field->height();
        QTest::keyClicks(field, "x");
        // Only a hint that wrapped can have made the field taller, so shrinking is expected only
        // then. The extra pixel keeps a one-line hint, measured slightly taller than the line
        // spacing, from being taken for two lines.
        if (hint.height() > QFontMetrics(field->font()).lineSpacing() + 1) {
            EXPECT_LT(field->height(), withHint) << language;
        }
        dialog.reject();
    }
}

TEST_F(ApprovalsScreenTest, ARefusedApprovalShowsTheServersTextAndKeepsTheRow)
{
    show();
    ASSERT_TRUE(waitUntil([this] { return site.requestsTo(summaryRoute).size() == 1; }));
    // Registered after the screen is shown and before the press, so the approval is the request
    // that meets the refusal. The text is part of the reply, and the message bar must show it word
    // for word.
    site.on("POST", decideRoute,
            FakeReply::failure(417, "frappe.exceptions.ValidationError",
                               {"The order is already closed."}));
    press(0, ApprovalRowPainter::approvePart);
    ASSERT_TRUE(waitUntil([this] { return !messageBarText().isEmpty(); }));
    // Free again once the double-click interval after the press has passed.
    ASSERT_TRUE(waitUntil([this] { return !screen->isBusy("PA-1"); }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(messageBarText(), "The order is already closed.");
    EXPECT_EQ(names(), (QStringList{"PA-1", "PA-2", "PA-3"}));
    EXPECT_TRUE(rowPartsOf(0).at(ApprovalRowPainter::approvePart).enabled);
    // A refused decision changes nothing on the server, so the figures keep the single read made
    // when the screen opened.
    EXPECT_EQ(site.requestsTo(summaryRoute).size(), 1);
}

TEST_F(ApprovalsScreenTest, AListFailureShowsItsViewAndTryAgainReloads)
{
    site.on("GET", listRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show();
    auto *error = qobject_cast<ErrorView *>(screen->list()->currentView());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), "You don't have access to this.");
    EXPECT_EQ(site.requestsTo(listRoute).size(), 1) << "a refusal is not asked again";

    // A dropped connection is the second kind of failure, tried in the same screen: the refresh
    // has to replace the view of the refusal with one whose main button asks again.
    site.on("GET", listRoute, FakeReply::drop());
    screen->list()->refresh();
    settle();
    // The view is looked up again, since the earlier pointer stands for the view of the first
    // failure.
    error = qobject_cast<ErrorView *>(screen->list()->currentView());
    ASSERT_NE(error, nullptr);
    // The good reply is put in place before the click, so the row can only come from the retry.
    site.on("GET", listRoute, FakeReply::data(QJsonArray{actionRow(1)}));
    QTest::mouseClick(error->primaryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return names() == QStringList{"PA-1"}; }));
}

TEST_F(ApprovalsScreenTest, AStalledDecisionKeepsItsRowBusyAndTheOthersUsable)
{
    show();
    site.on("POST", decideRoute, FakeReply::stall());
    press(0, ApprovalRowPainter::approvePart);
    // One stalled request means that the approval has reached the site and waits there, so the
    // checks below look at a decision truly under way.
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    EXPECT_TRUE(screen->isBusy("PA-1"));
    EXPECT_FALSE(rowPartsOf(0).at(ApprovalRowPainter::approvePart).enabled);
    EXPECT_FALSE(rowPartsOf(0).at(ApprovalRowPainter::rejectPart).enabled);
    EXPECT_TRUE(rowPartsOf(1).at(ApprovalRowPainter::approvePart).enabled);
    // The press falls on the disabled button of the busy row. The settling wait after it gives a
    // wrongly sent second decision time to arrive before the count.
    press(0, ApprovalRowPainter::approvePart);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(decideRoute).size(), 1) << "a second press sends nothing";

    // The site still lists PA-1, because its approval has no answer yet, so the refresh brings the
    // row back as new data. Its busy state must outlast that replacement, or the button could be
    // pressed again.
    screen->list()->refresh();
    settle();
    EXPECT_TRUE(screen->isBusy("PA-1")) << "a refresh keeps the busy row busy";
    EXPECT_FALSE(rowPartsOf(0).at(ApprovalRowPainter::approvePart).enabled);

    site.answerStalled(FakeReply::message(QJsonObject{}));
    ASSERT_TRUE(waitUntil([this] { return !names().contains("PA-1"); }));
    // Busy until the figures the decision changed were read again.
    EXPECT_TRUE(waitUntil([this] { return !screen->isBusy("PA-1"); }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(decideRoute).size(), 1) << "nothing more once the row is gone";
}

// A double click on Approve, within the double-click interval, its decision already answered
// when the second press comes: one decision, for the action pressed. Its row stays while another
// press may come, so the next action never slides under the pointer, and that press lands on
// nothing.
TEST_F(ApprovalsScreenTest, ADoubleClickOnApproveDecidesOnlyTheActionPressed)
{
    // Time is moved by the test in steps, so the gap between the two presses does not depend on
    // how fast the machine runs.
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    // Both gaps lie within the interval of 400 ms set above: one early in it and one nearer its
    // end.
    for (const int gap : {120, 300}) {
        SCOPED_TRACE(gap);
        screen.reset();
        show();
        site.clearRequests();
        // The point is worked out once, before the first click, and used again for the second
        // press, as a pointer that has not moved would be. Asking for the row's button again would
        // hide a list that shifted under it.
        const QPoint approve = rowPartsOf(0).at(ApprovalRowPainter::approvePart).rect.center();
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, approve);
        // The decision has been answered and PA-1 is no longer busy, yet its row is still listed.
        // It is this state, with the busy guard already gone, that the second press must find
        // harmless.
        ASSERT_TRUE(waitUntil([this] { return !screen->isBusy("PA-1"); }));
        ASSERT_TRUE(waitUntilSettled(site));
        clock.advance(std::chrono::milliseconds(gap));
        // The platform's second press of a double click: a press, then the double click.
        QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, approve);
        QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, approve);
        QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {}, approve);
        ASSERT_TRUE(waitUntilSettled(site));
        drainEvents();
        EXPECT_TRUE(names().contains("PA-1")) << "no row moves while another press may come";
        // Only when the interval has run out may the row leave, and the list then closes up to
        // PA-2 and PA-3.
        clock.passDoubleClickInterval();
        ASSERT_TRUE(waitUntil([this] { return names() == QStringList{"PA-2", "PA-3"}; }));
        ASSERT_TRUE(waitUntil([this] { return !screen->isBusy("PA-1"); }));
        ASSERT_TRUE(waitUntilSettled(site));
        const QList<RecordedRequest> decisions = site.requestsTo(decideRoute);
        ASSERT_EQ(decisions.size(), 1);
        EXPECT_EQ(decisions.first().json().value("dn"), "PA-1");
    }
}

TEST_F(ApprovalsScreenTest, TheKeyboardReachesApproveAndPressesIt)
{
    show();
    rows()->setFocus(Qt::TabFocusReason);
    // Reaching the list makes its first row current.
    ASSERT_EQ(rows()->currentIndex().row(), 0);
    // Tab moves between the buttons inside the current row while the list itself keeps the focus.
    // Reject is reached first and Approve second, so one Tab followed by Return would not approve.
    QTest::keyClick(rows(), Qt::Key_Tab);
    ASSERT_TRUE(rows()->hasFocus());
    EXPECT_EQ(rows()->focusedPart(0), ApprovalRowPainter::rejectPart);
    QTest::keyClick(rows(), Qt::Key_Tab);
    EXPECT_EQ(rows()->focusedPart(0), ApprovalRowPainter::approvePart);
    QTest::keyClick(rows(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return site.requestsTo(decideRoute).size() == 1; }));
    EXPECT_EQ(site.requestsTo(decideRoute).first().json().value("method"), "approve");
}

// The action the arrows reach is marked as on every list, though an action opens nothing.
TEST_F(ApprovalsScreenTest, TheActionTheArrowsReachIsMarked)
{
    show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    rows()->setFocus(Qt::TabFocusReason);
    drainEvents();
    EXPECT_TRUE(downMarksTheRowItReaches(*rows()));
}

// A decision made with the keyboard takes its row away; the focus stays on the list with no
// button of another action reached, so a second Enter decides nothing.
TEST_F(ApprovalsScreenTest, EnterAgainAfterAKeyboardDecisionDecidesNothing)
{
    // The first, middle and last rows leave different neighbours behind: a row only below, rows on
    // both sides, or a row only above. Where the current row moves after a removal can differ in
    // each.
    for (const int decided : {0, 1, 2}) {
        SCOPED_TRACE(decided);
        show();
        site.clearRequests();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        rows()->setFocus(Qt::TabFocusReason);
        rows()->setCurrentIndex(rows()->model()->index(decided, 0));
        QTest::keyClick(rows(), Qt::Key_Tab);
        QTest::keyClick(rows(), Qt::Key_Tab);
        ASSERT_EQ(rows()->focusedPart(decided), ApprovalRowPainter::approvePart);
        QTest::keyClick(rows(), Qt::Key_Return);
        // Rows count from 0 and names from 1, so row 2 is PA-3.
        const QString name = QStringLiteral("PA-%1").arg(decided + 1);
        ASSERT_TRUE(waitUntil([&] { return !names().contains(name); }));
        // The row goes before its busy state ends, so both are waited for; the second Return then
        // meets a screen with no decision in progress.
        ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(name); }));
        EXPECT_TRUE(rows()->hasFocus());
        // A focused part of -1 means that no button is reached in that row. Every row left is
        // checked, as the focus could have passed to any of them.
        for (int row = 0; row < int(names().size()); ++row)
            EXPECT_EQ(rows()->focusedPart(row), -1) << row;
        QTest::keyClick(rows(), Qt::Key_Return);
        // A decision starts at the key: had one started, its row would be busy now.
        for (const QString &left : names())
            EXPECT_FALSE(screen->isBusy(left)) << left.toStdString();
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo(decideRoute).size(), 1);
        // The same order as in TearDown. The next round starts with a new container and all three
        // actions again.
        screen.reset();
        dashboardWatch = {};
        container.reset();
    }
}

struct LookCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must differ from case to case.
    const char *name;
    QString status;
    std::optional<QDateTime> expires;
    QString chip;
    // Only the words before the first colon of the expiry text; empty when the action has no
    // expiry.
    QString expiryWord;
    bool buttons;
};

// Needs neither a screen nor a site: the painter is asked directly for its texts and parts.
class ApprovalLook : public ::testing::TestWithParam<LookCase>
{
};

TEST_P(ApprovalLook, ChipExpiryAndButtons)
{
    ApprovalRowPainter::Context context;
    context.l10n = lookupAppLocalizations("en");
    context.formats = lookupDisplayFormats("en");
    context.clock = [] { return now; };
    context.isBusy = [](const QString &) { return false; };
    const ApprovalRowPainter painter(context);
    // The action is made from JSON as the repository reads it, so how a status text is recognised
    // is tested together with how it is drawn.
    const PendingAction action =
        PendingActionRepository::fromJson(actionRow(1, GetParam().status, GetParam().expires));
    EXPECT_EQ(painter.chipLabel(action), GetParam().chip);
    // Cutting at the first colon leaves the word and drops the time after it, so the cases do not
    // depend on how a time is written out.
    EXPECT_EQ(painter.expiryText(action).section(':', 0, 0), GetParam().expiryWord);
    EXPECT_EQ(painter.parts(action, QRect(0, 0, 600, 400)).size(), GetParam().buttons ? 2 : 0);
}

// An expiry changes the chip only while the action is pending: 60 seconds past, a pending action
// reads "Expired" and loses its buttons, while an approved one keeps "Approved". Statuses are
// matched by exact case, so "approved" counts as pending and keeps its buttons. The offsets rely
// on now being defined earlier in this file, since such constants are initialised in order.
const LookCase lookCases[] = {
    {"Pending", "Pending", std::nullopt, "Pending", "", true},
    {"PendingLater", "Pending", now.addSecs(3600), "Pending", "Expires", true},
    {"PendingExpired", "Pending", now.addSecs(-60), "Expired", "Expired", false},
    {"ApprovedExpired", "Approved", now.addSecs(-60), "Approved", "Expired", false},
    {"RejectedLater", "Rejected", now.addSecs(3600), "Rejected", "Expires", false},
    {"LowerCaseIsPending", "approved", std::nullopt, "Pending", "", true},
};
INSTANTIATE_TEST_SUITE_P(Table, ApprovalLook, ::testing::ValuesIn(lookCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The parameter comes from WithParamInterface because the screen fixture is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class ApprovalsRenderTest : public ApprovalsScreenTest,
                            public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

// Pending (busy with a stalled approval), expired, approved and a long pending row, in both themes,
// narrow and wide: buttons only where a decision is open, and nothing cut, outside its parent,
// scrolling sideways or faint.
TEST_P(ApprovalsRenderTest, TheRowsFitTheWidth)
{
    const auto [dark, width] = GetParam();
    // Installed before show(), so the screen is built and measured in the theme under test.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    QJsonObject longRow = actionRow(4, "Pending", now.addSecs(7200));
    longRow.insert("agent_skill", "Send the revised quotation with the new delivery terms and the "
                                  "discount agreed on the phone to the customer's purchasing "
                                  "department");
    // This preview is an array of changed fields instead of an object with a title, so the long
    // row tries the other shape as well as long values.
    longRow.insert(
        "display_data",
        R"([{"field":"Discount","new":"7 %"},{"field":"Delivery terms",)"
        R"("new":"Ex works Almaty, within 21 working days after the advance payment"}])");
    site.on("GET", listRoute,
            FakeReply::data(QJsonArray{actionRow(1), actionRow(2, "Pending", now.addSecs(-60)),
                                       actionRow(3, "Approved", now.addSecs(-600)), longRow}));
    // The stall keeps the first row busy while the picture is taken and the layout is checked.
    site.on("POST", decideRoute, FakeReply::stall());
    show(QSize(width, 1300));
    press(0, ApprovalRowPainter::approvePart);
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    drainEvents(5);
    // The theme and width go into the name, as in "approvals-dark-700", so the four runs do not
    // overwrite one another.
    keepPicture(screen.get(), QStringLiteral("approvals-%1-%2")
                                  .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                  .arg(width));
    EXPECT_TRUE(laidOutWell(*screen));
    EXPECT_EQ(rowPartsOf(1).size(), 0) << "expired: no buttons";
    EXPECT_EQ(rowPartsOf(2).size(), 0) << "decided: no buttons";
    ASSERT_EQ(rowPartsOf(3).size(), 2);
    EXPECT_EQ(rowPartsOf(3).at(0).rect.width(), rowPartsOf(3).at(1).rect.width());
    // The waiting approval is answered before teardown, so the screen does not go away with a
    // request still open.
    site.answerStalled(FakeReply::failure(500, "Exception"));
    drainEvents(5);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, ApprovalsRenderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(700, 1200)));

} // namespace tavrik::test::approvals_screen_test
