/*
 * Drives the hardware screen against a fake site and checks both sides of it: the queries it sends
 * and what it shows. Chips and search text change a filter held in the container, the filter
 * shapes the next request, and the reply decides whether the list shows rows, the empty view or
 * the error view. Since filter and rows belong to the container, they survive the screen being
 * closed. Most steps are asynchronous, so the tests wait for a request or a view before they look
 * at the result.
 */
#include "features/hardware/presentation/hardware_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_chip.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/application/hardware_filter_notifier.h"
#include "features/hardware/presentation/hardware_card.h"

#include "features/catalogue_fixture.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik::test::hardware_screen_test {

using test::FakeReply;
using test::RecordedRequest;
using Face = PagedListViewBase::Face;

// The route the fake replies are set on, and the one requests() counts.
const QString hardwarePath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.materials.hardware");

// Odd numbers get a full overlay and even ones inset, so a list of two or more shows both.
QJsonObject hardwareRow(int i)
{
    return {{"id", QStringLiteral("HW-%1").arg(i)},
            {"name", QStringLiteral("Hinge %1").arg(i)},
            {"hardware_type", "hinge"},
            {"brand", "Blum"},
            {"overlay", i % 2 ? "full" : "inset"},
            {"cup_diameter_mm", 35},
            {"soft_close", true}};
}

// The site and the container come from the base class. The screen is a member of this class and so
// is destroyed before them, which it needs because it is built on the container.
class HardwareScreenTest : public test::CatalogueTest
{
protected:
    // Serves `total` rows, 20 at a time, from whatever start is asked for.
    void serveHardware(int total)
    {
        // The number of rows left is held between 0 and 20. With a total of 39, start 0 gives 20
        // rows, start 20 gives 19, and start 40 gives none rather than a negative count. The total
        // is captured by value because the handler outlives this call.
        site.on("GET", hardwarePath, [total](const RecordedRequest &request) {
            const int start = request.queryValue("start").value_or("0").toInt();
            return FakeReply::message(
                rows(std::max(0, std::min(20, total - start)), start, hardwareRow));
        });
    }

