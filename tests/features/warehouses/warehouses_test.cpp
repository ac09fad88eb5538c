/*
 * Checks the warehouses feature from its data up to its pixels. The first tests feed JSON straight
 * to the row and reply readers. The screen tests then script a fake site's answer for each route,
 * build a real container and screen on it, press what a user would press, and compare the recorded
 * requests, the dialogs and the message bar. Answers are looked up when a request arrives, so the
 * reply for the first listing must be set before the screen is shown, and the reply for a later
 * read after it. The last tests cover plural forms and the layout in both themes.
 */
#include "features/warehouses/presentation/warehouses_screen.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/card_menu.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/warehouses/application/warehouses_list_provider.h"
#include "features/warehouses/data/warehouses_repository.h"
#include "features/warehouses/presentation/warehouse_card.h"
#include "features/warehouses/presentation/warehouse_dialogs.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/double_click_interval.h"
#include "support/failure_of.h"
#include "support/interface_language.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/shown_text.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tavrik::test::warehouses_test {

// The paths come from the repository's own constants, so scripted replies follow a changed path by
// themselves. The prefix is written out here and has to be kept in step by hand.
const QString listingRoute = "/api/method/" + WarehousesRepository::listingPath;
const QString createRoute = "/api/method/" + WarehousesRepository::createPath;
const QString disableRoute = "/api/method/" + WarehousesRepository::setDisabledPath;
const QString defaultRoute = "/api/method/" + WarehousesRepository::setShippingDefaultPath;

// Malformed text or a top-level array gives an empty object, not an error. A typing mistake in a
// literal therefore shows up as a row or reply without fields, so check the literal first when a
// case fails oddly.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One row as the server may send it and the entry it must become. The expected entry lists id,
// display name, disabled, positions and shipping default in that order, and is compared whole, so
// a case also states the fields it is not about.
struct EntryCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold just
    // letters, digits or underscores, as googletest requires.
    const char *name;
    const char *row;
    WarehouseEntry expected;
};

class WarehouseEntryTest : public testing::TestWithParam<EntryCase>
{
};

TEST_P(WarehouseEntryTest, ReadsTheRow)
{
    EXPECT_EQ(WarehouseEntry::fromJson(json(GetParam().row)), GetParam().expected);
}

