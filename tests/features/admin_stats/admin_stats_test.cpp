/*
 * Tests the capture statistics from the JSON up to the painted screen: the look of the period
 * selector, lenient reading of counts, plural sentences, the screen's states and the layout of its
 * tiles. The screen tests share a fixture that runs a stored session against a fake site. There
 * start comes before show, which builds the screen from the harness's container, and a reply for
 * the statistics path is registered before the request it should answer. Replies arrive
 * asynchronously, so the tests wait for a named widget or a text before they check the rest.
 */
#include "core/auth/session_controller.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/admin_stats/application/admin_stats_controller.h"
#include "features/admin_stats/presentation/admin_stats_content.h"
#include "features/admin_stats/presentation/admin_stats_screen.h"
#include "features/admin_stats/presentation/period_selector.h"
#include "l10n/lookup_app_localizations.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QPushButton>
#include <QTest>

namespace tavrik {
namespace {

using test::FakeReply;

const QString statsPath = QStringLiteral("/api/method/tavrik_manufacturing.api.capture.stats");

// Caught and stale decide which state the screen shows; the other counts are fixed, and 1234 comes
// back in the summary as "1234 became orders". The days can differ from the period asked for,
// since the headline takes them from the reply.
QJsonObject figures(const QJsonValue &caught, const QJsonValue &stale, const QJsonValue &days = 30)
{
    return {{"days", days},      {"caught", caught}, {"handed_over", 7},
            {"converted", 1234}, {"dismissed", 2},   {"stale", stale}};
}

// The chosen period is a filled button and the others outlined ones, in look and in size,
// whichever was chosen before.
TEST(PeriodSelectorTest, TheChosenPeriodIsFilledAndTheOthersOutlined)
{
    // Fonts and theme go in first, because the sizes and pixels compared below depend on them.
    AppFonts::load();
    ThemeHost::instance().install(AppTheme::light());
    const auto l10n = lookupAppLocalizations("en");
    PeriodSelector selector(*l10n, 30, [](int) {});
    selector.show();
    // The selector starts at 30, so 30 loses the choice, and 7 gains it and then loses it to 90.
    // That covers a change of look in both directions.
    for (int days : {7, 90}) {
        SCOPED_TRACE(days);
        selector.setDays(days);
        for (int period : PeriodSelector::periods) {
            QPushButton *button = selector.button(period);
            // A new button with the expected variant serves as the model. It has no earlier state,
            // so anything the real button kept from the previous choice shows as a different size
            // or image.
            QPushButton alike(button->text());
            alike.setProperty(design::buttonVariant, period == days ? QStringLiteral("filled")
                                                                    : QStringLiteral("outlined"));
            EXPECT_EQ(button->sizeHint(), alike.sizeHint()) << period;
            // Both are brought to the same size, so that the images can differ in look alone.
            button->resize(alike.sizeHint());
            alike.resize(alike.sizeHint());
            EXPECT_EQ(test::renderTransparent(*button), test::renderTransparent(alike)) << period;
        }
    }
}

struct StatsCase
{
    const char *name;
    QJsonObject reply;
    AdminStats expected;
};

TEST(AdminStatsTest, CountsAreReadLeniently)
{
    // The counts come from `message` if it is an object, else from `data`, else from the top
    // level. The expected values stand in the order days, caught, handed over, converted,
    // dismissed, stale. Fractions are cut towards zero (3.7 gives 3, -2.9 gives -2, the text "3.5"
    // gives 3). A value that is missing, of another type or too large, such as 1e30, gives 0, or
    // 30 for the days.
    const StatsCase cases[] = {
        {"text, real, missing days",
         {{"message", QJsonObject{{"caught", "12"}, {"stale", 3.7}}}},
         {30, 12, 0, 0, 0, 3}},
        {"data when message is no map",
         {{"message", "x"}, {"data", QJsonObject{{"days", 7}, {"dismissed", -2.9}}}},
         {7, 0, 0, 0, -2, 0}},
        {"top level", {{"days", 90}, {"converted", 5}}, {90, 0, 0, 5, 0, 0}},
        {"defaults for what cannot be read",
         {{"message", QJsonObject{{"days", "seven"},
                                  {"caught", true},
                                  {"stale", QJsonArray{1}},
                                  {"handed_over", "3.5"},
                                  {"converted", 1e30}}}},
         {30, 0, 3, 0, 0, 0}},
    };
    for (const StatsCase &c : cases)
        EXPECT_EQ(AdminStats::fromJson(c.reply), c.expected) << c.name;
}

TEST(AdminStatsTest, StaleSentencesFollowEachLanguagesPlurals)
{
    // Russian picks its form by the last digits: 21 goes with the singular and 22 with the form
    // for a few, but 11 goes with the form for many although it ends in 1, as does 25. The English
    // 1000 also shows that counts are written without a thousands separator.
    const std::tuple<const char *, qint64, const char *> cases[] = {
        {"en", 1, "1 capture has not been handed over for more than 24 hours"},
        {"en", 2, "2 captures have not been handed over for more than 24 hours"},
        {"en", 1000, "1000 captures have not been handed over for more than 24 hours"},
        {"ru", 21, "21 обращение не передано в работу более 24 часов"},
        {"ru", 22, "22 обращения не переданы в работу более 24 часов"},
        {"ru", 11, "11 обращений не переданы в работу более 24 часов"},
        {"ru", 25, "25 обращений не переданы в работу более 24 часов"},
        {"kk", 1, "1 өтініш 24 сағаттан астам уақыт бойы жұмысқа берілмеді"},
    };
    for (const auto &[language, count, text] : cases)
        EXPECT_EQ(lookupAppLocalizations(language)->adminStatsStaleHeroText(count),
                  QString::fromUtf8(text))
            << language << " " << count;
    EXPECT_EQ(lookupAppLocalizations("en")->adminStatsSummaryText(1500, 2, 3),
              "The system processed 1500 requests. 2 became orders, 3 require attention.");
}

// The screen is declared after the harness and so destroyed before it, which matters because it is
// built on the harness's container.
class AdminStatsScreenTest : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    std::unique_ptr<AdminStatsScreen> screen;

