/*
 * Drives the materials screen against a scripted site and checks what it asks for, what it shows
 * and what it sends when a material is created. The fixture registers a default reply for the
 * catalogue list, show() builds the screen on the container, and small helpers click chips, type
 * into fields and open the create sheet. Checks look from two sides: the requests the site
 * recorded and the state of the widgets. Replies arrive through the event loop, so a test waits
 * for a request, a list face or a sheet state before it reads the result. A list reply that should
 * shape the first face has to be registered before show().
 */
#include "features/materials/presentation/materials_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/filter_chip.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/theme_host.h"
#include "features/materials/application/materials_filter_notifier.h"
#include "features/materials/presentation/material_create_sheet.h"

#include "features/catalogue_fixture.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::materials_screen_test {

using test::FakeReply;
using test::RecordedRequest;
using Face = PagedListViewBase::Face;

const QString listPath = QStringLiteral("/api/method/tavrik_manufacturing.api.catalogue.materials");
const QString createPath = QStringLiteral("/api/method/tavrik_manufacturing.api.materials.create");

// The index decides the kind: 0 and 3 give edges, 1 and 2 give boards, so a few rows in sequence
// hold both. Index 1 becomes MAT-1, Board 1, decor code W1001. Both kinds carry the full set of
// measures, sheet size as well as edge width.
QJsonObject materialRow(int i)
{
    return {{"id", QStringLiteral("MAT-%1").arg(i)},
            {"name", QStringLiteral("Board %1").arg(i)},
            {"kind", i % 3 ? "board" : "edge"},
            {"manufacturer", "Egger"},
            {"decor_code", QStringLiteral("W%1").arg(1000 + i)},
            {"thickness_mm", 18},
            {"sheet_width_mm", 2800},
            {"sheet_height_mm", 2070},
            {"edge_width_mm", 22},
            {"color_family", "white"}};
}

class MaterialsScreenTest : public test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // This is only the default answer. A test that needs another registers the same path
        // again, and the later registration is the one that answers.
        site.on("GET", listPath, FakeReply::message(rows(3, 0, materialRow)));
    }

    // The new screen is constructed before the assignment destroys an earlier one, so a test that
    // shows several screens in turn resets the member first. The returned reference lasts only
    // until the next show() or reset.
    MaterialsScreen &show(QSize size = {720, 760})
    {
        screen = std::make_unique<MaterialsScreen>(*container);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    QList<RecordedRequest> listRequests() const { return site.requestsTo(listPath); }

    // Keeps the parameters in the order they were recorded, so comparing with a QStringList checks
    // their order as well as their values.
    static QStringList queryOf(const RecordedRequest &request)
    {
        QStringList pairs;
        for (const auto &[key, value] : request.query)
            pairs << key + "=" + value;
        return pairs;
    }

    // Clicks a chip and returns once one more list request has been recorded, not once its reply
    // is shown. A test that needs the new face must still wait for it. A failed ASSERT leaves only
    // this helper, and the calling test carries on.
    void tap(const QString &key)
    {
        FilterChip *chip = screen->chips()->chip(key);
        ASSERT_NE(chip, nullptr) << key.toStdString();
        // Counted before the click, so a request sent during the click itself is noticed too.
        const qsizetype before = listRequests().size();
        chip->click();
        ASSERT_TRUE(test::waitUntil([&] { return listRequests().size() > before; }))
            << key.toStdString();
    }

    // Lists the checked chips in the order of keys(), not in the order they were tapped. Expected
    // lists therefore put the kind first, then the thickness, then the colour.
    QStringList selectedChips() const
    {
        QStringList keys;
        for (const QString &key : screen->chips()->keys())
            if (screen->chips()->chip(key)->isChecked())
                keys << key;
        return keys;
    }

    // Reads the sheet straight after the click without waiting, so the button has to open it
    // synchronously. EXPECT is used because a fatal assertion is not allowed in a function that
    // returns a value.
    MaterialCreateSheet &openSheet()
    {
        screen->addButton()->click();
        MaterialCreateSheet *sheet = screen->createSheet();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }

    // Replaces what the field holds instead of adding to it, then types through key events so the
    // edit reacts as it does to a user.
    static void type(FormField *field, const QString &text)
    {
        field->edit()->clear();
        QTest::keyClicks(field->edit(), text);
    }

    PagedListView<MaterialItem> &list() { return *screen->list(); }

    std::unique_ptr<MaterialsScreen> screen;
};