// The id is taken from "warehouse", then from "name", and is trimmed: " Цех 2 " gives "Цех 2" for
// both id and display name. Null passes on to the next key but an empty text does not, so a null
// "warehouse" with an empty "name" leaves both texts empty although "warehouse_name" holds "x".
// Positions are cut, not rounded: 12.9 gives 12, and so does the text "12.5". Flags accept the
// number one or true, while the texts "1" and "true" count as false. A wrapped object wins over
// fields beside it: "A" inside "message" beats "B" outside.
INSTANTIATE_TEST_SUITE_P(
    Rows, WarehouseEntryTest,
    testing::Values(
        EntryCase{"idAndNameApart",
                  R"({"warehouse":"Stores - T","warehouse_name":"Stores"})",
                  {"Stores - T", "Stores", false, 0, false}},
        EntryCase{"nameAlone", R"({"name":" Цех 2 "})", {"Цех 2", "Цех 2", false, 0, false}},
        EntryCase{"numberId", R"({"warehouse":12})", {"12", "12", false, 0, false}},
        EntryCase{"nullPassesOnEmptyStays",
                  R"({"warehouse":null,"name":"","warehouse_name":"x"})",
                  {"", "", false, 0, false}},
        EntryCase{"flagsNumberOneOrTrue",
                  R"({"disabled":1.0,"is_shipping_default":true})",
                  {"", "", true, 0, true}},
        EntryCase{"flagsAsTextAreFalse",
                  R"({"disabled":"1","is_shipping_default":"true"})",
                  {"", "", false, 0, false}},
        EntryCase{"positionsTruncated", R"({"positions":12.9})", {"", "", false, 12, false}},
        EntryCase{"positionsText", R"({"positions":"12"})", {"", "", false, 12, false}},
        EntryCase{"positionsFractionText", R"({"positions":"12.5"})", {"", "", false, 12, false}},
        EntryCase{"unwrapsMessage",
                  R"({"message":{"name":"A","disabled":1},"name":"B"})",
                  {"A", "A", true, 0, false}},
        EntryCase{"unwrapsData", R"({"data":{"name":"C"}})", {"C", "C", false, 0, false}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WarehousesRepositoryTest, ListingShapes)
{
    EXPECT_TRUE(WarehousesRepository::readListing(json(R"({"message":[]})")).isEmpty());
    // The bare 3 is not an object and is passed over without failing the whole listing, which
    // leaves one entry of the two elements.
    EXPECT_EQ(WarehousesRepository::readListing(json(R"({"data":[{"name":"A"},3]})")).size(), 1);
    // No list where one is expected must be a failure, never an empty listing: otherwise the
    // screen would tell a company with warehouses that it has none.
    for (const char *reply : {R"({"message":{"list":[]}})", R"({})", R"({"message":"x"})"}) {
        try {
            // A reply that is accepted falls through to the recorded failure, which names it. An
            // exception of another type leaves the loop and fails the test by itself.
            WarehousesRepository::readListing(json(reply));
            ADD_FAILURE() << reply;
        } catch (const ServerFailure &failure) {
            EXPECT_EQ(failure.message(), "Сервер не вернул список складов.");
        }
    }
    // An answer to a write without a usable row gives no entry instead of an exception, be it an
    // empty wrapped object or an object with unrelated keys.
    EXPECT_FALSE(WarehousesRepository::readWritten(json(R"({"message":{}})")));
    EXPECT_FALSE(WarehousesRepository::readWritten(json(R"({"other":1})")));
    EXPECT_EQ(WarehousesRepository::readWritten(json(R"({"data":{"name":"A"}})"))->name, "A");
}

// Holds one fake site, one container and one screen per test. The members depend on those declared
// above them: the screen is built from the container and the container's client from the site, so
// destruction in reverse order takes each user down before what it uses. Keep that order when
// adding members.
class WarehousesScreenTest : public ThemedTest
{
public:
    ReducedMotion still{true};
    FakeSite site;
    std::unique_ptr<Container> container;
    std::unique_ptr<WarehousesScreen> screen;

    void SetUp() override
    {
        ThemedTest::SetUp();
        // Gives a test that scripts no listing the empty one. A later reply for the same method
        // and route takes its place.
        site.on("GET", listingRoute, FakeReply::message(QJsonArray{}));
    }

    void TearDown() override
    {
        // The screen goes first, while the container and the fixture's theme still stand, and
        // pending events are run before the base fixture takes its own part down.
        screen.reset();
        drainEvents(5);
        ThemedTest::TearDown();
    }

    // Sets what listing reads get from now on. It does not touch a screen already shown: the new
    // rows appear there after the next read, which is how tests play a change made on the server.
    void list(const char *rows) { site.on("GET", listingRoute, FakeReply::json(json(rows))); }

    // Builds a fresh container and screen and returns once the first listing has ended. A test
    // that calls it again must reset the screen beforehand, because the container is replaced
    // first and the old screen would outlive the container it was built from.
    void show(const QString &language = "en", QSize size = {760, 900})
    {
        // Preferences in memory, a fixed device language and a client bound to the fake site keep
        // the result independent of the machine's own settings and network.
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}),
            frappeClientProvider.overrideWithValue(clientOf(site))});
        screen = std::make_unique<WarehousesScreen>(*container);
        screen->resize(size);
        screen->show();
        settle();
    }

    void settle()
    {
        // Loading ends with a listing or with an error alike, so failure tests use this too. The
        // events run afterwards let the widgets catch up with the provider's new state.
        waitUntil([this] { return !container->read(warehousesListProvider).isLoading(); });
        drainEvents(5);
    }

    // Looks a card up by the warehouse's id, not by its display name. Gives null when the list
    // shows no such card, which tests use to tell which listing is on the screen.
    WarehouseCard *card(const QString &id) const
    {
        return screen->findChild<WarehouseCard *>("warehouseCard:" + id);
    }
    // Waits for a dialog or menu of the given type to be shown under the screen. When the wait
    // runs out it returns the last find, which may be null or not visible, so callers that go on
    // to use the result assert on it or press with care.
    template<typename Dialog> Dialog *dialog() const
    {
        Dialog *found = nullptr;
        waitUntil([&] {
            found = screen->findChild<Dialog *>();
            return found && found->isVisible();
        });
        return found;
    }
    // No bar reads as an empty text, so the result can be polled in a wait before the message has
    // appeared.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
    // Picks an entry from a card's menu by mouse. It suits active warehouses whose control is the
    // menu button; on a disabled one the control starts enabling instead. A failed assertion here
    // leaves this helper alone, not the calling test.
    void choose(const QString &id, const QString &entry)
    {
        QTest::mouseClick(card(id)->control(), Qt::LeftButton);
        auto *menu = dialog<CardMenu>();
        ASSERT_TRUE(menu);
        auto *item = menu->findChild<QWidget *>("cardMenu:" + entry);
        ASSERT_TRUE(item);
        QTest::mouseClick(item, Qt::LeftButton);
    }
};

// The server's order starts with a disabled warehouse, so sections in the right order prove that
// the screen sorts them apart. "Old" is disabled and the shipping default at once and carries no
// positions, which must read as 0.
const char *company = R"({"message":[
    {"warehouse":"Finished Goods - T","warehouse_name":"Finished Goods","disabled":1,
     "positions":3},
    {"warehouse":"Main","name":"Main","is_shipping_default":1,"positions":1},
    {"warehouse":"Workshop 2 - T","warehouse_name":"Workshop 2","positions":0},
    {"warehouse":"Old - T","warehouse_name":"Old","disabled":true,"is_shipping_default":true}]})";

