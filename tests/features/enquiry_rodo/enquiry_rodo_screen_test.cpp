/*
 * Drives the enquiry screen against a scripted site and checks what it shows and what it sends. A
 * test scripts the site's answers first, then calls show(), which signs in, builds the screen and
 * waits for it to settle; from there the test types, presses and reads the recorded requests. A
 * later answer for the same path takes the place of the earlier one, and this is how tests move
 * the server from one state to the next. The parameterised suites run one scenario over the states
 * and steps of the pipeline, and the last tests check thumbnails and layout.
 */
#include "core/auth/session_controller.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_strings.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"
#include "features/enquiry_rodo/data/image_picker_service_impl.h"
#include "features/enquiry_rodo/data/measurement_photo_repository.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_photo_thumbnail.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"
#include "l10n/lookup_app_localizations.h"
#include "support/fake_clock.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "support/shown_text.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrik::test::enquiry_rodo_screen_test {

using test::FakeReply;

const QString capturesPath = QStringLiteral("/api/resource/Capture");
// This path is routed as it stands, while draftPath, acceptPath and recordPath are method names
// that need the /api/method/ prefix before the fake site can match them.
const QString convertPath = EnquiryRodoRepository::convertPath;
const QString draftRoute = QStringLiteral("/api/method/") + EnquiryRodoRepository::draftPath;
const QString acceptRoute = QStringLiteral("/api/method/") + EnquiryRodoRepository::acceptPath;
const QString membersPath = QStringLiteral("/api/method/tavrik_manufacturing.api.staff.members");

// Builds a capture as the site returns it. The enquiry key is present even when empty, which
// stands for a capture not yet converted; customer_hint is left out altogether when there is none.
QJsonObject capture(const QString &name, const QString &spoken, const QString &hint = {},
                    const QString &enquiry = {})
{
    QJsonObject object{{"name", name}, {"spoken_text", spoken}, {"enquiry", enquiry}};
    if (!hint.isEmpty())
        object.insert("customer_hint", hint);
    return object;
}

// The enabled flag goes out as the number 1 or 0, not as a JSON boolean, so the staff list parser
// meets a number here.
QJsonObject member(const QString &email, const QString &name, bool enabled)
{
    return {{"email", email},         {"full_name", name},          {"first_name", name},
            {"position", "measurer"}, {"enabled", enabled ? 1 : 0}, {"is_owner", false}};
}

// Picks the files it was given.
class ScriptedPicker : public ImagePickerService
{
public:
    // Handed over whole on each gallery pick, so a test fills it before pressing the gallery
    // button.
    QList<PickedPhoto> gallery;
    QCoro::Task<QList<PickedPhoto>> pickMultiImage() override { co_return gallery; }
    QCoro::Task<std::optional<PickedPhoto>> pickImageFromCamera() override
    {
        // The scripted camera yields no photo. The test about the camera text therefore uses the
        // desktop picker instead.
        co_return std::nullopt;
    }
};

// The fixture behind the screen tests. Settings that show() reads, such as clock, desktopPicker
// and the routes, have to be in place before it is called, because the container's overrides are
// fixed at the start.
class EnquiryRodoScreenTest : public test::ThemedTest
{
protected:
    // The order of these members matters: they are destroyed in reverse, so the screen goes before
    // the router and before the harness whose container it was built on.
    test::SessionHarness harness;
    Router router{RouteTable::application(), {}, QStringLiteral("/enquiry-flow")};
    std::unique_ptr<EnquiryRodoScreen> screen;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    bool desktopPicker = false;           // the computer's own picker in place of the scripted one
    std::optional<test::FakeClock> clock; // none: the real clock

    // One capture CAP-1 (without enquiry unless given), the staff list and no further links.
    void route(QJsonArray captures, const QJsonObject &first)
    {
        // The list answers with all the captures given, but only `first` gets an answer of its
        // own. A test that shows another capture adds that route itself, as the one for CAP-3
        // does.
        harness.site.on("GET", capturesPath, FakeReply::data(captures));
        harness.site.on("GET", capturesPath + "/" + first["name"].toString(),
                        FakeReply::data(first));
        // One enabled and one disabled member, so that a test can tell whether the disabled one is
        // kept out of the measurer choice.
        harness.site.on("GET", membersPath,
                        FakeReply::message(QJsonArray{member("m1@tavrik.kz", "Marat", true),
                                                      member("m2@tavrik.kz", "Off", false)}));
    }

    // Scripts what the site holds for OPP-1. A link that is not made answers with an empty list,
    // not with a failure, so the screen sees a step still to do. Tests call it again later to
    // change the state under an open screen.
    void routeEnquiry(bool measured, bool proposal, bool order)
    {
        harness.site.on("GET", "/api/resource/Opportunity/OPP-1",
                        FakeReply::data(QJsonObject{{"name", "OPP-1"}, {"party_name", "CUST-1"}}));
        // The measurement is kept as a comment on the enquiry: its text, line break included, is
        // what the done box of section 2 is expected to show after its "Measurement: " label.
        harness.site.on(
            "GET", "/api/resource/Comment",
            FakeReply::data(measured ? QJsonArray{QJsonObject{
                                           {"name", "C1"}, {"content", "TAVRIK: замер\n3200x600"}}}
                                     : QJsonArray{}));
        harness.site.on(
            "GET", "/api/resource/Quotation",
            FakeReply::data(
                proposal ? QJsonArray{QJsonObject{{"name", "QTN-1"}, {"valid_till", "2026-12-28"}}}
                         : QJsonArray{}));
        // An order is found through its item rows: the row names the order in `parent` and carries
        // the delivery date.
        harness.site.on(
            "GET", "/api/resource/Sales Order Item",
            FakeReply::data(
                order ? QJsonArray{QJsonObject{{"parent", "SO-1"}, {"delivery_date", "2027-01-05"}}}
                      : QJsonArray{}));
    }

    // Starts a signed-in container and opens the screen on it. With no routeCapture the screen
    // picks the capture itself; with one, that capture is asked for by name. It returns once the
    // first reads have led to something visible, so a test can look for widgets straight away.
    EnquiryRodoScreen &show(std::optional<QString> routeCapture = std::nullopt,
                            const QString &language = "en")
    {
        // The stored session and the site's answer about the logged-in user name the same account,
        // and both are there before the container starts.
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                        FakeReply::message("anna@tavrik.kz"));
        // The preferences are new and empty at each call, so nothing carries over from another
        // test, and the language comes from the device list given here.
        std::vector<Override> overrides{
            sharedPreferencesProvider.overrideWithValue(
                std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
            deviceLanguagesProvider.overrideWithValue(QStringList{language})};
        // Without a clock, the provider is left alone and the screen works with the real date.
        if (clock)
            overrides.push_back(clock->override());
        // Leaving this override out is what puts the computer's own picker behind the photo
        // buttons.
        if (!desktopPicker)
            overrides.push_back(imagePickerServiceProvider.overrideWithValue(
                std::shared_ptr<ImagePickerService>(picker)));
        harness.start(std::move(overrides));
        harness.settledSession();
        // Built only after the session has settled, so the screen's first reads go out for a
        // signed-in user.
        screen = std::make_unique<EnquiryRodoScreen>(*harness.container, router, routeCapture);
        screen->resize(720, 900);
        screen->show();
        // Until the screen has settled on what it read: the pipeline, no captures, or a failure.
        test::waitUntil([&] {
            return screen->findChild<QWidget *>("enquiryRodoPipeline") ||
                   screen->findChild<QWidget *>("enquiryRodoEmpty") ||
                   screen->findChild<ErrorView *>();
        });
        test::drainEvents();
        return *screen;
    }

    // The widget of that name on the screen now (a rebuilt screen's old widgets go later).
    template<typename W = QWidget> W *find(const QString &name = QString()) const
    {
        QCoreApplication::processEvents(); // a rebuilt screen shows on the next turn
        // isVisibleTo asks whether the widget would show if the screen did, so hidden pieces and
        // replaced ones are passed over. A null result is how tests check that something is not on
        // the page. Without a name the first visible widget of the type is taken, as for
        // ErrorView.
        for (W *widget : screen->findChildren<W *>(name))
            if (widget->isVisibleTo(screen.get()))
                return widget;
        return nullptr;
    }

    // Gives the done text of a section, or an empty string when the section or its done box is not
    // there. Tests can therefore wait for it to become non-empty.
    QString doneText(int section) const
    {
        auto *card = find(QStringLiteral("enquiryRodoSection%1").arg(section));
        if (!card)
            return QString();
        auto *text = card ? card->findChild<TextBlock *>("enquiryRodoDoneText") : nullptr;
        return text ? text->text() : QString();
    }