    void start(const QString &language = QStringLiteral("en"))
    {
        // The session and the reply naming its user are in place before the harness starts, and
        // the call returns once the session has settled. Preferences live in memory and the device
        // language is fixed, so the expected texts do not depend on the machine or on an earlier
        // test.
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
    }

    void show(QSize size = {720, 900})
    {
        // The size is set before showing, so the first layout already uses it. The wait ends when
        // the loading placeholder is gone, whichever state follows; running out of time is
        // recorded as a failure, but the test goes on.
        screen = std::make_unique<AdminStatsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return !shows("adminStatsLoading"); }));
    }
    bool shows(const QString &name) const
    {
        // findChild looks at descendants and not at the widget itself, so the state area's own
        // name is compared first. The area is fetched anew on each call, which lets a wait loop
        // follow a change of state.
        return screen && screen->stateArea() &&
               (screen->stateArea()->objectName() == name ||
                screen->stateArea()->findChild<QWidget *>(name));
    }
    QList<QString> sentDays() const
    {
        // The periods asked for so far, in the order of the requests; "-" marks a request that
        // carried no days.
        QList<QString> days;
        for (const test::RecordedRequest &request : harness.site.requestsTo(statsPath))
            days.append(request.queryValue("days").value_or("-"));
        return days;
    }
    QString text(const QString &name) const
    {
        // A missing block reads as empty text, so a wait loop can poll for a headline that is not
        // there yet.
        auto *block = screen->stateArea()->findChild<TextBlock *>(name);
        return block ? block->text() : QString();
    }
    void expectLaidOut(const QString &name) const
    {
        test::expectLaidOut(*screen, "admin-stats-" + name);
    }
};

TEST_F(AdminStatsScreenTest, ThePeriodChoosesTheDaysAndTheHeadlineTakesTheServers)
{
    harness.site.on("GET", statsPath, [](const test::RecordedRequest &request) {
        const int asked = request.queryValue("days").value_or("0").toInt();
        // The server answers for a period of its own choosing when asked for a week.
        return FakeReply::message(figures(40, 0, asked == 7 ? 6 : asked));
    });
    start();
    show();
    EXPECT_EQ(sentDays(), QList<QString>{"30"});
    EXPECT_TRUE(screen->periodSelector()->button(30)->isChecked());
    EXPECT_EQ(text("adminStatsHeadline"), "Zero captures lost over 30 days");
    EXPECT_EQ(text("adminStatsSummary"),
              "The system processed 40 requests. 1234 became orders, 0 require attention.");
    expectLaidOut("success-light-wide");
    // Arrow keys move the choice; the new period shows the placeholder, then its figures.
    harness.site.on("GET", statsPath, FakeReply::stall());
    // The stalled reply set just above keeps the request open; with an immediate answer the
    // placeholder could be gone before the test looks.
    QTest::keyClick(screen->periodSelector()->button(30), Qt::Key_Left);
    EXPECT_TRUE(screen->periodSelector()->button(7)->isChecked());
    ASSERT_TRUE(test::waitUntil([&] { return shows("adminStatsLoading"); }));
    // The request must have reached the site before it can be answered.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // The reply says 6 days for a request for 7. The headline must follow the reply, while the
    // request and the provider checked below keep the chosen 7.
    harness.site.answerStalled(FakeReply::message(figures(40, 0, 6)));
    ASSERT_TRUE(test::waitUntil([&] { return !text("adminStatsHeadline").isEmpty(); }));
    EXPECT_EQ(text("adminStatsHeadline"), "Zero captures lost over 6 days");
    EXPECT_EQ(sentDays(), (QList<QString>{"30", "7"}));
    EXPECT_EQ(harness.container->read(adminStatsDaysProvider), 7);
}