TEST_F(WarehousesScreenTest, SectionsCardsAndTheActionMatrix)
{
    list(company);
    show();
    ASSERT_NE(card("Main"), nullptr);
    // What one card must show. The control is the card's single action: a menu on an active
    // warehouse, enabling on a disabled one, and none on the active shipping default.
    struct Row
    {
        const char *id;
        const char *chip;    // "" for none
        const char *control; // "" for none
        bool idLine;
        const char *positions;
    };
    // "Old" settles which chip wins when both would fit: it shows the shipping default one, yet
    // still offers enabling. The count has a singular form of its own, seen on "Main".
    for (const Row &row :
         {Row{"Main", "Shipping Default", "", false, "1 item position"},
          Row{"Workshop 2 - T", "", "warehouseMenu", true, "0 item positions"},
          Row{"Finished Goods - T", "Disabled", "warehouseEnable", true, "3 item positions"},
          Row{"Old - T", "Shipping Default", "warehouseEnable", true, "0 item positions"}}) {
        WarehouseCard *c = card(row.id);
        ASSERT_NE(c, nullptr) << row.id;
        auto *chip = c->findChild<StatusChip *>("warehouseChip");
        // A missing chip gives a null QString, which Qt treats as equal to an empty one, so "" in
        // the table matches a card without a chip. The control's name below works the same way.
        EXPECT_EQ(chip ? chip->label() : QString(), QString(row.chip)) << row.id;
        EXPECT_EQ(c->control() ? c->control()->objectName() : QString(), QString(row.control))
            << row.id;
        // The id has a line of its own where it differs from the display name. "Main" is called
        // the same in both, so a second line would repeat it.
        EXPECT_EQ(c->findChild<TextBlock *>("warehouseId") != nullptr, row.idLine) << row.id;
        EXPECT_EQ(c->findChild<TextBlock *>("warehousePositions")->text(), QString(row.positions));
    }
    // Active ones first in the server's order, then the disabled section.
    const int mainTop = card("Main")->mapTo(screen.get(), QPoint()).y();
    // Positions are mapped to the screen, since a card's own y counts from its parent and could
    // not be compared across the two sections.
    const int workshopTop = card("Workshop 2 - T")->mapTo(screen.get(), QPoint()).y();
    const int disabledTop = card("Finished Goods - T")->mapTo(screen.get(), QPoint()).y();
    EXPECT_LT(mainTop, workshopTop);
    EXPECT_LT(workshopTop, disabledTop);
    EXPECT_NE(screen->findChild<QPushButton *>("warehousesAddText"), nullptr);
}

TEST_F(WarehousesScreenTest, OnlyDisabledWarehousesShowOnlyTheirSection)
{
    list(R"({"message":[{"name":"A","disabled":1}]})");
    show();
    EXPECT_NE(screen->findChild<QWidget *>("warehousesDisabledLabel"), nullptr);
    // The text button belongs to the active section and goes with it, so the header's icon button
    // has to remain a way to create a warehouse.
    EXPECT_EQ(screen->findChild<QPushButton *>("warehousesAddText"), nullptr);
    QTest::mouseClick(screen->findChild<IconButton *>("warehousesAdd"), Qt::LeftButton);
    EXPECT_NE(dialog<CreateWarehouseDialog>(), nullptr);
}

TEST_F(WarehousesScreenTest, AnEmptyListOffersToCreateOne)
{
    // No listing is scripted here: the empty one from SetUp is what this test is about.
    show();
    ASSERT_NE(screen->findChild<QWidget *>("warehousesEmpty"), nullptr);
    EXPECT_NE(screen->findChild<QWidget *>("warehousesTip"), nullptr);
    QTest::mouseClick(screen->findChild<QPushButton *>("warehousesEmptyAdd"), Qt::LeftButton);
    auto *create = dialog<CreateWarehouseDialog>();
    ASSERT_NE(create, nullptr);
    // The name field takes the focus by itself, so the user can type at once without a click.
    EXPECT_TRUE(create->nameField()->edit()->hasFocus());
}

TEST_F(WarehousesScreenTest, ABlankNameIsCheckedAndNothingIsSent)
{
    show();
    screen->openCreateDialog();
    auto *create = dialog<CreateWarehouseDialog>();
    QTest::keyClicks(create->nameField()->edit(), "   ");
    QTest::keyClick(create->nameField()->edit(), Qt::Key_Return);
    // Waiting for the site to settle gives a wrongly sent request time to be recorded. Without it
    // the check for no requests could pass too early.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(create->nameField()->errorText(), "Enter warehouse name");
    EXPECT_TRUE(site.requestsTo(createRoute).isEmpty());
    EXPECT_TRUE(create->isVisible());
}

TEST_F(WarehousesScreenTest, ARefusedCreateKeepsTheDialogWithTheServersTextAndTheName)
{
    show();
    site.on("POST", createRoute,
            FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Name is taken"}));
    screen->openCreateDialog();
    auto *create = dialog<CreateWarehouseDialog>();
    create->nameField()->edit()->insert("  Цех 2 "); // keyClicks takes ASCII only
    QTest::mouseClick(create->confirmButton(), Qt::LeftButton);
    // The box holds no text until a refusal arrives, so having a value marks the end of the
    // answer.
    ASSERT_TRUE(waitUntil([&] { return create->errorBox()->text().has_value(); }));
    EXPECT_EQ(create->errorBox()->text(), "Name is taken");
    // The field keeps the text exactly as typed, spaces included, while the request carries it
    // trimmed: "  Цех 2 " stays on screen and "Цех 2" is sent.
    EXPECT_EQ(create->nameField()->text(), "  Цех 2 ");
    EXPECT_EQ(site.requestsTo(createRoute).at(0).json(), QJsonObject({{"name", "Цех 2"}}));
    // The refusal can be on screen while the write still counts as running, and a press during a
    // write sends nothing. The retry below would be lost without this wait.
    ASSERT_TRUE(waitUntil([&] { return !create->isWriting(); }));

    site.on("POST", createRoute, FakeReply::message(QJsonObject{{"name", "Цех 2"}}));
    // Forgets the listing read made by show() and the refused attempt, so the listing request
    // awaited below can come only from after the second press.
    site.clearRequests();
    QTest::mouseClick(create->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack() == "Warehouse 'Цех 2' created"; }));
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(listingRoute).isEmpty(); }));
}