TEST_F(MaterialsScreenTest, ChipsBecomeQueryParameters)
{
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // With no filter only the paging is sent, and All is the one chip checked.
    EXPECT_EQ(queryOf(listRequests().last()), (QStringList{"limit=20", "offset=0"}));
    EXPECT_EQ(selectedChips(), QStringList{"filter:all"});

    // The steps share one screen and build on each other, so their order matters. Board and edge
    // exclude one another, while thickness and colour add to the kind and go away on a second tap.
    // For example, grey tapped after edge and 16 adds color_family=grey, and the next tap on grey
    // leaves thickness=16 and kind=edge. The offcuts chip has no parameter of its own but sends a
    // search word. All clears everything, and tapping it again still reads the list.
    const struct
    {
        const char *chip;
        QStringList query;
        QStringList selected;
    } steps[] = {
        {"filter:board", {"limit=20", "offset=0", "kind=board"}, {"filter:board"}},
        {"filter:edge", {"limit=20", "offset=0", "kind=edge"}, {"filter:edge"}},
        {"filter:thickness:16",
         {"limit=20", "offset=0", "thickness=16", "kind=edge"},
         {"filter:edge", "filter:thickness:16"}},
        {"filter:color:grey",
         {"limit=20", "offset=0", "thickness=16", "color_family=grey", "kind=edge"},
         {"filter:edge", "filter:thickness:16", "filter:color:grey"}},
        {"filter:color:grey",
         {"limit=20", "offset=0", "thickness=16", "kind=edge"},
         {"filter:edge", "filter:thickness:16"}},
        {"filter:thickness:16", {"limit=20", "offset=0", "kind=edge"}, {"filter:edge"}},
        {"filter:offcuts",
         {"limit=20", "offset=0", "query=остаток", "kind=edge"},
         {"filter:edge", "filter:offcuts"}},
        {"filter:all", {"limit=20", "offset=0"}, {"filter:all"}},
        {"filter:all", {"limit=20", "offset=0"}, {"filter:all"}},
    };
    for (const auto &step : steps) {
        tap(step.chip);
        EXPECT_EQ(queryOf(listRequests().last()), step.query) << step.chip;
        EXPECT_EQ(selectedChips(), step.selected) << step.chip;
    }
}

TEST_F(MaterialsScreenTest, ATypedSearchReplacesTheOffcuts)
{
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // Puts the offcuts word in force as the query while the field stays blank, so the typing that
    // follows has something to replace.
    tap("filter:offcuts");
    EXPECT_EQ(screen->searchField()->edit()->text(), "") << "the chips leave the field alone";
    QTest::keyClicks(screen->searchField()->edit(), "egger");
    // Waits for the whole word, so it doesn't matter whether shorter prefixes are requested on the
    // way.
    ASSERT_TRUE(test::waitUntil(
        [&] { return listRequests().last().queryValue("query") == "egger"; }, 3000));
    EXPECT_EQ(selectedChips(), QStringList{}) << "neither All nor the offcuts";
    // Typed key by key: QTest's own typing takes Latin letters only.
    for (const QChar letter : QStringLiteral(" остаток"))
        QTest::sendKeyEvent(QTest::Click, screen->searchField()->edit(), Qt::Key_unknown,
                            QString(letter), Qt::NoModifier);
    ASSERT_TRUE(test::waitUntil(
        [&] { return listRequests().last().queryValue("query") == "egger остаток"; }, 3000));
    // The query is now more than the offcuts word alone and the chip is checked all the same: it
    // follows whether the search contains the word, not who put it there.
    EXPECT_EQ(selectedChips(), QStringList{"filter:offcuts"});
}