    // Replaces the field's whole text in one step, without key events. A failed ASSERT leaves this
    // helper only; the calling test goes on to its next line.
    void type(const QString &field, const QString &text)
    {
        auto *form = find<FormField>(field);
        ASSERT_NE(form, nullptr) << field.toStdString();
        form->edit()->setText(text);
    }

    // Once the button takes presses again: a press within a double click of the one before is
    // part of that one.
    void press(const QString &button)
    {
        // Looked up again at each turn of the wait, because a rebuilt screen has a new button
        // under the same name. The click goes to the one found last.
        QPushButton *found = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            found = find<QPushButton>(button);
            return found && found->isEnabled();
        })) << button.toStdString();
        // click() does nothing on a disabled button, so without the wait above a press could be
        // lost unnoticed.
        found->click();
    }

    // An empty string means either that no error box is shown or that the box holds no text, so
    // comparing with "" checks that the section reports nothing.
    QString errorOf(int section) const
    {
        auto *box = find<ErrorBox>(QStringLiteral("enquiryRodoError%1").arg(section));
        return box && box->text() ? *box->text() : QString();
    }
};

// With nothing recorded, the empty view takes the whole place of the pipeline: neither the
// selector nor the stepper is made.
TEST_F(EnquiryRodoScreenTest, WithoutCapturesShowsTheEmptyView)
{
    // The empty braces are the list of captures. CAP-1 has a route of its own, but the list does
    // not name it.
    route({}, capture("CAP-1", "x"));
    show();
    EXPECT_NE(find("enquiryRodoEmpty"), nullptr);
    EXPECT_EQ(find("enquiryRodoCaptureSelector"), nullptr);
    EXPECT_EQ(find("enquiryRodoStepper"), nullptr);
}

// A selector with a single entry would offer no choice, so it is left out. The spoken text appears
// in guillemets, and the customer hint is already filled in as the customer's name.
TEST_F(EnquiryRodoScreenTest, OneCaptureHasNoSelector)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    route({first}, first);
    show();
    EXPECT_EQ(find("enquiryRodoCaptureSelector"), nullptr);
    EXPECT_NE(find("enquiryRodoStepper"), nullptr);
    EXPECT_EQ(find<TextBlock>("enquiryRodoSpokenText")->text(), "«Шкаф»");
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "Асель");
}

// Entries keep the order of the site's list. An entry is labelled with the customer hint or, when
// the capture has none, with the spoken text: CAP-1 reads "Асель", CAP-3 reads "Кухня угловая".
TEST_F(EnquiryRodoScreenTest, ThreeCapturesListNewestFirstAndTheRouteCapturePreselects)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    const QJsonObject third = capture("CAP-3", "Кухня угловая");
    route({first, capture("CAP-2", "Стол", "<b>Бота</b> & Co"), third}, first);
    // The route opens CAP-3, and route() answers single reads for CAP-1 only.
    harness.site.on("GET", capturesPath + "/CAP-3", FakeReply::data(third));
    show(QStringLiteral("CAP-3"));
    auto *selector = find<QComboBox>("enquiryRodoCaptureSelector");
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(0), "Асель (Recorded)");
    // Tooltips turn text that looks like HTML into formatting. The check takes the tooltip as it
    // would be displayed, so the tags and the ampersand of the hint must come out as plain
    // characters.
    EXPECT_EQ(test::shownAsAutoText(selector->itemData(1, Qt::ToolTipRole).toString()),
              "<b>Бота</b> & Co (Recorded)")
        << "a hint is shown as it is";
    EXPECT_EQ(selector->itemText(2), "Кухня угловая (Recorded)");
    // The capture named by the route is selected although it is last in the list; by default the
    // first one would be.
    EXPECT_EQ(selector->currentIndex(), 2);
    EXPECT_EQ(screen->shownCapture(), "CAP-3");
    EXPECT_EQ(find<TextBlock>("enquiryRodoSpokenText")->text(), "«Кухня угловая»");

    // Choosing another capture reads its pipeline and starts its sections anew.
    type("enquiryRodoCustomerName", "typed");
    // Emits the signal a user's choice sends. `activated` belongs to the user's action, whereas
    // currentIndexChanged also fires when code moves the index.
    selector->activated(0);
    ASSERT_TRUE(test::waitUntil([&] {
        auto *text = find<TextBlock>("enquiryRodoSpokenText");
        return text && text->text() == "«Шкаф»";
    }));
    // The word "typed" is gone and the hint of CAP-1 stands in the field: input for one capture
    // must not end up in the enquiry of another.
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "Асель");
}

// One state of the pipeline and what the screen shows for it. The four flags say what the site
// already holds; the rest is expected output.
struct StateCase
{
    const char *name;
    bool enquiry, measured, proposal, order;
    // The step, from 1 to 4, whose badge is the current one. Earlier badges count as done and
    // later ones as still to come.
    int currentBadge;
    QList<bool> active; // sections 2 to 4
    QStringList chips;  // sections 1 to 4, empty when inactive
    // The expected done text of section 2, empty while its form is still open.
    QString measurementDone;
};

class PipelineStateTest : public EnquiryRodoScreenTest,
                          public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(PipelineStateTest, ShowsTheStepperAndSections)
{
    const StateCase &c = GetParam();
    // An empty enquiry in the capture keeps the screen at step 1; the three link flags matter only
    // once OPP-1 is named.
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", c.enquiry ? "OPP-1" : "");
    route({first}, first);
    routeEnquiry(c.measured, c.proposal, c.order);
    show();
    for (int step = 1; step <= 4; ++step) {
        auto *badge = find(QStringLiteral("enquiryRodoStepBadge%1").arg(step));
        ASSERT_NE(badge, nullptr);
        const int state = badge->property("badgeState").toInt();
        // The badge property is 0 before the current step, 1 on it and 2 after it. With
        // currentBadge 3 the four badges read 0, 0, 1, 2.
        EXPECT_EQ(state, step < c.currentBadge ? 0 : step == c.currentBadge ? 1 : 2) << step;
        auto *section = find(QStringLiteral("enquiryRodoSection%1").arg(step));
        ASSERT_NE(section, nullptr);
        // Section 1 has no entry in the list, so step 2 reads active[0] and step 4 reads
        // active[2].
        if (step > 1) {
            EXPECT_EQ(section->property("active").toBool(), c.active[step - 2]) << step;
        }
        auto *chip = section->findChild<StatusChip *>();
        // A section without a chip compares as an empty string, which is what the cases list for
        // an inactive section.
        EXPECT_EQ(chip ? chip->label() : QString(), c.chips[step - 1]) << step;
    }
    EXPECT_EQ(doneText(2), c.measurementDone);
}

// Sections 2 and 3 open together as soon as there is an enquiry, so a proposal need not wait for
// the measurement. When a proposal exists without one, the current step is 4 and section 2 counts
// as done all the same. An order leaves the badge on step 4 and changes only that section's chip,
// from "Open" to "Ordered".
INSTANTIATE_TEST_SUITE_P(States, PipelineStateTest,
                         ::testing::Values(StateCase{"NoEnquiry",
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     1,
                                                     {false, false, false},
                                                     {"Recorded", "", "", ""},
                                                     ""},
                                           StateCase{"Enquiry",
                                                     true,
                                                     false,
                                                     false,
                                                     false,
                                                     2,
                                                     {true, true, false},
                                                     {"Open", "Open", "Open", ""},
                                                     ""},
                                           StateCase{"Measured",
                                                     true,
                                                     true,
                                                     false,
                                                     false,
                                                     3,
                                                     {true, true, false},
                                                     {"Open", "Replied", "Open", ""},
                                                     "Measurement: TAVRIK: замер\n3200x600"},
                                           StateCase{"ProposalWithoutMeasurement",
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     4,
                                                     {true, true, true},
                                                     {"Open", "Replied", "Draft", "Open"},
                                                     "Выполнен"},
                                           StateCase{"Ordered",
                                                     true,
                                                     true,
                                                     true,
                                                     true,
                                                     4,
                                                     {true, true, true},
                                                     {"Open", "Replied", "Draft", "Ordered"},
                                                     "Measurement: TAVRIK: замер\n3200x600"}),
                         [](const auto &info) { return std::string(info.param.name); });

// One way to answer the question which customer is meant, with the fields the second request must
// carry. Fields not listed in `expected` are not compared, except for `customer`, which must be
// absent when it is not listed.
struct ConvertCase
{
    const char *name;
    const char *control; // empty: a candidate row
    QJsonObject expected;
};