TEST_F(WarehousesScreenTest, SettingTheShippingDefaultSendsTheTrimmedIdAndListsAgain)
{
    // The id arrives with spaces around it. It is trimmed when read, so both the card's name and
    // the request use "Workshop 2 - T".
    list(R"({"message":[{"warehouse":" Workshop 2 - T ","warehouse_name":"Workshop 2"}]})");
    show();
    site.on("POST", defaultRoute,
            FakeReply::message(
                QJsonObject{{"warehouse", "Workshop 2 - T"}, {"warehouse_name", "Workshop 2"}}));
    // Clears the first listing read, so that the one awaited at the end is the read that follows
    // the write.
    site.clearRequests();
    choose("Workshop 2 - T", "shipping_default");
    ASSERT_TRUE(
        waitUntil([&] { return snack() == "Warehouse 'Workshop 2' set as shipping default"; }));
    EXPECT_EQ(site.requestsTo(defaultRoute).at(0).json(),
              QJsonObject({{"warehouse", "Workshop 2 - T"}}));
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(listingRoute).isEmpty(); }));
}

// The connection broke after the server read the request: the warehouse may have been disabled.
// The confirmation closes onto the list read again, where the user sees it, and says so below.
TEST_F(WarehousesScreenTest, ADroppedConnectionClosesTheConfirmationOntoTheListReadAgain)
{
    list(R"({"message":[{"name":"Workshop"}]})");
    show();
    site.on("POST", disableRoute, FakeReply::drop());
    choose("Workshop", "disable");
    // A guarded pointer, because the dialog may be deleted once it has closed. The wait after the
    // press accepts either state and tests for null first.
    QPointer<WarehouseStateDialog> confirm = dialog<WarehouseStateDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<TextBlock *>("warehouseStateMessage")->text(),
              "Disable warehouse 'Workshop'? It will no longer appear in new documents, stock "
              "history remains preserved.");
    // Clearing the requests and replacing the listing both come before the press: the count of one
    // then covers the read after the write, and that read already finds the warehouse disabled.
    site.clearRequests();
    list(R"({"message":[{"name":"Workshop","disabled":1}]})");
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !confirm || !confirm->isOpen(); }));
    EXPECT_EQ(snack(), DesignStrings::current().writeUnconfirmed);
    EXPECT_EQ(site.requestsTo(listingRoute).size(), 1) << "the list was read again";
    // One request and no more: a broken connection must not make the client send the change again
    // by itself, since the first may have been carried out.
    ASSERT_EQ(site.requestsTo(disableRoute).size(), 1);
    EXPECT_EQ(site.requestsTo(disableRoute).at(0).json(),
              QJsonObject({{"warehouse", "Workshop"}, {"disabled", true}}));
}