TEST_F(MaterialsScreenTest, TheEmptyViewIsWordedByTheFilter)
{
    // Replaces the default rows and must come before show(), which starts the first read. Here the
    // list sits under a "materials" key, while the picture test below sends a bare array; both
    // lead to the empty face.
    site.on("GET", listPath, FakeReply::message(QJsonObject{{"materials", QJsonArray{}}}));
    show();
    ASSERT_TRUE(waitForFace(list(), Face::empty));
    EXPECT_EQ(textsOf(list().currentView()),
              (QStringList{"Catalogue is empty",
                           "Catalogue items will appear here once synchronized.", "[Refresh]"}));
    // The site still answers with the same empty list, so the change of words and the extra clear
    // button come from the filter alone.
    tap("filter:thickness:18");
    ASSERT_TRUE(waitForFace(list(), Face::empty));
    EXPECT_EQ(textsOf(list().currentView()),
              (QStringList{"No materials found",
                           "Try adjusting your search terms or clearing active filters.",
                           "[Clear filter]", "[Refresh]"}));
}

TEST_F(MaterialsScreenTest, ABoardIsCreatedWithItsOwnMeasuresOnly)
{
    show();
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    // An edge filter and a search are put in force first. The board created later falls outside
    // kind=edge, which lets the end of the test show that a successful save clears both.
    tap("filter:edge");
    auto *search = screen->findChild<AppSearchField *>("materialsSearch");
    QTest::keyClicks(search->edit(), "oak");
    // Waits on the filter itself and not on a request, because the typed text reaches the provider
    // some time after the keys.
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(materialsFilterProvider).query == QString("oak"); }));
    site.on(
        "POST", createPath,
        FakeReply::message(QJsonObject{{"id", "MAT-9"}, {"name", "Premium"}, {"kind", "board"}}));

    // The sheet opens on board although the list is filtered to edges. isVisibleTo asks whether a
    // field is hidden within the sheet, whatever the state of the windows around it.
    MaterialCreateSheet &sheet = openSheet();
    EXPECT_TRUE(sheet.thicknessField()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.sheetWidthField()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.fitsThicknessField()->isVisibleTo(&sheet));
    // Fills in the measures of an edge and then goes back to board. The values stay typed in
    // hidden fields, and the exact body compared below proves that they are not sent.
    sheet.kindBox()->setCurrentIndex(1);
    EXPECT_EQ(sheet.kind(), MaterialKind::edge);
    type(sheet.fitsThicknessField(), "18");
    type(sheet.edgeWidthField(), "22");
    sheet.kindBox()->setCurrentIndex(0);
    // The name is sent trimmed, as "Premium", and the decimal comma in "18,5" is accepted and sent
    // as the number 18.5.
    type(sheet.nameField(), "  Premium  ");
    type(sheet.thicknessField(), "18,5");
    type(sheet.sheetWidthField(), "2800");
    type(sheet.sheetHeightField(), "2070");
    // Taken before Enter, so the read that follows the creation can be told from those caused by
    // the filter and the search.
    const qsizetype listed = listRequests().size();
    // Return in a field saves the form just as the button does.
    QTest::keyClick(sheet.sheetHeightField()->edit(), Qt::Key_Return);

    ASSERT_TRUE(test::waitUntil([&] { return !site.requestsTo(createPath).isEmpty(); }));
    const QByteArray body = site.requestsTo(createPath).first().body;
    const QJsonObject sent = QJsonDocument::fromJson(body).object();
    // The whole object is compared, so an additional key would fail too. Blank manufacturer and
    // decor code are sent as empty strings and not left out.
    EXPECT_EQ(sent, (QJsonObject{{"name", "Premium"},
                                 {"kind", "board"},
                                 {"manufacturer", ""},
                                 {"decor_code", ""},
                                 {"thickness_mm", 18.5},
                                 {"sheet_width_mm", 2800},
                                 {"sheet_height_mm", 2070}}))
        << body.toStdString();
    // QJsonObject sorts its keys and compares without regard to order, so the order on the wire
    // can only be seen in the raw bytes.
    EXPECT_TRUE(body.startsWith(R"({"name":"Premium","kind":"board","manufacturer":"")"))
        << "in the order of the form";

    // The message bar marks the end of the save. There may be no bar at all until then, hence the
    // null check inside the wait.
    ASSERT_TRUE(test::waitUntil([&] {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar && bar->message() == "Material added";
    }));
    EXPECT_EQ(screen->createSheet(), nullptr);
    // The list was read again, and its last request carries paging only: the kind and the search
    // were dropped before that read.
    ASSERT_GT(listRequests().size(), listed);
    EXPECT_EQ(queryOf(listRequests().last()), (QStringList{"limit=20", "offset=0"}));
    EXPECT_EQ(container->read(materialsFilterProvider), MaterialsFilter{});
    EXPECT_EQ(selectedChips(), QStringList{"filter:all"});
    EXPECT_EQ(search->edit()->text(), "") << "the field shows the search in force";
}