class ConvertControlTest : public EnquiryRodoScreenTest,
                           public ::testing::WithParamInterface<ConvertCase>
{
};

// The first conversion is answered with a choice of customers, the second with success. The case
// decides which control sends the second one, and its body is then compared.
TEST_P(ConvertControlTest, SendsItsBody)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    route({first}, first);
    // Counts the conversions: call 1 gets the 409 with one candidate, call 2 and later get the
    // success.
    int calls = 0;
    harness.site.on("POST", convertPath, [&calls](const test::RecordedRequest &) {
        return ++calls == 1 ? FakeReply::json(
                                  QJsonObject{{"message", "Choose"},
                                              {"candidates",
                                               QJsonArray{QJsonObject{{"name", "CUST-9"},
                                                                      {"customer_name", "Асель Б"},
                                                                      {"mobile_no", "+7 700"}}}}},
                                  409)
                            : FakeReply::message(QJsonObject{});
    });
    show();
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoMeasurer") != nullptr; }));
    auto *measurer = find<QComboBox>("enquiryRodoMeasurer");
    EXPECT_EQ(measurer->count(), 2); // nobody, then the one enabled member
    // Index 0 is nobody; index 1 is Marat, whose email must go out as assign_measurer.
    measurer->setCurrentIndex(1);
    // The spaces around the name show two rules at once: the body carries the trimmed "Асель",
    // while the field keeps what was typed.
    type("enquiryRodoCustomerName", "  Асель  ");
    press("enquiryRodoCreateEnquiry");
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoAmbiguity") != nullptr; }));
    // The question about the customer comes with a 409 but is not a refusal, so section 1 shows no
    // error text beside it.
    EXPECT_EQ(errorOf(1), "");
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "  Асель  ");
    press(QString(GetParam().control).isEmpty() ? QStringLiteral("enquiryRodoCandidate")
                                                : QString(GetParam().control));
    ASSERT_TRUE(test::waitUntil([&] { return calls == 2; }));
    // The last request is the one the chosen control sent; the first was the one answered with
    // candidates.
    const QJsonObject body = harness.site.requestsTo(convertPath).last().json();
    for (auto it = GetParam().expected.begin(); it != GetParam().expected.end(); ++it)
        EXPECT_EQ(body.value(it.key()), it.value()) << it.key().toStdString();
    // Sending `customer` ties the enquiry to an existing customer, so it may go out only when a
    // candidate row was pressed.
    EXPECT_EQ(body.contains("customer"), GetParam().expected.contains("customer"));
}

// Pressing the main button again repeats the whole request, measurer and capture included. A
// candidate row adds the customer's id, CUST-9, and still sends the typed name, not the
// candidate's "Асель Б". Creating anew sends the name alone, without an id.
INSTANTIATE_TEST_SUITE_P(
    Controls, ConvertControlTest,
    ::testing::Values(
        ConvertCase{"CreateEnquiry",
                    "enquiryRodoCreateEnquiry",
                    {{"customer_name", "Асель"},
                     {"assign_measurer", "m1@tavrik.kz"},
                     {"capture", "CAP-1"}}},
        ConvertCase{"Candidate", "", {{"customer", "CUST-9"}, {"customer_name", "Асель"}}},
        ConvertCase{"CreateAsNew", "enquiryRodoCreateNew", {{"customer_name", "Асель"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The section buttons carry their icons: the steps' main buttons and the photo buttons.
TEST_F(EnquiryRodoScreenTest, TheSectionButtonsShowTheirIcons)
{
    // An enquiry with no links yet has both the measurement form and the proposal form open, so
    // all four buttons are on the page at the same time.
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    show();
    for (const char *name : {"enquiryRodoTakePhoto", "enquiryRodoFromGallery", "enquiryRodoRecord",
                             "enquiryRodoDraftProposal"}) {
        auto *button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
}

// The done text joins the proposal's name with its date when there is one; here nothing may follow
// the name, not even a separator.
TEST_F(EnquiryRodoScreenTest, AProposalWithoutAValidTillDateEndsAtItsName)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(true, true, false);
    // Set after routeEnquiry so that it replaces the quotation scripted there, which does have a
    // valid_till.
    harness.site.on("GET", "/api/resource/Quotation",
                    FakeReply::data(QJsonArray{QJsonObject{{"name", "QTN-1"}}}));
    show();
    EXPECT_EQ(doneText(3), "Proposal: QTN-1");
}

// The remove "×" has its own backing, so a dark or busy photo does not swallow it.
TEST_F(EnquiryRodoScreenTest, ThePhotosRemoveButtonStaysReadableOnADarkPhoto)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    QTemporaryDir dir;
    // Black all over, so whatever light there is at the remove button comes from the button
    // itself.
    QImage dark(200, 200, QImage::Format_RGB32);
    dark.fill(Qt::black);
    dark.save(dir.filePath("dark.png"), "PNG");
    picker->gallery = {PickedPhoto{dir.filePath("dark.png")}};
    show();
    press("enquiryRodoFromGallery");
    // Both are filled inside the wait below, so after it they hold the picture and the point from
    // its last turn.
    QImage shot;
    QPoint spot;
    ASSERT_TRUE(test::waitUntil([&] {
        auto *remove = find<QWidget>("enquiryRodoRemovePhoto");
        if (!remove)
            return false;
        QWidget *thumb = remove->parentWidget();
        // Grabs the thumbnail with its children, button included. The button's geometry is
        // relative to the same thumbnail, so its coordinates can be used on the picture directly.
        shot = thumb->grab().toImage();
        // Inside the button's circle, above the crossing of its strokes.
        spot = remove->geometry().center() - QPoint(0, 8);
        // A black photo gives a grey value near 0 at the centre, so a value under 40 means the
        // decoded photo has replaced the lighter placeholder. Testing the button before that would
        // prove nothing.
        return qGray(shot.pixel(thumb->rect().center())) < 40; // the photo is drawn
    }));
    // Without a backing this point would show the black photo, a value near 0. More than 180 means
    // a light circle lies under the strokes.
    EXPECT_GT(qGray(shot.pixel(spot)), 180);
}

// Checks the button of section 1 by itself, since it is gone once the capture has an enquiry and
// so cannot be tested with the other section buttons.
TEST_F(EnquiryRodoScreenTest, CreateEnquiryShowsItsIcon)
{
    const QJsonObject first = capture("CAP-1", "Шкаф");
    route({first}, first);
    show();
    auto *create = find<QPushButton>("enquiryRodoCreateEnquiry");
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(create->icon().isNull());
}

// The status field alone marks the 409 as a question about the customer. With no candidates to
// list, the box still appears and offers to create a new one, so the user is not left without a
// way on.
TEST_F(EnquiryRodoScreenTest, AnAmbiguityWithoutCandidatesShowsOnlyTheButton)
{
    const QJsonObject first = capture("CAP-1", "Шкаф");
    route({first}, first);
    harness.site.on("POST", convertPath,
                    FakeReply::json(QJsonObject{{"status", "ambiguous_customer"}}, 409));
    show();
    press("enquiryRodoCreateEnquiry");
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoAmbiguity") != nullptr; }));
    EXPECT_EQ(find("enquiryRodoCandidate"), nullptr);
    EXPECT_NE(find("enquiryRodoCreateNew"), nullptr);
}

// The same status 409 as the customer question, but as a plain refusal: the site's own text is
// shown and no choice is offered. The status code alone does not decide between the two.
TEST_F(EnquiryRodoScreenTest, RefusedConversionsShowTheirTextAndKeepTheInputs)
{
    const QJsonObject first = capture("CAP-1", "Шкаф");
    route({first}, first);
    harness.site.on("POST", convertPath,
                    FakeReply::failure(409, "DuplicateEntryError", {"Уже обработано"}));
    show();
    type("enquiryRodoCustomerName", "Бота");
    press("enquiryRodoCreateEnquiry");
    ASSERT_TRUE(test::waitUntil([&] { return !errorOf(1).isEmpty(); }));
    EXPECT_EQ(errorOf(1), "Уже обработано");
    // The name stays in the field after a refusal, so the user can press again without typing it
    // anew.
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "Бота");
    EXPECT_EQ(find("enquiryRodoAmbiguity"), nullptr);

    // The connection now ends without an answer, so the screen cannot know whether the enquiry was
    // created. It says that the write is unconfirmed instead of calling it failed.
    harness.site.on("POST", convertPath, FakeReply::drop());
    press("enquiryRodoCreateEnquiry");
    ASSERT_TRUE(test::waitUntil([&] {
        return errorOf(1) == DesignStrings::current().writeUnconfirmed;
    })) << errorOf(1).toStdString();
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "Бота");
}

// The staff list is an extra: the screen settles and the conversion goes out without waiting for
// it.
TEST_F(EnquiryRodoScreenTest, WhileTheStaffListStallsNoMeasurerIsSent)
{
    const QJsonObject first = capture("CAP-1", "Шкаф");
    route({first}, first);
    harness.site.on("GET", membersPath, FakeReply::stall());
    harness.site.on("POST", convertPath, FakeReply::message(QJsonObject{}));
    show();
    EXPECT_EQ(find("enquiryRodoMeasurer"), nullptr);
    press("enquiryRodoCreateEnquiry");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(convertPath).isEmpty(); }));
    // The key is absent altogether, not sent with an empty value.
    EXPECT_FALSE(harness.site.requestsTo(convertPath).first().json().contains("assign_measurer"));
}