// «Новый склад» answered 200 with a page that is not the server's reply: the warehouse may have
// been made. The dialog closes onto the list read again, which shows it, and says so at the
// bottom; Enter pressed twice more creates nothing (on "New warehouse" it only opens a fresh,
// empty dialog, where Enter asks for a name).
TEST_F(WarehousesScreenTest, AnUnreadableAnswerClosesOntoTheListAndEnterTwiceCreatesOnce)
{
    DesktopInput::install(); // as the application does: Enter presses a focused button
    // Keeps the message up through the waits that follow, so its text can still be read. The guard
    // below puts back four seconds even when an assertion leaves the test early.
    AppFeedback::setDisplayTime(std::chrono::minutes(1));
    const auto restore = qScopeGuard([] { AppFeedback::setDisplayTime(std::chrono::seconds(4)); });
    const InterfaceLanguage russian("ru");
    list(R"({"message":[{"name":"Workshop"}]})");
    show("ru");
    // Keyboard focus needs an active window. Without it the Enter presses would have no focus
    // window to go to.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    site.on("POST", createRoute,
            FakeReply::raw(200, "<html><body>Saved</body></html>", "text/html"));
    // Set after show(), so the first listing has one warehouse and a "Store" card can come only
    // from the list read again.
    list(R"({"message":[{"name":"Workshop"},{"name":"Store"}]})");
    // Sends the key to whichever window has the focus, not to a chosen widget. That way the test
    // follows the focus as a user's keyboard does and notices when it lands somewhere else.
    const auto enter = [] { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return); };
    QPushButton *add = nullptr;
    // Buttons of this name may exist more than once while the list is being redrawn, so the
    // visible one is taken.
    for (QPushButton *button : screen->findChildren<QPushButton *>("warehousesAddText"))
        if (button->isVisible())
            add = button;
    ASSERT_NE(add, nullptr);
    add->setFocus(Qt::TabFocusReason);
    enter();
    QPointer<CreateWarehouseDialog> create = dialog<CreateWarehouseDialog>();
    ASSERT_NE(create, nullptr);
    QTest::keyClicks(create->nameField()->edit(), "Store");
    enter();
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(createRoute).size() == 1; }));
    // Once the write has ended and the list read again has landed: the dialog is gone, or (as
    // it was) offered again with the name.
    const auto settled = [&] {
        const auto *open = screen->findChild<CreateWarehouseDialog *>();
        return (!open || !open->isWriting()) &&
               !container->read(warehousesListProvider).isLoading() && requestsSettled({&site});
    };
    ASSERT_TRUE(waitUntil(settled));
    // The guarded pointer turns null if the dialog is deleted, so gone and closed both pass here.
    EXPECT_FALSE(create && create->isOpen()) << "the dialog is not offered again as it was";
    EXPECT_EQ(snack(), "Не удалось прочитать ответ сервера. Возможно, изменения сохранены: "
                       "проверьте, прежде чем повторять.");
    EXPECT_NE(card("Store"), nullptr) << "the list shows what the server made";

    for (int press = 0; press < 2; ++press) {
        enter();
        drainEvents(5);
        // Each press is allowed to finish before the next. The first may open a new dialog, and
        // the second then reaches that dialog's empty field.
        ASSERT_TRUE(waitUntil(settled));
    }
    EXPECT_EQ(site.requestsTo(createRoute).size(), 1);
    // A dialog other than the first one is the fresh one. It must not inherit the name "Store", or
    // one more Enter would create the warehouse again.
    if (auto *fresh = screen->findChild<CreateWarehouseDialog *>(); fresh && fresh != create) {
        EXPECT_TRUE(fresh->nameField()->text().isEmpty());
        fresh->reject();
    }
}