TEST_F(MaterialsScreenTest, TheFormIsCheckedBeforeAnythingIsSent)
{
    show();
    MaterialCreateSheet &sheet = openSheet();
    // Saves a blank board. All faulty fields are marked in one go, and the blank sheet width
    // passes because it is optional.
    sheet.saveButton()->click();
    EXPECT_EQ(sheet.nameField()->errorText(), "Required");
    EXPECT_EQ(sheet.thicknessField()->errorText(), "Enter a number");
    EXPECT_EQ(sheet.sheetWidthField()->errorText(), std::nullopt) << "optional when blank";

    // Changing the kind changes the rules: thickness becomes optional and its earlier error goes,
    // while the thickness the edge fits is now required. "-3" does parse as a number, so it gets
    // the message about being greater than zero and not "Enter a number".
    sheet.kindBox()->setCurrentIndex(1);
    type(sheet.nameField(), "ABS");
    type(sheet.edgeWidthField(), "-3");
    sheet.saveButton()->click();
    EXPECT_EQ(sheet.thicknessField()->errorText(), std::nullopt) << "optional for an edge";
    EXPECT_EQ(sheet.fitsThicknessField()->errorText(), "Enter a number");
    EXPECT_EQ(sheet.edgeWidthField()->errorText(), "The number must be greater than zero");
    // Lets the traffic come to rest first, so a request sent late would still be seen by the next
    // check.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(createPath).isEmpty());
}

TEST_F(MaterialsScreenTest, WhileSavingNothingCanBeChangedOrClosed)
{
    show();
    // The stalled reply holds the save open for as long as the checks need, and answerStalled()
    // below ends it.
    site.on("POST", createPath, FakeReply::stall());
    MaterialCreateSheet &sheet = openSheet();
    type(sheet.nameField(), "Premium");
    type(sheet.thicknessField(), "16");
    sheet.saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_TRUE(sheet.isSaving());
    EXPECT_FALSE(sheet.nameField()->isEnabled());
    EXPECT_FALSE(sheet.kindBox()->isEnabled());
    EXPECT_FALSE(sheet.cancelButton()->isEnabled());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    // Tries both ways out, the Escape key and a click near the corner of the sheet, and then runs
    // the events so that a delayed close would have happened before the check.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(5, 5));
    test::drainEvents();
    EXPECT_EQ(screen->createSheet(), &sheet);
    EXPECT_TRUE(sheet.isOpen());
    // A refusal ends the saving but keeps the sheet open. The same Escape that was ignored before
    // must now close it, which ties the block to the saving state.
    site.answerStalled(FakeReply::failure(417, "ValidationError", {"Decor code W1000 exists"}));
    ASSERT_TRUE(test::waitUntil([&] { return !sheet.isSaving(); }));
    // Closing may delete the sheet. The guard turns null in that case, so the wait accepts either
    // a deleted or a closed sheet without touching freed memory.
    QPointer<MaterialCreateSheet> guard(&sheet);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !guard || !guard->isOpen(); }));
}