// One step's write: the state of the capture that offers it, its method and answer, its button.
struct StepWriteCase
{
    // The name becomes the end of the test's name, so it is unique and made of letters only.
    const char *name;
    QString enquiry;         // empty: none yet
    bool measured, proposal; // the links already made
    QString post;
    // What the site replies to the write. The proposal and order steps name the document just
    // made.
    QJsonObject answer;
    const char *button;
    const char *field; // typed into first (empty: nothing to type)
    bool date;         // a delivery date is chosen first
};

// Checks that one step is written once however fast the user presses.
class StepWriteOnceTest : public EnquiryRodoScreenTest,
                          public ::testing::WithParamInterface<StepWriteCase>
{
protected:
    // Presses at once with a real mouse event and does not wait for the button to be enabled,
    // unlike press(). A hidden or disabled button takes no press, and that is one of the outcomes
    // the test allows.
    void pressShown(const QString &name)
    {
        if (auto *found = find<QPushButton>(name))
            QTest::mouseClick(found, Qt::LeftButton);
    }

    // Counts POST requests only, so a read of the same path would not be taken for a second write.
    qsizetype writes(const QString &path) const
    {
        qsizetype count = 0;
        for (const test::RecordedRequest &request : harness.site.requestsTo(path))
            count += request.method == "POST" ? 1 : 0;
        return count;
    }
};