// Each write, whatever it is answered, is followed by a new read of the list; pressed again
// while that read is held, it sends nothing more, and it takes presses again once the list has
// landed. A warehouse created whose reply cannot be read is shown, so nobody creates it twice.
TEST_F(WarehousesScreenTest, EveryWriteLeavesOnceAndListsAgainWhateverItsAnswer)
{
    const char *before = R"({"message":[{"name":"Workshop"},{"name":"Old","disabled":1}]})";
    // "New" is in this listing for every row, the enabling and default ones too. Its card
    // therefore proves that the second read reached the screen, whatever the write was.
    const char *after = R"({"message":[{"name":"Workshop"},{"name":"Old","disabled":1},
                                       {"name":"New"}]})";
    // One kind of write with one kind of answer. The loop below runs the same steps for each row,
    // and the two functions hide how that write is started and how it shows that it is running.
    struct Row
    {
        const char *name;
        QString route;
        FakeReply reply;
        // Opens what sends the write and presses it; called twice.
        std::function<void(WarehousesScreenTest &)> press;
        // The control or dialog pressed shows that its write runs.
        std::function<bool(WarehousesScreenTest &)> busy;
        bool succeeds;
        // The answer leaves open whether it was done: the dialog closes onto the list.
        bool mayHaveBeenDone = false;
    };
    // Presses Enter just when the dialog is visible, so a second press after it has closed does
    // nothing instead of reaching a hidden dialog.
    const auto confirmIn = [](auto *dialog) {
        if (dialog && dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Return);
    };
    // The first call opens the dialog and types the name. The second finds the dialog still there
    // and merely presses again, which is the repeat the test is after.
    const auto create = [&](WarehousesScreenTest &t) {
        if (!t.screen->findChild<CreateWarehouseDialog *>()) {
            t.screen->openCreateDialog();
            t.dialog<CreateWarehouseDialog>()->nameField()->edit()->insert("New");
        }
        confirmIn(t.screen->findChild<CreateWarehouseDialog *>());
    };
    const auto creating = [](WarehousesScreenTest &t) {
        auto *dialog = t.screen->findChild<CreateWarehouseDialog *>();
        return dialog && dialog->isWriting();
    };
    // Opens the confirmation from the disabled card's control on the first call and reuses the
    // open one on the second.
    const auto enable = [&](WarehousesScreenTest &t) {
        if (!t.screen->findChild<WarehouseStateDialog *>())
            QTest::mouseClick(t.card("Old")->control(), Qt::LeftButton);
        confirmIn(t.dialog<WarehouseStateDialog>());
    };
    const auto changing = [](WarehousesScreenTest &t) {
        auto *dialog = t.screen->findChild<WarehouseStateDialog *>();
        return dialog && dialog->isWriting();
    };
    // The first press through the card's button, the second through its context menu.
    const auto makeDefault = [](WarehousesScreenTest &t) {
        WarehouseCard *workshop = t.card("Workshop");
        // The recorded requests tell the first call from the second, so they must be cleared
        // before the first press. The context menu is the way round a button that is disabled
        // while the write runs.
        if (t.site.requestsTo(defaultRoute).isEmpty())
            QTest::mouseClick(workshop->control(), Qt::LeftButton);
        else
            workshop->openMenu(workshop->mapToGlobal(QPoint(8, 8)));
        auto *menu = t.dialog<CardMenu>();
        ASSERT_TRUE(menu);
        QTest::mouseClick(menu->findChild<QWidget *>("cardMenu:shipping_default"), Qt::LeftButton);
    };
    // This write has no dialog to ask, so the card's disabled control stands for it.
    const auto defaulting = [](WarehousesScreenTest &t) {
        return !t.card("Workshop")->control()->isEnabled();
    };
    const FakeReply refused = FakeReply::failure(417, "ValidationError", {"Not allowed"});
    // Two answers with status 200 are told apart. JSON holding a text where a row belongs leaves
    // the dialog open with an error, while a page that is not JSON leaves the outcome open, so the
    // dialog closes onto the list.
    const QList<Row> rows{
        {"createUnreadable", createRoute, FakeReply::message(QStringLiteral("ok")), create,
         creating, false},
        {"createNotJson", createRoute, FakeReply::raw(200, "<html>Saved</html>", "text/html"),
         create, creating, false, true},
        {"createRefused", createRoute, refused, create, creating, false},
        {"createDone", createRoute, FakeReply::message(QJsonObject{{"name", "New"}}), create,
         creating, true},
        {"enableFailed", disableRoute, FakeReply::failure(500, "Exception"), enable, changing,
         false},
        {"enableDone", disableRoute, FakeReply::message(QJsonObject{{"name", "Old"}}), enable,
         changing, true},
        {"defaultRefused", defaultRoute, refused, makeDefault, defaulting, false},
        {"defaultDone", defaultRoute, FakeReply::message(QJsonObject{{"name", "Workshop"}}),
         makeDefault, defaulting, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        list(before);
        show();
        site.on("POST", row.route, row.reply);
        // Replaces the listing after show() has had its own, so the read that follows the write is
        // the one held back.
        site.on("GET", listingRoute, FakeReply::stall());
        site.clearRequests();
        row.press(*this);
        // One held read means that the write has been answered already. What keeps the control
        // busy from here on is the list, not the write.
        ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
        EXPECT_TRUE(row.busy(*this));
        row.press(*this);
        // Gives a second write, had the press sent one, time to reach the site before the count.
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo(row.route).size(), 1);
        // Comes before the held read is answered, so a further read would get the new listing too
        // and not be held in its turn.
        list(after);
        site.answerStalled(FakeReply::json(json(after)));
        ASSERT_TRUE(waitUntil([&] { return !row.busy(*this); }));
        ASSERT_TRUE(waitUntilSettled(site));
        // Counted again after the control is free: a press made while busy must be dropped, not
        // kept and sent later.
        EXPECT_EQ(site.requestsTo(row.route).size(), 1) << "nothing more once it is free";
        EXPECT_TRUE(waitUntil([&] { return card("New") != nullptr; }))
            << "the list as the server holds it now";
        // Looks for the common base, so the create and the confirmation dialog are both found. A
        // dialog still open means a refusal the user can retry, with the error shown and the
        // button working.
        RequestDialog *open = screen->findChild<RequestDialog *>();
        if (open && open->isVisible()) {
            EXPECT_FALSE(row.succeeds);
            EXPECT_FALSE(row.mayHaveBeenDone) << "offered again as it was";
            EXPECT_TRUE(open->errorBox()->text().has_value());
            EXPECT_TRUE(open->confirmButton()->isEnabled());
            open->reject();
        } else if (row.succeeds) {
            EXPECT_FALSE(snack().isEmpty());
        } else if (row.mayHaveBeenDone) {
            EXPECT_EQ(snack(), DesignStrings::current().writeAnswerUnreadable);
        } else {
            // A write without a dialog of its own tells its refusal in the message bar.
            EXPECT_EQ(snack(), "Not allowed");
        }
        // The next pass builds a new container, so this screen has to be gone before show() runs
        // again.
        screen.reset();
        drainEvents(5);
    }
}