TEST_F(AdminStatsScreenTest, StaleCapturesCallForAttentionAndARefreshKeepsTheFigures)
{
    // Twelve caught and five stale: a stale count above zero brings up the warning banner instead
    // of the success one.
    harness.site.on("GET", statsPath, FakeReply::message(figures(12, 5)));
    start();
    show();
    ASSERT_TRUE(shows("adminStatsStaleBanner"));
    EXPECT_EQ(text("adminStatsStaleText"),
              "5 captures have not been handed over for more than 24 hours");
    EXPECT_EQ(text("adminStatsVerdictLabel"), "NEEDS ATTENTION: STALE");
    expectLaidOut("stale-light-wide");
    // The refresh is left without an answer, so the screen can be examined while it is still
    // waiting.
    harness.site.on("GET", statsPath, FakeReply::stall());
    QTest::keyClick(screen.get(), Qt::Key_F5);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // Gives pending interface work the chance to run. If a refresh replaced the figures with the
    // placeholder, that would have happened by the next line.
    test::drainEvents();
    EXPECT_TRUE(shows("adminStatsStaleBanner"));
    // The stale count falls to 0, so the change of banner proves that the refreshed figures
    // arrived.
    harness.site.answerStalled(FakeReply::message(figures(12, 0)));
    EXPECT_TRUE(test::waitUntil([&] { return shows("adminStatsSuccessBanner"); }));
    // Theme and width change on the screen already showing, so the layout is checked after a live
    // restyle and not just after a fresh start.
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 900);
    expectLaidOut("success-dark-narrow");
}

TEST_F(AdminStatsScreenTest, NothingCaughtIsEmptyEvenWithStaleOnes)
{
    // Nothing caught is decided first: five stale captures would otherwise bring up the warning
    // banner.
    harness.site.on("GET", statsPath, FakeReply::message(figures(0, 5)));
    start();
    show();
    EXPECT_TRUE(shows("adminStatsEmpty"));
    EXPECT_FALSE(shows("adminStatsStaleBanner"));
    expectLaidOut("empty-light-wide");
    ThemeHost::instance().install(AppTheme::dark());
    expectLaidOut("empty-dark-wide");
}

TEST_F(AdminStatsScreenTest, ARefusalShowsTheErrorUnderAStillWorkingSelector)
{
    harness.site.on("GET", statsPath, FakeReply::failure(403, "PermissionError"));
    start();
    show();
    // The error view is the state area itself, hence the cast instead of a search among its
    // children.
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<ErrorView *>(screen->stateArea()); }));
    harness.site.on("GET", statsPath, FakeReply::message(figures(3, 1)));
    // The working reply is registered first, because this click sends the next request. The
    // selector lies outside the state area, so the error does not take it away.
    screen->periodSelector()->button(90)->click();
    EXPECT_TRUE(test::waitUntil([&] { return shows("adminStatsStaleBanner"); }));
    EXPECT_EQ(sentDays().last(), "90");
}

TEST_F(AdminStatsScreenTest, ADroppedConnectionOffersTryAgain)
{
    harness.site.on("GET", statsPath, FakeReply::drop());
    start();
    show();
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<ErrorView *>(screen->stateArea()); }));
    QStringList texts;
    // All texts of the error view are gathered, so the message is found wherever it stands, and a
    // failure prints what was shown instead.
    for (auto *block : screen->stateArea()->findChildren<TextBlock *>())
        texts.append(block->text());
    EXPECT_TRUE(texts.contains("No connection to the server.")) << texts.join('|').toStdString();
    harness.site.on("GET", statsPath, FakeReply::message(figures(3, 0)));
    // The first push button found in the error view is taken for the retry button, and its label
    // is checked before it is clicked.
    auto *retry = screen->stateArea()->findChild<QPushButton *>();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), "Try again");
    retry->click();
    EXPECT_TRUE(test::waitUntil([&] { return shows("adminStatsSuccessBanner"); }));
}