// After a successful write the pipeline is read again, and until that read is answered the step
// still looks undone. The test holds this read back, presses a second time and expects no second
// write.
TEST_P(StepWriteOnceTest, ASecondPressWhileThePipelineIsReadAgainSendsNothing)
{
    const StepWriteCase &c = GetParam();
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", c.enquiry);
    route({first}, first);
    if (!c.enquiry.isEmpty())
        routeEnquiry(c.measured, c.proposal, false);
    harness.site.on("POST", c.post, FakeReply::message(c.answer));
    show();
    // The dimensions are the only text a step here has to have typed; the customer name and the
    // item fields start out filled or may stay empty.
    if (QString(c.field).size())
        type(c.field, "3200x600");
    if (c.date) {
        press("enquiryRodoSelectDate");
        auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
        ASSERT_NE(panel, nullptr);
        // Confirms the day the panel opens with, which is enough to enable the order button.
        QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    }
    const QString capturePath = capturesPath + "/CAP-1";
    // Set after show(), so the first read was answered and only the read that follows the write
    // hangs.
    harness.site.on("GET", capturePath, FakeReply::stall());

    press(c.button);
    // Answered, and the pipeline is being read again.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    pressShown(c.button);
    // Gives a second write time to reach the site. Counting right after the press could miss one
    // still on its way.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(writes(c.post), 1);

    // The server shows nothing new yet: the step stays open and takes presses again.
    harness.site.on("GET", capturePath, FakeReply::data(first));
    // The route is back to a normal answer before the held read is released, so any further read
    // is answered at once and does not hang as well.
    harness.site.answerStalled(FakeReply::data(first));
    // The reread capture is unchanged, so the step must become usable again; a lock kept after the
    // write would leave the user stuck.
    ASSERT_TRUE(test::waitUntil([&] {
        auto *button = find<QPushButton>(c.button);
        return button && button->isEnabled();
    }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(writes(c.post), 1) << "nothing more by the time the step is free";
}

// Each case starts from the state in which its step is open. Only the order needs a measurement
// and a proposal beforehand, and it alone needs a delivery date.
INSTANTIATE_TEST_SUITE_P(Steps, StepWriteOnceTest,
                         ::testing::Values(StepWriteCase{"CreateEnquiry",
                                                         {},
                                                         false,
                                                         false,
                                                         convertPath,
                                                         {},
                                                         "enquiryRodoCreateEnquiry",
                                                         "",
                                                         false},
                                           StepWriteCase{"RecordMeasurement",
                                                         "OPP-1",
                                                         false,
                                                         false,
                                                         QStringLiteral("/api/method/") +
                                                             EnquiryRodoRepository::recordPath,
                                                         {{"enquiry", "OPP-1"}},
                                                         "enquiryRodoRecord",
                                                         "enquiryRodoDimensions",
                                                         false},
                                           StepWriteCase{"DraftProposal",
                                                         "OPP-1",
                                                         false,
                                                         false,
                                                         draftRoute,
                                                         {{"quotation", "QTN-9"},
                                                          {"valid_till", "2026-12-28"}},
                                                         "enquiryRodoDraftProposal",
                                                         "",
                                                         false},
                                           StepWriteCase{"AcceptOrder",
                                                         "OPP-1",
                                                         true,
                                                         true,
                                                         acceptRoute,
                                                         {{"sales_order", "SO-9"}},
                                                         "enquiryRodoAcceptOrder",
                                                         "",
                                                         true}),
                         [](const auto &info) { return std::string(info.param.name); });

// One step written from the keyboard: the capture before and after it, what is typed and pressed,
// and the control that has the focus once the step has moved on.
struct StepFocusCase
{
    // Names the case in the test's name. The flags before `post` describe the site at the start,
    // and those ending in After describe it once the write has been accepted.
    const char *name;
    QString enquiry; // empty: none yet
    bool measured, proposal;
    // Then the conversion takes two presses, and the second one is on the candidate row.
    bool ambiguity; // the conversion first asks which customer is meant
    QString post;
    QJsonObject answer;
    const char *field; // typed into first (empty: nothing to type)
    bool date;         // a delivery date is chosen first
    const char *button;
    // These replace the earlier flags on the fake site just before the last press, so the reread
    // finds the step done.
    bool measuredAfter, proposalAfter, orderAfter;
    const char *focusedAfter; // the control (a field's text) that has the focus afterwards
};

class StepFocusTest : public EnquiryRodoScreenTest,
                      public ::testing::WithParamInterface<StepFocusCase>
{
protected:
    // Focuses the control and presses it as the keyboard does.
    void pressByKeyboard(QPushButton *button)
    {
        ASSERT_NE(button, nullptr);
        // The focus must really be on the button: if it were elsewhere, its place afterwards would
        // say nothing about what the screen did when the pressed button disappeared.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        // Space presses a focused push button, with no mouse involved that could move the focus.
        QTest::keyClick(button, Qt::Key_Space);
    }

    // Climbs to the nearest ancestor that has a name, because the widget with the focus is often
    // an unnamed part inside a named control. It serves the failure message only.
    static QString nameOf(QWidget *focused)
    {
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }
};

// When a step is done, its form and the button just pressed go away. Keyboard users would lose
// their place then, so the focus has to land on the first control of what comes next.
TEST_P(StepFocusTest, TheNextStepTakesTheFocus)
{
    const StepFocusCase &c = GetParam();
    const QJsonObject before = capture("CAP-1", "Шкаф", "Асель", c.enquiry);
    route({before}, before);
    if (!c.enquiry.isEmpty())
        routeEnquiry(c.measured, c.proposal, false);
    // Lets the handler tell the first conversion, answered with candidates in the ambiguity case,
    // from the one that succeeds.
    int posts = 0;
    harness.site.on("POST", c.post, [&](const test::RecordedRequest &) {
        ++posts;
        if (c.ambiguity && posts == 1)
            return FakeReply::json(
                QJsonObject{{"message", "Choose"},
                            {"candidates", QJsonArray{QJsonObject{{"name", "CUST-9"},
                                                                  {"customer_name", "Асель Б"}}}}},
                409);
        return FakeReply::message(c.answer);
    });
    show();
    // show() returns when the pipeline is there; this also waits for the step's own button.
    ASSERT_TRUE(test::waitUntil([&] { return find(c.button) != nullptr; }));
    if (QString(c.field).size())
        type(c.field, "3200x600");
    if (c.date) {
        press("enquiryRodoSelectDate");
        auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    }
    // The first press only brings up the question. The site must still hold the old state at this
    // point, so the new one is set after this block.
    if (c.ambiguity) {
        pressByKeyboard(find<QPushButton>(c.button));
        ASSERT_TRUE(test::waitUntil([&] {
            auto *row = find<QPushButton>("enquiryRodoCandidate");
            return row && row->isEnabled();
        }));
    }
    // The server has the step once it is written.
    const QJsonObject after = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    harness.site.on("GET", capturesPath + "/CAP-1", FakeReply::data(after));
    routeEnquiry(c.measuredAfter, c.proposalAfter, c.orderAfter);

    // In the ambiguity case the step ends from the candidate row, otherwise from its own button.
    pressByKeyboard(find<QPushButton>(c.ambiguity ? "enquiryRodoCandidate" : c.button));
    QWidget *expected = nullptr;
    const bool landed = test::waitUntil([&] {
        // Looked up at each turn, because the control that should take the focus may not exist
        // until the pipeline has been read again.
        expected = find(c.focusedAfter);
        // A form field passes the focus to the line edit inside it, so the comparison has to be
        // made with that edit.
        if (auto *field = qobject_cast<FormField *>(expected))
            expected = field->edit();
        return expected && QApplication::focusWidget() == expected;
    });
    EXPECT_TRUE(landed) << "focus on " << nameOf(QApplication::focusWidget()).toStdString();
    // The button must be gone as well: focus in the right place while the old form is still shown
    // would not be a finished step.
    EXPECT_EQ(find(c.button), nullptr) << "the step moved on";
}

// The focus goes from one section to the top of the next: converting leads to the dimensions, with
// or without the customer question, recording to the item catalogue, and drafting to the date
// button. After the order there is no next step, so it goes to the button that views the order.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepFocusTest,
    ::testing::Values(
        StepFocusCase{"CreateEnquiry",
                      {},
                      false,
                      false,
                      false,
                      convertPath,
                      {},
                      "",
                      false,
                      "enquiryRodoCreateEnquiry",
                      false,
                      false,
                      false,
                      "enquiryRodoDimensions"},
        StepFocusCase{"AmbiguityChoice",
                      {},
                      false,
                      false,
                      true,
                      convertPath,
                      {},
                      "",
                      false,
                      "enquiryRodoCreateEnquiry",
                      false,
                      false,
                      false,
                      "enquiryRodoDimensions"},
        StepFocusCase{"RecordMeasurement", "OPP-1", false, false, false,
                      QStringLiteral("/api/method/") + EnquiryRodoRepository::recordPath,
                      QJsonObject{{"enquiry", "OPP-1"}}, "enquiryRodoDimensions", false,
                      "enquiryRodoRecord", true, false, false, "enquiryRodoItemsCatalog"},
        StepFocusCase{"DraftProposal", "OPP-1", true, false, false, draftRoute,
                      QJsonObject{{"quotation", "QTN-9"}, {"valid_till", "2026-12-28"}}, "", false,
                      "enquiryRodoDraftProposal", true, true, false, "enquiryRodoSelectDate"},
        StepFocusCase{"AcceptOrder", "OPP-1", true, true, false, acceptRoute,
                      QJsonObject{{"sales_order", "SO-9"}}, "", true, "enquiryRodoAcceptOrder",
                      true, true, true, "enquiryRodoViewOrder"}),
    [](const auto &info) { return std::string(info.param.name); });

// Checks the two number readers on the same texts, since they differ in a few places only. The
// Russian texts are used, so a comma is the decimal sign.
TEST(EnquiryRodoNumbers, ReadsOnlyWhatWasTyped)
{
    struct Case
    {
        const char *text;
        // No value means the text is refused. This is not the same as an empty field, which has a
        // default.
        std::optional<double> quantity;
        std::optional<double> price;
    };
    const auto ru = lookupAppLocalizations("ru");
    for (const Case &c :
         {Case{"", 1.0, 0.0}, Case{"2", 2.0, 2.0}, Case{"1,5", 1.5, 1.5}, Case{"NaN", {}, {}},
          Case{"-1", {}, {}}, Case{"0", {}, 0.0}, Case{"150 000", 150000.0, 150000.0},
          Case{"-5", {}, {}}, Case{" 2.5 ", 2.5, 2.5}, Case{"1e3", {}, {}}, Case{"inf", {}, {}}}) {
        // An empty field gives quantity 1 and price 0. "0" is refused as a quantity but is a valid
        // price. "1,5" becomes 1.5 and "150 000" becomes 150000, while "1e3", "NaN" and "inf" are
        // refused although a general number parser may take them.
        EXPECT_EQ(readQuantity(c.text, *ru).value(), c.quantity) << c.text;
        EXPECT_EQ(readUnitPrice(c.text, *ru).value(), c.price) << c.text;
    }
}

// Walks through the checks in the order the form makes them: name, quantity, price. Each press
// mends one field and runs into the next, and only the last press reaches the site.
TEST_F(EnquiryRodoScreenTest, AProposalIsRefusedWithTheFieldsLabelAndSentOtherwise)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    harness.site.on("POST", draftRoute, FakeReply::failure(403, "PermissionError", {"Нет прав"}));
    show();
    EXPECT_EQ(find<FormField>("enquiryRodoItemName")->text(), "Мебель на заказ");
    // Spaces alone count as an empty name.
    type("enquiryRodoItemName", "  ");
    press("enquiryRodoDraftProposal");
    // A required field left empty is reported by its label alone; a number that cannot be used
    // gets the label and then the reason.
    EXPECT_EQ(errorOf(3), "Item name");
    type("enquiryRodoItemName", "Кухня");
    type("enquiryRodoQuantity", "0");
    press("enquiryRodoDraftProposal");
    EXPECT_EQ(errorOf(3), "Quantity: The number must be greater than zero");
    type("enquiryRodoQuantity", "2");
    // The third character is the letter O, not a zero. Such a slip must be refused and not read as
    // 15.
    type("enquiryRodoUnitPrice", "15O 000");
    press("enquiryRodoDraftProposal");
    EXPECT_EQ(errorOf(3), "Unit price (₸): Type the number in digits, like 1,250,000 or 2.5");
    // Settling first makes the next check mean something: a request still under way would
    // otherwise be missed. Three refused presses must have sent nothing.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requestsTo(draftRoute).isEmpty());
    // An empty price is allowed and counts as 0, so this press passes the form's checks and gets
    // the site's refusal, shown in its own words.
    type("enquiryRodoUnitPrice", "");
    press("enquiryRodoDraftProposal");
    ASSERT_TRUE(test::waitUntil([&] { return errorOf(3) == "Нет прав"; }));
    EXPECT_EQ(find<FormField>("enquiryRodoQuantity")->text(), "2");
}

// Numbers are read by the rules of the language shown, which is why this test starts the screen in
// Russian.
TEST_F(EnquiryRodoScreenTest, AProposalTakesNumbersAsRussianIsWritten)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    harness.site.on("POST", draftRoute, FakeReply::message(QJsonObject{{"quotation", "QTN-1"}}));
    show(std::nullopt, "ru");
    type("enquiryRodoQuantity", "2,5");
    // The thousands are separated by a no-break space, which is also what text pasted from a
    // formatted document may hold.
    type("enquiryRodoUnitPrice", "24\u00A0500");
    press("enquiryRodoDraftProposal");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(draftRoute).isEmpty(); }))
        << errorOf(3).toStdString();
    const QJsonObject sent = harness.site.requestsTo(draftRoute).first().json();
    // The items travel as a JSON text inside the JSON body, so they have to be parsed a second
    // time.
    const QJsonArray items = QJsonDocument::fromJson(sent["items"].toString().toUtf8()).array();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject()["qty"].toDouble(), 2.5);
    EXPECT_EQ(items[0].toObject()["rate"].toDouble(), 24500.0);
}

// An address and a city say where, not what was measured. Without dimensions or photos the form
// refuses, names the field it needs and sends nothing.
TEST_F(EnquiryRodoScreenTest, AMeasurementWithOnlyAnAddressIsRefused)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    show();
    type("enquiryRodoAddress", "Абая 1");
    type("enquiryRodoCity", "Алматы");
    press("enquiryRodoRecord");
    EXPECT_EQ(errorOf(2), "Dimensions");
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(
        harness.site.requestsTo(QStringLiteral("/api/method/") + EnquiryRodoRepository::recordPath)
            .isEmpty());
}