TEST_F(MaterialsScreenTest, ARefusalIsShownInTheSheetAndALostAnswerClosesItOntoTheList)
{
    show();
    // Two ways for a save to fail with a definite answer: an error whose own message is shown, and
    // a success reply that holds no material, which gives the general message.
    const struct
    {
        const char *name;
        FakeReply reply;
        QString shown;
    } cases[] = {
        {"refused", FakeReply::failure(417, "ValidationError", {"Decor code W1000 exists"}),
         "Decor code W1000 exists"},
        {"not a material", FakeReply::message("ok"), "Something went wrong."},
    };
    MaterialCreateSheet &sheet = openSheet();
    type(sheet.nameField(), "Premium");
    type(sheet.manufacturerField(), "Egger");
    type(sheet.thicknessField(), "16");
    // The cases run on the same open sheet, so the second save also shows that the first failure
    // left the typed values and the save button usable.
    for (const auto &c : cases) {
        site.on("POST", createPath, c.reply);
        sheet.saveButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return sheet.errorBox()->text().has_value(); }))
            << c.name;
        EXPECT_EQ(sheet.errorBox()->text(), c.shown) << c.name;
        ASSERT_TRUE(test::waitUntil([&] { return !sheet.isSaving(); })) << c.name;
        EXPECT_TRUE(sheet.saveButton()->isEnabled()) << c.name;
        EXPECT_EQ(sheet.nameField()->text(), "Premium") << c.name;
        EXPECT_EQ(sheet.manufacturerField()->text(), "Egger") << c.name;
        EXPECT_EQ(screen->createSheet(), &sheet) << c.name;
        // The next attempt starts without the last failure.
        sheet.errorBox()->setText(std::nullopt);
    }
    // Read, then dropped: the material may exist. The sheet is not offered again as it was (its
    // Enter would create it twice): it closes onto the catalogue read again and says so below.
    site.on("POST", createPath, FakeReply::drop());
    QPointer<MaterialCreateSheet> guard(&sheet);
    const qsizetype reads = listRequests().size();
    sheet.saveButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !guard || !guard->isOpen(); }));
    // Read without a wait: the bar has to be up by the time the sheet has closed.
    const MessageBar *bar = AppFeedback::current(screen.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), DesignStrings::current().writeUnconfirmed);
    // Each save went out once, also the one whose connection broke.
    ASSERT_TRUE(test::waitUntilSettled(site));
    // Three saves were made on this sheet: the refusal, the reply that was not a material and the
    // dropped one. A silent retry would make it four.
    EXPECT_EQ(site.requestsTo(createPath).size(), 3);
    EXPECT_GT(listRequests().size(), reads) << "the catalogue was read again";
}

// Every state of the screen and of its sheet, in both languages and themes, at the narrow and the
// wide window: no text cut, nothing reaching outside its parent, no sideways scrolling, no faint
// text.
TEST_F(MaterialsScreenTest, F5InTheSearchFieldReadsTheListAgain)
{
    show();
    // A widget gets keyboard focus only in the active window, so the window is activated and
    // waited for before setFocus().
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitForFace(list(), Face::rows));
    const qsizetype before = listRequests().size();
    screen->searchField()->edit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->searchField()->edit(), Qt::Key_F5);
    // The rows face has already been reached, so the first read is not counted, and the key has to
    // add one more.
    EXPECT_TRUE(test::waitUntil([&] { return listRequests().size() == before + 1; }));
}