// "New warehouse" from the list's header, by the keyboard as a new user goes: once the warehouse
// is created the dialog is gone, the focus is back on "New warehouse" (drawn anew with the list
// read again), and Enter creates nothing more: pressed there it only opens a fresh dialog.
TEST_F(WarehousesScreenTest, AfterACreateTheFocusIsBackOnNewWarehouseAndEnterCreatesNothing)
{
    // Makes the double-click interval something the test steps over instead of waiting for.
    test::SteppedClock clock;
    DesktopInput::install(); // as the application does: Enter presses a focused button
    list(R"({"message":[{"name":"Workshop"}]})");
    show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    site.on("POST", createRoute, FakeReply::message(QJsonObject{{"name", "Store"}}));
    list(R"({"message":[{"name":"Workshop"},{"name":"Store"}]})");
    // Looked up anew at each call, because the list read again draws another button and an earlier
    // pointer would no longer be the one on screen.
    const auto addButton = [&] {
        QPushButton *shown = nullptr;
        for (QPushButton *button : screen->findChildren<QPushButton *>("warehousesAddText"))
            if (button->isVisible())
                shown = button;
        return shown;
    };
    const auto enter = [] { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return); };
    addButton()->setFocus(Qt::TabFocusReason);
    enter();
    QPointer<CreateWarehouseDialog> create = dialog<CreateWarehouseDialog>();
    ASSERT_NE(create, nullptr);
    QTest::keyClicks(create->nameField()->edit(), "Store");
    enter();
    ASSERT_TRUE(waitUntil([&] { return snack() == "Warehouse 'Store' created"; }));
    // Waits for the deletion, not just for the close, so that a dialog found further down is
    // certain to be a new one.
    ASSERT_TRUE(waitUntil([&] { return !create; })) << "a dialog not used again is deleted";
    ASSERT_NE(card("Store"), nullptr);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Compared with the button found now, which shows that the focus was given to the redrawn
    // button and not lost with the old one.
    EXPECT_EQ(focused, addButton());
    EXPECT_EQ(accessibleName(focused), "New warehouse");

    // The user's next Enter, a press of its own: one within the double-click interval of the
    // dialog's close is the rest of the press that closed it, and is held.
    clock.passDoubleClickInterval();
    enter();
    // Settled: whatever Enter started has ended and the list it read again has landed.
    ASSERT_TRUE(waitUntil([&] {
        const auto *open = screen->findChild<CreateWarehouseDialog *>();
        return (!open || !open->isWriting()) &&
               !container->read(warehousesListProvider).isLoading();
    }));
    // The Enter pressed on the focused button opened a dialog and sent nothing: the count is still
    // the one from the first creation.
    EXPECT_EQ(site.requestsTo(createRoute).size(), 1);
    auto *fresh = screen->findChild<CreateWarehouseDialog *>();
    ASSERT_NE(fresh, nullptr) << "Enter pressed the focused \"New warehouse\"";
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(fresh->nameField()->text().isEmpty());
    fresh->reject();
}

// "New warehouse" from the page's header («+»), by the keyboard: once the warehouse is created
// the focus is on its card, the row the user made, not on the header (where the arrow beside
// «+» would take the next Enter off the page); Enter there opens that warehouse's menu.
TEST_F(WarehousesScreenTest, AfterACreateFromTheHeaderTheFocusIsOnTheNewWarehousesCard)
{
    DesktopInput::install(); // as the application does: Enter presses a focused button
    list(R"({"message":[{"name":"Workshop"},{"name":"Yard","disabled":1}]})");
    show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    site.on("POST", createRoute, FakeReply::message(QJsonObject{{"name", "Store"}}));
    // The new warehouse comes between the other two, so focusing simply the first or the last card
    // would not pass.
    list(R"({"message":[{"name":"Workshop"},{"name":"Store"},{"name":"Yard","disabled":1}]})");
    const auto enter = [] { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return); };
    auto *add = screen->findChild<IconButton *>("warehousesAdd");
    ASSERT_NE(add, nullptr);
    add->setFocus(Qt::TabFocusReason);
    enter();
    QPointer<CreateWarehouseDialog> create = dialog<CreateWarehouseDialog>();
    ASSERT_NE(create, nullptr);
    QTest::keyClicks(create->nameField()->edit(), "Store");
    enter();
    ASSERT_TRUE(waitUntil([&] { return snack() == "Warehouse 'Store' created"; }));
    ASSERT_TRUE(waitUntil([&] { return !create; }));
    // Lets events left over from the close run, so the focus is read where it comes to rest.
    drainEvents(5);
    ASSERT_NE(card("Store"), nullptr);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus belongs on the card's control, the menu button, not on the card itself, so that
    // the next Enter acts on the new warehouse.
    EXPECT_EQ(focused, card("Store")->control())
        << "the focus is on " << focused->objectName().toStdString();

    enter();
    auto *menu = dialog<CardMenu>();
    ASSERT_NE(menu, nullptr) << "Enter opened the new warehouse's menu";
    EXPECT_EQ(site.requestsTo(createRoute).size(), 1);
    menu->close();
}