// Photos go up one by one before the measurement is recorded. If one is refused, the record is
// held back, and the next press must send only the photo that is still outstanding.
TEST_F(EnquiryRodoScreenTest, PhotosAloneAreUploadedThenRecordedAndARefusedUploadIsSentAgainAlone)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    const QString attachRoute =
        QStringLiteral("/api/method/") + MeasurementPhotoRepository::attachPath;
    const QString recordRoute = QStringLiteral("/api/method/") + EnquiryRodoRepository::recordPath;
    // Lists the upload attempts in order, refused ones included, so a photo sent twice shows up
    // twice.
    QStringList uploaded;
    bool refuseSecond = true;
    harness.site.on("POST", attachRoute, [&](const test::RecordedRequest &request) {
        // The file's name is looked for in the raw upload body; whatever does not name b.jpg is
        // taken for a.jpg.
        const QString body = QString::fromUtf8(request.body);
        const QString name = body.contains("b.jpg") ? "b.jpg" : "a.jpg";
        uploaded.append(name);
        if (name == "b.jpg" && refuseSecond)
            return FakeReply::failure(417, "ValidationError", {"Файл слишком большой"});
        return FakeReply::message(QJsonObject{{"file_name", "stored-" + name}});
    });
    harness.site.on("POST", recordRoute, FakeReply::message(QJsonObject{{"enquiry", "OPP-1"}}));
    QTemporaryDir dir;
    // Real JPEG files are written, since the screen reads them from disk for the thumbnails and
    // for the upload.
    for (const char *name : {"a.jpg", "b.jpg"})
        QImage(40, 30, QImage::Format_RGB32).save(dir.filePath(name), "JPEG");
    picker->gallery = {PickedPhoto{dir.filePath("a.jpg")}, PickedPhoto{dir.filePath("b.jpg")}};
    show();
    press("enquiryRodoFromGallery");
    // Picking runs as a coroutine, so the photos are in the form some turns after the press.
    ASSERT_TRUE(test::waitUntil([&] { return screen->formState().photos.size() == 2; }));
    press("enquiryRodoRecord");
    ASSERT_TRUE(test::waitUntil([&] { return !errorOf(2).isEmpty(); }));
    EXPECT_EQ(errorOf(2), "Файл слишком большой");
    EXPECT_EQ(uploaded, QStringList({"a.jpg", "b.jpg"}));
    // Recording now would save a measurement with one of its photos absent.
    EXPECT_TRUE(harness.site.requestsTo(recordRoute).isEmpty());
    EXPECT_EQ(screen->formState().photos.size(), 2);
    QList<bool> accepted;
    // Old thumbnails of a rebuilt section may still exist for a while, so only the visible ones
    // are counted.
    for (QWidget *thumb : screen->findChildren<QWidget *>("enquiryRodoThumbnail"))
        if (thumb->isVisibleTo(screen.get()))
            accepted.append(thumb->property("accepted").toBool());
    // The first photo is marked as accepted and the second is not; both stay in the form. This
    // mark lets the next press skip a.jpg.
    EXPECT_EQ(accepted, QList<bool>({true, false}));

    refuseSecond = false;
    press("enquiryRodoRecord");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(recordRoute).isEmpty(); }));
    // The second press adds one more b.jpg and no second a.jpg.
    EXPECT_EQ(uploaded, QStringList({"a.jpg", "b.jpg", "b.jpg"}));
    const QByteArray record = harness.site.requestsTo(recordRoute).first().body;
    // The dimensions field was left empty, so its key is not sent at all; photos are enough for a
    // measurement.
    EXPECT_FALSE(record.contains("dimensions")) << record.toStdString();
}

TEST_F(EnquiryRodoScreenTest, TakePhotoOnTheDesktopShowsTheCameraText)
{
    // Has to be set before show(), which chooses the picker while it builds the overrides.
    desktopPicker = true;
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    show();
    press("enquiryRodoTakePhoto");
    ASSERT_TRUE(test::waitUntil([&] {
        // Photo problems have a box of their own, apart from the error box of the measurement
        // section.
        auto *box = find<ErrorBox>("enquiryRodoPhotoError");
        return box && box->text();
    }));
    EXPECT_EQ(*find<ErrorBox>("enquiryRodoPhotoError")->text(),
              "No camera is available on this computer. Choose photos from the gallery.");
}

// Checks the limits of the calendar, then that cancelling leaves no date behind, and then that the
// chosen date reaches the site in year-month-day form.
TEST_F(EnquiryRodoScreenTest, TheDatePanelKeepsToTheYearAheadAndTheDateGoesOutAsWritten)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(true, true, false);
    harness.site.on("POST", acceptRoute, FakeReply::message(QJsonObject{{"sales_order", "SO-9"}}));
    show();
    // There is no order without a delivery date, so the button is disabled until one is chosen.
    EXPECT_FALSE(find<QPushButton>("enquiryRodoAcceptOrder")->isEnabled());
    const QDate today = QDate::currentDate();
    // The nearest 5 March that is not in the past. On 4 March it is tomorrow; on 6 March it is
    // next year's, 364 days away or 365 across a leap day, so it stays within the calendar's
    // limit. Its one-digit month and day show whether zeros are added.
    const QDate fifthOfMarch(today.month() < 3 || (today.month() == 3 && today.day() <= 5)
                                 ? today.year()
                                 : today.year() + 1,
                             3, 5);
    press("enquiryRodoSelectDate");
    // Drawn inside the window, without a loop of its own: the test goes on while it is open.
    auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isWindow());
    QCalendarWidget *calendar = panel->calendar();
    // The range runs from today to 365 days ahead, both ends included, and two weeks ahead is
    // selected at first.
    EXPECT_EQ(calendar->minimumDate(), today);
    EXPECT_EQ(calendar->maximumDate(), today.addDays(365));
    EXPECT_EQ(calendar->selectedDate(), today.addDays(14));
    calendar->setSelectedDate(today.addDays(-1)); // out of range: stays
    EXPECT_EQ(calendar->selectedDate(), today);
    // The calendar moves a day outside the range to the nearest end: 366 days ahead becomes 365,
    // just as yesterday became today above.
    calendar->setSelectedDate(today.addDays(366));
    EXPECT_EQ(calendar->selectedDate(), today.addDays(365));

    // Cancelling keeps no date; choosing keeps the one selected.
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    // Although the calendar had a day selected, cancelling leaves the form without a date, and the
    // hint text is still in its place.
    EXPECT_FALSE(screen->formState().deliveryDate.has_value());
    EXPECT_EQ(find<TextBlock>("enquiryRodoChosenDate")->text(),
              "Specify delivery date to create order");
    press("enquiryRodoSelectDate");
    panel = find<DatePickerPanel>("enquiryRodoDateDialog");
    ASSERT_NE(panel, nullptr);
    panel->calendar()->setSelectedDate(fifthOfMarch);
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(find<TextBlock>("enquiryRodoChosenDate")->text(),
              fifthOfMarch.toString("yyyy-MM-dd"));
    press("enquiryRodoAcceptOrder");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(acceptRoute).isEmpty(); }));
    const QString sent = harness.site.requestsTo(acceptRoute).first().body;
    EXPECT_TRUE(sent.contains(fifthOfMarch.toString("yyyy") + "-03-05")) << sent.toStdString();
}

// The picker opens two weeks from the clock's today until a day is chosen; reopened, it shows
// the day chosen, and Enter there keeps it: the day sent is the user's.
TEST_F(EnquiryRodoScreenTest, TheDatePickerOpensTwoWeeksAheadThenOnTheChosenDay)
{
    // A fixed time half an hour before midnight, local time. If the day were worked out in another
    // time zone, it could come out as the 29th or the 31st and the dates below would not match.
    clock.emplace(QDateTime(QDate(2031, 1, 30), QTime(23, 30), Qt::LocalTime));
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(true, true, false);
    harness.site.on("POST", acceptRoute, FakeReply::message(QJsonObject{{"sales_order", "SO-9"}}));
    show();
    press("enquiryRodoSelectDate");
    auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
    ASSERT_NE(panel, nullptr);
    QCalendarWidget *calendar = panel->calendar();
    EXPECT_EQ(calendar->minimumDate(), QDate(2031, 1, 30));
    // 30 January plus 14 days crosses the end of the month: one day to the 31st, thirteen more to
    // 13 February.
    EXPECT_EQ(calendar->selectedDate(), QDate(2031, 2, 13));
    // 365 days from 30 January 2031 is the same day of the next year, because no leap day lies in
    // between.
    EXPECT_EQ(calendar->maximumDate(), QDate(2032, 1, 30));
    calendar->setSelectedDate(QDate(2031, 3, 5));
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(screen->formState().deliveryDate, QDate(2031, 3, 5));
    // Lets the closed panel go before the button is pressed again, so that the panel found next is
    // the new one.
    test::drainEvents();

    press("enquiryRodoSelectDate");
    panel = find<DatePickerPanel>("enquiryRodoDateDialog");
    ASSERT_NE(panel, nullptr);
    // The chosen day, not the two weeks ahead, is selected on reopening. Otherwise Enter without
    // looking would replace the user's date with 13 February.
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2031, 3, 5));
    // The key goes to whatever the panel gave the focus to, as it would for a user who opens it
    // and presses Enter straight away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(screen->formState().deliveryDate, QDate(2031, 3, 5));
    test::drainEvents();
    press("enquiryRodoAcceptOrder");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(acceptRoute).isEmpty(); }));
    EXPECT_EQ(harness.site.requestsTo(acceptRoute).first().json().value("deliver_on").toString(),
              "2031-03-05");
}