// Goes through two languages, two themes, two widths and eight states, 64 layouts in all, and
// keeps a picture of each.
TEST_F(MaterialsScreenTest, EveryStateFitsBothWidthsInBothThemesAndLanguages)
{
    const struct
    {
        const char *name;
        FakeReply reply;
        bool filtered;
        int sheet; // 0 none, 1 board, 2 edge, 3 saving, 4 error
    } states[] = {
        {"rows", FakeReply::message(rows(6, 0, materialRow)), false, 0},
        {"filtered", FakeReply::message(rows(2, 3, materialRow)), true, 0},
        {"empty", FakeReply::message(QJsonArray{}), true, 0},
        {"error", FakeReply::failure(500, "Exception", {"Сервер недоступен"}), false, 0},
        {"sheet-board", FakeReply::message(rows(3, 0, materialRow)), false, 1},
        {"sheet-edge", FakeReply::message(rows(3, 0, materialRow)), false, 2},
        {"sheet-saving", FakeReply::message(rows(3, 0, materialRow)), false, 3},
        {"sheet-error", FakeReply::message(rows(3, 0, materialRow)), false, 4},
    };
    for (const char *language : {"en", "kk"})
        for (const bool dark : {false, true}) {
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            for (const int width : {700, 1280})
                for (const auto &state : states) {
                    // The first arg() fills three places at once and the second adds the width,
                    // giving for example materials-rows-en-light-700. The name serves both as the
                    // failure trace and as the name of the picture.
                    const QString name = QString("materials-%1-%2-%3-%4")
                                             .arg(state.name, language, dark ? "dark" : "light")
                                             .arg(width);
                    SCOPED_TRACE(name.toStdString());
                    // The previous screen was built on *container, so it is destroyed and its
                    // pending events are run before start() sets up the next round.
                    screen.reset();
                    test::drainEvents();
                    start(language);
                    // Registered after start() and before show(), so the first read of the new
                    // screen gets this state's reply.
                    site.on("GET", listPath, state.reply);
                    // Set on the provider before the screen exists, so the screen comes up already
                    // filtered and no chip has to be tapped.
                    if (state.filtered) {
                        container->notifier(materialsFilterProvider).setKind(MaterialKind::board);
                        container->notifier(materialsFilterProvider).setThickness(16);
                    }
                    show({width, 760});
                    // The states end on different faces, rows, empty or error, so the wait only
                    // asks for loading to be over.
                    ASSERT_TRUE(test::waitUntil([&] { return list().face() != Face::loading; }));
                    QWidget *sheetWindow = nullptr;
                    if (state.sheet) {
                        MaterialCreateSheet &sheet = openSheet();
                        sheetWindow = sheet.window();
                        type(sheet.nameField(), "Premium White");
                        if (state.sheet == 2)
                            sheet.kindBox()->setCurrentIndex(1);
                        // States 3 and 4 need a form that passes its own checks, or no request
                        // would go out. They stay on board, where a name and a thickness are
                        // enough.
                        if (state.sheet >= 3) {
                            type(sheet.thicknessField(), "18,5");
                            site.on("POST", createPath,
                                    state.sheet == 3 ? FakeReply::stall()
                                                     : FakeReply::failure(417, "ValidationError",
                                                                          {"Decor code exists"}));
                            sheet.saveButton()->click();
                            // A stalled save is ready to be pictured once it is saving, a refused
                            // one only once its error text has arrived.
                            ASSERT_TRUE(test::waitUntil([&] {
                                return state.sheet == 3 ? sheet.isSaving()
                                                        : sheet.errorBox()->text().has_value();
                            }));
                        }
                    }
                    test::drainEvents(5);
                    EXPECT_TRUE(test::laidOutWell(*screen));
                    // The sheet may live in the screen's own window or in one of its own; it is
                    // checked separately only when the windows differ.
                    if (sheetWindow && sheetWindow != screen.get())
                        EXPECT_TRUE(test::laidOutWell(*sheetWindow));
                    test::keepPicture(screen.get(), name);
                    // Releases the held request so it does not stay open into the next round.
                    if (state.sheet == 3)
                        site.answerStalled(FakeReply::message("ok"));
                }
        }
}

} // namespace tavrik::test::materials_screen_test