    // The new screen is built before the old one is destroyed. A test that needs the old one gone
    // first has to reset it itself.
    HardwareScreen &show(QSize size = {720, 700})
    {
        screen = std::make_unique<HardwareScreen>(*container);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    QList<RecordedRequest> requests() const { return site.requestsTo(hardwarePath); }

    // The query of a request as "key=value" pairs in the order sent.
    static QStringList queryOf(const RecordedRequest &request)
    {
        QStringList pairs;
        for (const auto &[key, value] : request.query)
            pairs << key + "=" + value;
        return pairs;
    }

    // Suits chips whose click leads to a new request, as it waits for one. A failed ASSERT leaves
    // this helper but not the calling test, which goes on to its own checks.
    void tap(const QString &key)
    {
        FilterChip *chip = screen->chips()->chip(key);
        ASSERT_NE(chip, nullptr) << key.toStdString();
        // Counted before the click, so a request sent during the click itself is not missed.
        const qsizetype before = requests().size();
        chip->click();
        ASSERT_TRUE(test::waitUntil([&] { return requests().size() > before; }))
            << key.toStdString();
    }

    // Keys come in the order of the chips, so a kind is listed before an overlay.
    QStringList selectedChips() const
    {
        QStringList keys;
        for (const QString &key : screen->chips()->keys())
            if (screen->chips()->chip(key)->isChecked())
                keys << key;
        return keys;
    }

    PagedListView<HardwareItem> &list() { return *screen->list(); }

    std::unique_ptr<HardwareScreen> screen;
};

TEST_F(HardwareScreenTest, ChipsNarrowTheListAndTheOverlayGoesWithHinges)
{
    serveHardware(3);
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // Without a filter the request carries no hardware_type or overlay key at all, not an empty
    // one.
    EXPECT_EQ(queryOf(requests().last()), (QStringList{"limit=20", "start=0"}));
    EXPECT_EQ(screen->chips()->keys(),
              (QStringList{"filter:type:all", "filter:type:hinge", "filter:type:runner",
                           "filter:type:handle", "filter:type:leg", "filter:type:shelf_support"}));
    EXPECT_EQ(selectedChips(), QStringList{"filter:type:all"});

    tap("filter:type:hinge");
    EXPECT_EQ(queryOf(requests().last()),
              (QStringList{"limit=20", "start=0", "hardware_type=hinge"}));
    // The six kind chips stay in front, so the overlay chips start at index 6.
    EXPECT_EQ(screen->chips()->keys().mid(6),
              (QStringList{"filter:overlay:all", "filter:overlay:full", "filter:overlay:half",
                           "filter:overlay:inset"}));
    tap("filter:overlay:full");
    EXPECT_EQ(queryOf(requests().last()),
              (QStringList{"limit=20", "start=0", "hardware_type=hinge", "overlay=full"}));
    EXPECT_EQ(selectedChips(), (QStringList{"filter:type:hinge", "filter:overlay:full"}));

    tap("filter:type:runner");
    EXPECT_EQ(queryOf(requests().last()),
              (QStringList{"limit=20", "start=0", "hardware_type=runner"}));
    EXPECT_EQ(screen->chips()->keys().size(), 6) << "the overlay chips go with the hinges";
    // The overlay is dropped from the filter itself and not just hidden, so returning to hinges
    // below starts at "all" again instead of "full".
    EXPECT_EQ(container->read(hardwareFilterProvider).overlay, std::nullopt);

    tap("filter:type:hinge");
    EXPECT_EQ(selectedChips(), (QStringList{"filter:type:hinge", "filter:overlay:all"}));
    // The selected chip again clears the kind.
    tap("filter:type:hinge");
    // Clearing the kind also takes its key out of the query.
    EXPECT_EQ(queryOf(requests().last()), (QStringList{"limit=20", "start=0"}));
    EXPECT_EQ(selectedChips(), QStringList{"filter:type:all"});
    EXPECT_EQ(screen->chips()->keys().size(), 6);
}

TEST_F(HardwareScreenTest, PagesFollowEachOtherUntilOneComesBackShort)
{
    // One full page of 20 and a short one of 19, which marks the end of the list.
    serveHardware(39);
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // The scroll bar's range follows the laid-out rows, so events are handled before its maximum
    // is read, here and again after the second page.
    test::drainEvents();
    QScrollBar &bar = *list().rowsView()->verticalScrollBar();
    // Reaching the bottom is what asks for the next page.
    bar.setValue(bar.maximum());
    ASSERT_TRUE(test::waitUntil([&] { return list().items().size() == 39; }));
    test::drainEvents();
    // A second visit to the bottom must ask for nothing more. As there is no event to wait for
    // when nothing happens, the test just lets the event loop run a while.
    bar.setValue(bar.maximum());
    test::drainEvents(10);
    QStringList starts;
    for (const RecordedRequest &request : requests())
        starts << request.queryValue("start").value_or("?");
    EXPECT_EQ(starts, (QStringList{"0", "20"})) << "19 rows end the list";
}

TEST_F(HardwareScreenTest, ARefusalShowsTheNoAccessViewWithTryAgain)
{
    site.on("GET", hardwarePath, FakeReply::failure(403, "PermissionError"));
    show();
    ASSERT_TRUE(waitForFace(list(), Face::error));
    const QStringList texts = textsOf(list().currentView());
    EXPECT_TRUE(texts.contains("You don't have access to this.")) << texts.join('|').toStdString();
    // textsOf puts the text of a button in brackets, which tells it apart from a label.
    EXPECT_TRUE(texts.contains("[Try again]"));
    // The new reply is set before the click, since trying again sends a request at once or soon
    // after.
    serveHardware(2);
    for (QPushButton *button : list().currentView()->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            button->click();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    EXPECT_EQ(list().items().size(), 2);
}

TEST_F(HardwareScreenTest, TheEmptyViewIsWordedByTheFilterAndClearFilterEmptiesTheField)
{
    // An empty list with no filter set is worded as an empty catalogue; the same reply under a
    // search further down is worded as nothing found.
    site.on("GET", hardwarePath, FakeReply::message(QJsonObject{{"hardware", QJsonArray{}}}));
    show();
    ASSERT_TRUE(waitForFace(list(), Face::empty));
    EXPECT_EQ(textsOf(list().currentView()),
              (QStringList{"Hardware catalogue is empty",
                           "Hardware items will appear here once synchronized.", "[Refresh]"}));

    // Blanks are no search.
    QLineEdit *edit = screen->searchField()->edit();
    QTest::keyClicks(edit, "   ");
    test::drainEvents();
    // Leaves time for a delayed search to reach the filter. A fixed wait is needed because the
    // expected outcome is that nothing changes.
    QTest::qWait(400);
    EXPECT_FALSE(container->read(hardwareFilterProvider).isFiltered());

    // Removes the typed blanks, so the field holds just "clip".
    edit->clear();
    QTest::keyClicks(edit, "clip");
    // Waits for the request that carries the whole word, and not merely for any further request.
    ASSERT_TRUE(test::waitUntil(
        [&] { return requests().last().queryValue("query") == QStringLiteral("clip"); }, 3000));
    ASSERT_TRUE(waitForFace(list(), Face::empty));
    EXPECT_EQ(textsOf(list().currentView()),
              (QStringList{"No hardware found",
                           "Try adjusting the hardware type, overlay, or clearing active filters.",
                           "[Clear filter]", "[Refresh]"}));
    for (QPushButton *button : list().currentView()->findChildren<QPushButton *>())
        if (button->text() == "Clear filter")
            button->click();
    // The key must be missing from the query, not present with an empty value.
    ASSERT_TRUE(test::waitUntil([&] { return !requests().last().queryValue("query"); }));
    // The button belongs to the list, yet the search field has to follow: a text left standing
    // there would no longer match the filter.
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(container->read(hardwareFilterProvider), HardwareFilter{});
}

TEST_F(HardwareScreenTest, TheFilterAndRowsOutliveTheScreen)
{
    serveHardware(3);
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    tap("filter:type:hinge");
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // Set on the notifier and not typed, so the field of the next screen can only have got its
    // text from the container. The blanks around the text are trimmed: "  Blum " is sent as
    // "Blum".
    container->notifier(hardwareFilterProvider).setQuery("  Blum ");
    ASSERT_TRUE(test::waitUntil([&] { return requests().last().queryValue("query") == "Blum"; }));
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // Counted once the rows of the last filter are in, so their request is not taken for one made
    // by coming back.
    const qsizetype before = requests().size();
    // Events are handled while no screen exists, so state that ended with its last user would be
    // gone before the new screen opens.
    screen.reset();
    test::drainEvents();
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    EXPECT_EQ(screen->searchField()->edit()->text(), "Blum");
    EXPECT_EQ(selectedChips(), (QStringList{"filter:type:hinge", "filter:overlay:all"}));
    // A request started by the new screen may come late, so the count is compared after things
    // have settled.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_EQ(requests().size(), before) << "coming back reads nothing";
}

// Every state of the screen, in both languages and themes, at the narrow and the wide window:
// no text cut, nothing reaching outside its parent, no sideways scrolling, no faint text.
TEST_F(HardwareScreenTest, F5InTheSearchFieldReadsTheListAgain)
{
    serveHardware(3);
    show();
    // A widget has keyboard focus only in the active window, so the window is activated before the
    // field is given focus.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    const qsizetype before = requests().size();
    screen->searchField()->edit()->setFocus(Qt::TabFocusReason);
    // The key goes to the line edit, which must not keep it from reloading the list.
    QTest::keyClick(screen->searchField()->edit(), Qt::Key_F5);
    EXPECT_TRUE(test::waitUntil([&] { return requests().size() == before + 1; }));
}

// A hinge with every value, in Russian on a narrow window: the card grows to show each value,
// the mounting system, soft close and colour included, rather than leaving out what does not
// fit one line.
TEST_F(HardwareScreenTest, ACardShowsEveryValueItHas)
{
    start(QStringLiteral("ru"));
    site.on(
        "GET", hardwarePath,
        FakeReply::message(QJsonArray{QJsonObject{
            {"id", "HW-1"},
            {"name", QStringLiteral("Петля накладная с доводчиком CLIP top BLUMOTION")},
            {"hardware_type", "hinge"},
            {"brand", "Blum"},
            {"model", "CLIP top BLUMOTION 71B3590"},
            {"overlay", "full"},
            {"cup_diameter_mm", 35},
            {"cup_depth_mm", 13},
            {"opening_angle_deg", 110},
            {"mounting_system", "clip"},
            {"soft_close", true},
            {"colour", QStringLiteral("Никель матовый с антиотпечатковым покрытием, оникс")}}}));
    show({700, 720});
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    test::drainEvents(5);
    // The expected labels come from the card builder in the container's language. The test thus
    // checks that what the builder gives is really painted, whatever the wording.
    const EntityRow row =
        hardwareCardRow(list().items().at(0), *container->read(appLocalizationsProvider));
    // Guards the loop below, which would pass without checking much if the card had few labels.
    ASSERT_GE(row.meta.size(), 4u);
    // The painted pieces are joined with single blanks, so a label broken at a blank is still
    // found as one text.
    const QString painted =
        test::paintedRowTexts(*list().rowsView(), 0).join(QLatin1Char(' ')).simplified();
    for (const EntityMeta &meta : row.meta)
        EXPECT_TRUE(painted.contains(meta.label)) << meta.label.toStdString();
    EXPECT_TRUE(test::laidOutWell(*screen));
}

// Choosing hinges in Russian on a narrow window brings the overlay chips, which stand past the
// kinds, into view in their row.
TEST_F(HardwareScreenTest, TheOverlayChipsComeIntoView)
{
    start(QStringLiteral("ru"));
    serveHardware(3);
    show({800, 720});
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    tap("filter:type:hinge");
    // Lets the new chips be laid out and the row move before their position is checked.
    test::drainEvents(5);
    for (const QString &key : screen->chips()->keys().mid(6)) {
        const FilterChip *chip = screen->chips()->chip(key);
        // The visible region is clipped by the parents, so it equals the chip's full rectangle
        // only when no edge is scrolled out of view.
        EXPECT_EQ(chip->visibleRegion().boundingRect(), chip->rect()) << key.toStdString();
    }
}

// Runs 2 languages, 2 themes, 2 widths and 4 states, 32 screens in all, each built afresh.
TEST_F(HardwareScreenTest, EveryStateFitsBothWidthsInBothThemesAndLanguages)
{
    // Different kinds of card in one list, since each kind shows its own choice of values. The
    // load of 150.5 brings in a fractional number.
    QJsonArray mixed{
        hardwareRow(1),
        QJsonObject{{"id", "R"},
                    {"name", "Tandembox runner"},
                    {"hardware_type", "runner"},
                    {"brand", "Blum"},
                    {"model", "Movento 760H"},
                    {"length_mm", 500},
                    {"load_kg", 40},
                    {"soft_close", true},
                    {"colour", "Silver"}},
        QJsonObject{{"id", "H"},
                    {"name", "Bar handle"},
                    {"hardware_type", "handle"},
                    {"hole_spacing_mm", 128},
                    {"colour", "Matte black"}},
        QJsonObject{{"id", "L"},
                    {"name", "Adjustable leg"},
                    {"hardware_type", "leg"},
                    {"length_mm", 100},
                    {"load_kg", 150.5}},
    };
    const struct
    {
        const char *name;
        FakeReply reply;
        // Set for the state that is shown with the hinge and full overlay filters chosen, which
        // adds the overlay chips to the row.
        bool hinge;
        Face face;
    } states[] = {
        {"rows", FakeReply::message(mixed), false, Face::rows},
        {"filtered", FakeReply::message(QJsonArray{hardwareRow(1), hardwareRow(2)}), true,
         Face::rows},
        {"empty", FakeReply::message(QJsonArray{}), false, Face::empty},
        {"error", FakeReply::failure(403, "PermissionError"), false, Face::error},
    };
    for (const char *language : {"en", "ru"})
        for (const bool dark : {false, true}) {
            // Installed before the screens of this round are built, so they are made under the
            // theme they are checked in.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            for (const int width : {700, 1280})
                for (const auto &state : states) {
                    // Gives, for example, "hardware-rows-en-light-700", used both to name a
                    // failing combination and to keep its picture.
                    const QString name = QString("hardware-%1-%2-%3-%4")
                                             .arg(state.name, language, dark ? "dark" : "light")
                                             .arg(width);
                    SCOPED_TRACE(name.toStdString());
                    // The screen was built on the container, so it goes before start prepares the
                    // next round.
                    screen.reset();
                    test::drainEvents();
                    start(language);
                    site.on("GET", hardwarePath, state.reply);
                    // Chosen before the screen exists, so it opens with the filter already set.
                    // The kind comes before the overlay, as it does for a user, who sees the
                    // overlay chips only with hinges.
                    if (state.hinge) {
                        container->notifier(hardwareFilterProvider)
                            .setHardwareType(HardwareType::hinge);
                        container->notifier(hardwareFilterProvider).setOverlay(HingeOverlay::full);
                    }
                    show({width, 720});
                    // Waiting for the expected view keeps the layout check and the picture from
                    // catching the screen while it is still loading.
                    ASSERT_TRUE(waitForFace(list(), state.face));
                    test::drainEvents(5);
                    EXPECT_TRUE(test::laidOutWell(*screen));
                    test::keepPicture(screen.get(), name);
                }
        }
}

} // namespace tavrik::test::hardware_screen_test