// The whole way from the date button to the sent order, without a mouse: open the panel, move one
// day, confirm, Tab to the order button and press it.
TEST_F(EnquiryRodoScreenTest, TheOrderIsPlacedByKeyboardAlone)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(true, true, false);
    harness.site.on("POST", acceptRoute, FakeReply::message(QJsonObject{{"sales_order", "SO-9"}}));
    show();
    auto *select = find<QPushButton>("enquiryRodoSelectDate");
    select->setFocus();
    QTest::keyClick(select, Qt::Key_Return);
    auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
    ASSERT_NE(panel, nullptr);
    QWidget *days = QApplication::focusWidget();
    // The focus is on a view inside the calendar widget, not on the calendar itself, so the check
    // asks whether the calendar contains it.
    ASSERT_TRUE(days && panel->calendar()->isAncestorOf(days));
    QTest::keyClick(days, Qt::Key_Right); // today + 15
    QTest::keyClick(days, Qt::Key_Return);
    // The panel opens on today plus 14, and the right arrow adds one day.
    const QDate chosen = QDate::currentDate().addDays(15);
    ASSERT_EQ(screen->formState().deliveryDate, chosen);
    // The focus is back on the button that opened the panel; Tab leads on to the order.
    ASSERT_EQ(QApplication::focusWidget(), select);
    QTest::keyClick(select, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), find<QPushButton>("enquiryRodoAcceptOrder"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(acceptRoute).isEmpty(); }));
    EXPECT_TRUE(QString(harness.site.requestsTo(acceptRoute).first().body)
                    .contains(chosen.toString("yyyy-MM-dd")));
}

// The names of the controls Tab reaches from `from`, in order, until it comes round again.
QStringList tabWalk(QWidget *screen, QWidget *from, int steps)
{
    // Makes exactly `steps` presses. The starting control is not in the result; its neighbour is
    // the first entry.
    QStringList names;
    from->setFocus();
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *named = QApplication::focusWidget();
        // The line edit of a form field, for example, is reported under the field's name. The
        // climb stops at the screen, so a control with no named parent shows up under the screen's
        // own name.
        while (named && named != screen && named->objectName().isEmpty())
            named = named->parentWidget();
        names.append(named ? named->objectName() : QString());
    }
    return names;
}

// Widgets made later come last in Qt's Tab order unless they are put in their place. The measurer
// box arrives here after the form is already up, and must still sit between the name and the
// button.
TEST_F(EnquiryRodoScreenTest, TabFollowsTheFormsAlsoWhenAPieceArrivesLater)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    route({first}, first);
    harness.site.on("GET", membersPath, FakeReply::stall());
    show();
    // The stalled request is the staff list: the form is now on screen without the measurer box.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    harness.site.answerStalled(
        FakeReply::message(QJsonArray{member("m1@tavrik.kz", "Marat", true)}));
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoMeasurer") != nullptr; }));
    EXPECT_EQ(tabWalk(screen.get(), find<FormField>("enquiryRodoCustomerName")->edit(), 2),
              QStringList({"enquiryRodoMeasurer", "enquiryRodoCreateEnquiry"}));
}

// The selector is made only once there is a choice: it still comes first on the page and in
// the Tab order, and the sections keep what was typed.
TEST_F(EnquiryRodoScreenTest, ASecondCaptureBringsTheSelectorFirstOnThePage)
{
    // The screen starts with one capture, so the selector does not exist when the sections are
    // laid out.
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    route({first}, first);
    show();
    ASSERT_EQ(find("enquiryRodoCaptureSelector"), nullptr);
    type("enquiryRodoCustomerName", "typed");
    harness.site.on("GET", capturesPath,
                    FakeReply::data(QJsonArray{first, capture("CAP-2", "Стол", "Бота")}));
    // Makes the list of captures be read again, as if a second recording had come in while the
    // screen was open.
    harness.container->invalidate(recentCapturesProvider);
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoCaptureSelector") != nullptr; }));
    auto *selector = find<QComboBox>("enquiryRodoCaptureSelector");
    ASSERT_EQ(selector->count(), 2);
    // CAP-1 stays the shown one; a new entry in the list must not take the user away from it.
    EXPECT_EQ(selector->currentIndex(), 0);
    // Both positions are taken relative to the screen, so they compare correctly whatever parents
    // the two widgets have.
    EXPECT_LT(selector->mapTo(screen.get(), QPoint(0, 0)).y(),
              find("enquiryRodoStepper")->mapTo(screen.get(), QPoint(0, 0)).y());
    EXPECT_EQ(find<FormField>("enquiryRodoCustomerName")->text(), "typed");
    EXPECT_EQ(tabWalk(screen.get(), selector, 1), QStringList{"enquiryRodoCustomerName"});
}

// The order follows the page: the fields of section 2, its photo buttons and its Record button,
// then the same for section 3. Twelve presses from the dimensions end on the proposal button.
TEST_F(EnquiryRodoScreenTest, TabGoesThroughTheMeasurementThenTheProposal)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    show();
    EXPECT_EQ(
        tabWalk(screen.get(), find<FormField>("enquiryRodoDimensions")->edit(), 12),
        QStringList({"enquiryRodoNotes", "enquiryRodoAddress", "enquiryRodoCity",
                     "enquiryRodoTakePhoto", "enquiryRodoFromGallery", "enquiryRodoRecord",
                     "enquiryRodoItemsCatalog", "enquiryRodoItemName", "enquiryRodoItemDescription",
                     "enquiryRodoQuantity", "enquiryRodoUnitPrice", "enquiryRodoDraftProposal"}));
}

// A reload in the background must not disturb someone who is typing. First the pipeline comes back
// unchanged, then with the measurement done.
TEST_F(EnquiryRodoScreenTest, AReloadKeepsTheSectionsWithWhatWasTyped)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(false, false, false);
    show();
    type("enquiryRodoDimensions", "3200x600");
    type("enquiryRodoItemName", "Кухня");
    // A QPointer turns null when its widget is destroyed, which tells a widget that was kept from
    // a new one with the same name and text.
    QPointer<FormField> dimensions = find<FormField>("enquiryRodoDimensions");
    QPointer<QWidget> section = find("enquiryRodoSection3");
    dimensions->edit()->setFocus();
    // Position 4 is between "3200" and "x". A field filled anew would have the cursor at the end,
    // so the position reveals a rebuilt or rewritten field.
    dimensions->edit()->setCursorPosition(4);
    // The site keeps the earlier requests, so the reload is recognised by the count going above
    // this number.
    const qsizetype reads = harness.site.requestsTo(capturesPath + "/CAP-1").size();
    harness.container->invalidate(enquiryPipelineProvider(QStringLiteral("CAP-1")));
    ASSERT_TRUE(test::waitUntil(
        [&] { return harness.site.requestsTo(capturesPath + "/CAP-1").size() > reads; }));
    // The request being seen does not mean its answer has been shown; this lets the screen take it
    // in before the checks.
    test::drainEvents();
    // The same widgets, not made again: the text, the cursor and the focus stay.
    ASSERT_FALSE(dimensions.isNull());
    EXPECT_FALSE(section.isNull());
    EXPECT_TRUE(dimensions->isVisibleTo(screen.get()));
    EXPECT_EQ(dimensions->text(), "3200x600");
    EXPECT_EQ(dimensions->edit()->cursorPosition(), 4);
    EXPECT_EQ(QApplication::focusWidget(), dimensions->edit());
    EXPECT_EQ(find<FormField>("enquiryRodoItemName")->text(), "Кухня");

    // A reload that finds the measurement done shows its done box in place of the form.
    routeEnquiry(true, false, false);
    harness.container->invalidate(enquiryPipelineProvider(QStringLiteral("CAP-1")));
    ASSERT_TRUE(test::waitUntil([&] { return !doneText(2).isEmpty(); }));
    // Only the section whose state changed gives up its form. The proposal beside it keeps its
    // typed item name.
    EXPECT_EQ(find("enquiryRodoDimensions"), nullptr);
    EXPECT_EQ(find<FormField>("enquiryRodoItemName")->text(), "Кухня");
}