TEST_F(AdminStatsScreenTest, TheTilesStandInOneRowFrom600Wide)
{
    const auto l10n = lookupAppLocalizations("en");
    FunnelGrid grid(*l10n, AdminStats{30, 1, 2, 3, 4, 0});
    grid.show();
    // 599 and 600 stand on both sides of the limit. The last width, 320, comes after 900 to show
    // that the grid also goes back from one row to two lines.
    const std::pair<int, bool> widths[] = {{599, false}, {600, true}, {900, true}, {320, false}};
    for (const auto &[width, oneRow] : widths) {
        // The grid stands alone, with no parent layout to size it, so the test gives it the height
        // it asks for at this width.
        grid.resize(width, grid.heightForWidth(width));
        EXPECT_EQ(grid.isOneRow(), oneRow) << width;
        const QList<KpiTile *> &tiles = grid.tiles();
        // The first two tiles share a line in either arrangement; the third tells them apart,
        // standing beside them in one row or starting the second line.
        EXPECT_EQ(tiles.at(1)->y() == tiles.at(0)->y(), true) << width;
        EXPECT_EQ(tiles.at(2)->y() == tiles.at(0)->y(), oneRow) << width;
        // In one row the grid is no more than a pixel taller than a tile, so any greater height
        // means a second line.
        EXPECT_EQ(grid.heightForWidth(width) > tiles.at(0)->height() + 1, !oneRow) << width;
    }
}

// The labels wrap instead of being cut («Поймано обращ…» at 800 px): every tile paints its label
// whole, nothing of it outside the tile or over the figure, and a line of tiles takes the height
// of its tallest tile without reaching into the next line, its figures on one line.
TEST_F(AdminStatsScreenTest, TheTileLabelsReadWholeAtEveryWidth)
{
    // Finds the height at which a tile's figure is painted, by recording the pieces its child
    // draws and taking the last, which relies on the figure being painted after the label. The
    // empty render flags leave out the window background and child widgets. The result is in the
    // coordinates of the tile's parent, so tiles standing side by side can be compared.
    const auto figureTop = [](KpiTile &tile) {
        test::detail::PieceRecordingDevice device(*tile.child());
        tile.child()->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        return tile.child()->mapTo(tile.parentWidget(), QPoint()).y() +
               device.pieces().back().rect.top();
    };
    for (const char *language : {"ru", "kk", "en"}) {
        const auto l10n = lookupAppLocalizations(QString::fromLatin1(language));
        FunnelGrid grid(*l10n, AdminStats{30, 1, 2, 3, 4, 0});
        grid.show();
        for (const int width : {240, 320, 560, 620, 900, 1200}) {
            grid.resize(width, grid.heightForWidth(width));
            const QString where = QStringLiteral("%1 at %2").arg(language).arg(width);
            const QList<KpiTile *> &tiles = grid.tiles();
            // Layout requests wait in the event queue, so they are delivered here before any
            // geometry is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_TRUE(test::laidOutWell(grid)) << where.toStdString();
            // Compares tile 1 with 0, then 3 with 2. These pairs stand side by side both in one
            // row and in two lines, so a label that wraps in one tile must not shift its
            // neighbour's figure.
            for (int i = 1; i < tiles.size(); i += 2) {
                EXPECT_EQ(tiles[i]->geometry().top(), tiles[i - 1]->geometry().top());
                EXPECT_EQ(tiles[i]->height(), tiles[i - 1]->height()) << where.toStdString();
                EXPECT_EQ(figureTop(*tiles[i]), figureTop(*tiles[i - 1])) << where.toStdString();
            }
            if (!grid.isOneRow())
                EXPECT_GT(tiles[2]->geometry().top(), tiles[0]->geometry().bottom())
                    << where.toStdString();
            // QRect::bottom() is top + height - 1, so a tile at 0 with a height of 80 ends at 79
            // and the grid must be 80 high, with no space left over and nothing cut off.
            EXPECT_EQ(grid.height(), tiles.last()->geometry().bottom() + 1) << where.toStdString();
        }
    }
}

} // namespace
} // namespace tavrik