// A refusal answered at once, and the second press of a double click (the mouse's, or Enter
// pressed twice) after it: the second press is part of the first and sends nothing. Past the
// interval a press is a press again.
TEST_F(WarehousesScreenTest, ASecondPressWithinTheDoubleClickIntervalSendsNothing)
{
    test::SteppedClock clock;
    // Fixes the interval at 400 ms for this test, whatever the desktop is set to, so that the 300
    // ms step below is certain to fall inside it.
    const test::DoubleClickInterval interval(400);
    show();
    site.on("POST", createRoute,
            FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Name is taken"}));
    // Both ways of confirming go through the same steps, since a mouse click and Enter in the name
    // field reach the write by different routes.
    const QList<std::pair<const char *, std::function<void(CreateWarehouseDialog &)>>> presses{
        {"mouse",
         [](CreateWarehouseDialog &d) { QTest::mouseClick(d.confirmButton(), Qt::LeftButton); }},
        {"Enter",
         [](CreateWarehouseDialog &d) { QTest::keyClick(d.nameField()->edit(), Qt::Key_Return); }},
    };
    for (const auto &[name, press] : presses) {
        SCOPED_TRACE(name);
        // The counts below, one and then two, are per pass and would add up across the two ways of
        // pressing without this.
        site.clearRequests();
        screen->openCreateDialog();
        auto *create = dialog<CreateWarehouseDialog>();
        ASSERT_NE(create, nullptr);
        create->nameField()->edit()->insert("Store");
        press(*create);
        ASSERT_TRUE(waitUntil([&] { return create->errorBox()->text() == "Name is taken"; }));
        // 300 ms after the first press is within the 400 ms, so the press that follows belongs to
        // the first, although the refusal is already on screen and a retry would otherwise be
        // allowed.
        clock.advance(std::chrono::milliseconds(300));
        press(*create);
        ASSERT_TRUE(waitUntil([&] { return create->confirmButton()->isEnabled(); }));
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(site.requestsTo(createRoute).size(), 1);
        clock.passDoubleClickInterval();
        // The same press as before, now past the interval, must send a second request: a refused
        // name stays open to a retry.
        press(*create);
        EXPECT_TRUE(waitUntil([&] { return site.requestsTo(createRoute).size() == 2; }));
        ASSERT_TRUE(waitUntil([&] { return create->confirmButton()->isEnabled(); }));
        create->reject();
        // Keeps the closing of this dialog from counting as the start of a double click for the
        // first press of the next pass.
        clock.passDoubleClickInterval();
    }
}

TEST_F(WarehousesScreenTest, ListingFailuresShowUnderTheTip)
{
    struct Case
    {
        FakeReply reply;
        const char *title;
        const char *detail;
    };
    // A reply of the wrong shape shows the general title with no detail, so the reader's own
    // message about the missing list stays off the screen. A refusal by the server adds the
    // server's words as the detail.
    for (const Case &c :
         {Case{FakeReply::json(json(R"({"message":{"warehouses":[]}})")), "Something went wrong.",
               ""},
          Case{FakeReply::failure(403, "frappe.exceptions.PermissionError", {"Not permitted"}),
               "You don't have access to this.", "Not permitted"}}) {
        // Set before show(), because here it is the first listing read that has to fail.
        site.on("GET", listingRoute, c.reply);
        show();
        auto *error = screen->findChild<ErrorView *>("warehousesError");
        ASSERT_NE(error, nullptr) << c.title;
        EXPECT_EQ(error->title()->text(), c.title);
        // A message widget that is absent and one that is hidden both count as no detail, so the
        // check does not depend on which of the two the view uses.
        const QString detail =
            error->message() && error->message()->isVisible() ? error->message()->text() : "";
        EXPECT_EQ(detail, c.detail);
        EXPECT_TRUE(screen->findChild<QWidget *>("warehousesTip")->isVisible());
        screen.reset();
    }
}

TEST(WarehousesTextsTest, PositionsCountPlurals)
{
    struct Case
    {
        const char *language;
        int count;
        const char *text;
    };
    // Russian needs more than one and many: 2 and 22 take "позиции" while 5 takes "позиций", so 22
    // shows that the last digit decides. Kazakh keeps "позиция" after 5, and English uses the
    // plural for 0.
    for (const Case &c : {Case{"en", 0, "0 item positions"}, Case{"en", 1, "1 item position"},
                          Case{"ru", 2, "2 позиции"}, Case{"ru", 5, "5 позиций"},
                          Case{"ru", 22, "22 позиции"}, Case{"kk", 5, "5 позиция"}})
        EXPECT_EQ(lookupAppLocalizations(c.language)->warehousesPositionsCount(c.count),
                  QString::fromUtf8(c.text))
            << c.language << c.count;
}

// Adds parameters to the screen fixture through the interface class alone. TestWithParam would
// bring in a second testing::Test base beside the one the fixture already has.
class WarehousesRenderTest : public WarehousesScreenTest,
                             public testing::WithParamInterface<std::tuple<bool, int>>
{
};

// The list in Russian and its create dialog, in both themes, narrow and wide: the cards within the
// width, the dialog at most 600 px, and nothing cut, outside its parent, scrolling sideways or
// faint.
TEST_P(WarehousesRenderTest, TheListAndTheCreateDialogFitTheWidth)
{
    const auto [dark, width] = GetParam();
    // The theme is installed before the screen is built, so the widgets are laid out and painted
    // with it from the start.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    list(company);
    show("ru", QSize(width, 900));
    // Theme and width go into the names, for example "dark-700", so the four runs do not share a
    // picture name.
    const QString tag = QString("%1-%2").arg(dark ? "dark" : "light").arg(width);
    test::expectLaidOut(*screen, "warehouses-" + tag);
    screen->openCreateDialog();
    auto *create = dialog<CreateWarehouseDialog>();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(laidOutWell(*create)) << "the dialog";
    keepPicture(screen.get(), "warehouses-create-" + tag);
    // Maps each card's right edge to the screen's coordinates, so a card inside an indented
    // section is measured from the window's left side and must end within 700 or 1280.
    for (WarehouseCard *c : screen->findChildren<WarehouseCard *>())
        EXPECT_LE(c->mapTo(screen.get(), QPoint(c->width(), 0)).x(), width);
    // Measures the panel and not the dialog around it, since the limit of 600 concerns the visible
    // box. Both widths exceed 600, so the window alone would not enforce it.
    EXPECT_LE(create->panel()->width(), 600);
    create->reject();
}

// Two themes by two widths make four runs.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, WarehousesRenderTest,
                         testing::Combine(testing::Bool(), testing::Values(700, 1280)));

} // namespace tavrik::test::warehouses_test