// The list of recent captures holds CAP-1 only. The linked CAP-0 is read by itself and put in
// front of the list, so the selector names the capture on screen.
TEST_F(EnquiryRodoScreenTest, ALinkToACaptureOutsideTheNewestShowsItListedFirst)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    const QJsonObject older = capture("CAP-0", "Старый стол", "Бота");
    route({first}, first);
    harness.site.on("GET", capturesPath + "/CAP-0", FakeReply::data(older));
    show(QStringLiteral("CAP-0"));
    EXPECT_EQ(screen->shownCapture(), "CAP-0");
    ASSERT_TRUE(test::waitUntil([&] {
        auto *text = find<TextBlock>("enquiryRodoSpokenText");
        return text && text->text() == "«Старый стол»";
    }));
    auto *selector = find<QComboBox>("enquiryRodoCaptureSelector");
    ASSERT_NE(selector, nullptr);
    // One recent capture plus the linked one, which is also enough to make the selector appear.
    ASSERT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->itemText(0), "Бота (Recorded)");
    EXPECT_EQ(selector->itemText(1), "Асель (Recorded)");
    EXPECT_EQ(selector->currentIndex(), 0);

    // The newest is one choice away; the older one stays listed while it is shown.
    selector->activated(1);
    // The shown capture changes first and its text follows once it has been read, so the two are
    // waited for separately.
    ASSERT_TRUE(test::waitUntil([&] { return screen->shownCapture() == "CAP-1"; }));
    ASSERT_TRUE(test::waitUntil([&] {
        auto *text = find<TextBlock>("enquiryRodoSpokenText");
        return text && text->text() == "«Шкаф»";
    }));
    EXPECT_EQ(find<QComboBox>("enquiryRodoCaptureSelector"), nullptr); // one capture left
}

// The failure takes the place of the pipeline only. The selector stays usable, so the user can go
// on to a capture that exists.
TEST_F(EnquiryRodoScreenTest, ALinkToAMissingCaptureSaysSoAndLeavesTheChoice)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель");
    route({first, capture("CAP-2", "Стол")}, first);
    harness.site.on("GET", capturesPath + "/CAP-404",
                    FakeReply::failure(404, "DoesNotExistError", {"Capture CAP-404 not found"}));
    show(QStringLiteral("CAP-404"));
    ASSERT_TRUE(test::waitUntil([&] { return find<ErrorView>() != nullptr; }));
    auto *selector = find<QComboBox>("enquiryRodoCaptureSelector");
    ASSERT_NE(selector, nullptr);
    // The two listed captures and the linked one. Nothing could be read about the linked one, so
    // its plain name serves as its label.
    EXPECT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(0), "CAP-404");
}

// The rest of the pipeline was read, so the page is shown with a notice instead of an error view.
// The proposal button is disabled as long as the quotation read has failed, because the state of
// that step is then not known.
TEST_F(EnquiryRodoScreenTest, AFailedQuotationReadShowsTheNoticeAndDisablesLaterSteps)
{
    const QJsonObject first = capture("CAP-1", "Шкаф", "Асель", "OPP-1");
    route({first}, first);
    routeEnquiry(true, false, false);
    harness.site.on("GET", "/api/resource/Quotation",
                    FakeReply::failure(500, "ServerError", {"Сбой"}));
    show();
    ASSERT_NE(find("enquiryRodoUnreadNotice"), nullptr);
    EXPECT_EQ(find<TextBlock>("enquiryRodoUnreadMessage")->text(), "Сбой");
    EXPECT_FALSE(find<QPushButton>("enquiryRodoDraftProposal")->isEnabled());
    // Scripts the quotation read as an empty list again before the retry, so the reread finds that
    // there is no proposal and frees the button.
    routeEnquiry(true, false, false);
    press("enquiryRodoUnreadRetry");
    ASSERT_TRUE(test::waitUntil([&] { return find("enquiryRodoUnreadNotice") == nullptr; }));
    EXPECT_TRUE(find<QPushButton>("enquiryRodoDraftProposal")->isEnabled());
}

// A photo from a phone is many times larger than its thumbnail, so it is scaled while it is
// decoded.
TEST(EnquiryRodoThumbnail, DecodesAtThumbnailSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.jpg");
    QImage(1600, 1200, QImage::Format_RGB32).save(path, "JPEG");
    const QPixmap thumbnail = EnquiryRodoPhotoThumbnail::decode(path, 88);
    ASSERT_FALSE(thumbnail.isNull());
    // The height must lie between 88 and 176 for a request of 88: at least as sharp as asked, at
    // most twice that. The full 1200 would fail here.
    EXPECT_LE(thumbnail.height(), 88 * 2);
    EXPECT_GE(thumbnail.height(), 88);
    // An unreadable path gives a null pixmap and no failure of another kind, so the caller has to
    // check for it.
    EXPECT_TRUE(EnquiryRodoPhotoThumbnail::decode(dir.filePath("none.jpg"), 88).isNull());
}

// Every step fits 700 px without a horizontal scroll bar, in both themes, with nothing cut,
// outside its parent or faint; with TAVRIK_RENDER_DIR set the renderings are kept there.
class EnquiryRodoRenderTest : public EnquiryRodoScreenTest,
                              public ::testing::WithParamInterface<int>
{
};

TEST_P(EnquiryRodoRenderTest, FitsNarrowAndWideInBothThemes)
{
    // 0 is a capture without an enquiry, 1 has the enquiry, 2 adds the measurement, 3 the proposal
    // and 4 the order. A stage includes those before it, hence the comparisons with >=.
    const int stage = GetParam();
    const QJsonObject first =
        capture("CAP-1", "Кухня угловая 3 метра, фасады МДФ", "Айгерим", stage ? "OPP-1" : "");
    // The second capture is there so that the selector is part of the layout being checked.
    route({first, capture("CAP-2", "Шкаф-купе")}, first);
    routeEnquiry(stage >= 2, stage >= 3, stage >= 4);
    show(std::nullopt, "ru");
    for (const bool dark : {false, true}) {
        // The theme is changed under the open screen, so this also checks that existing widgets
        // take on the new colours.
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1200}) {
            screen->resize(width, 1400);
            // Resizing and restyling take effect over several events; measured before they are
            // handled, the layout would still be the old one.
            test::drainEvents();
            auto *scroll = find<QScrollArea>(QString());
            for (QScrollArea *area : screen->findChildren<QScrollArea *>())
                if (area->isVisibleTo(screen.get()) && !scroll)
                    scroll = area;
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << width;
            EXPECT_TRUE(test::laidOutWell(*screen)) << width << (dark ? " dark" : " light");
            test::keepPicture(screen.get(), QStringLiteral("enquiry-%1-%2-%3")
                                                .arg(stage)
                                                .arg(width)
                                                .arg(dark ? "dark" : "light"));
            // Only at stage 3 is the date still to be chosen: before it there is no proposal, and
            // after it the order exists.
            if (stage != 3)
                continue;
            // The date panel over the page, with its buttons inside it.
            press("enquiryRodoSelectDate");
            auto *panel = find<DatePickerPanel>("enquiryRodoDateDialog");
            ASSERT_NE(panel, nullptr);
            test::drainEvents();
            // The corner of the button is converted to the coordinates of the overlay, the same
            // ones in which the inner panel's geometry is given.
            EXPECT_TRUE(panel->panel()->geometry().contains(
                panel->confirmButton()->mapTo(panel, QPoint(0, 0))));
            EXPECT_TRUE(test::laidOutWell(*panel)) << width << (dark ? " dark" : " light");
            test::keepPicture(
                screen.get(),
                QStringLiteral("enquiry-date-%1-%2").arg(width).arg(dark ? "dark" : "light"));
            // Closes the panel without choosing a date, so the next width and theme start again
            // from the plain page.
            panel->reject();
        }
    }
}

// Five stages in two themes and two widths make twenty pictures of the page, and stage 3 adds four
// of the date panel.
INSTANTIATE_TEST_SUITE_P(Stages, EnquiryRodoRenderTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace tavrik::test::enquiry_rodo_screen_test
