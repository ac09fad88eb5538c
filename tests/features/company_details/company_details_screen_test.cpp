/*
 * Drives the company details screen as a user would, against server replies scripted on
 * harness.site, which also records the requests sent. Each test scripts the read reply, calls
 * start() for a signed-in session and then builds the screen on the harness container. Text goes
 * in as key events, a click on the save button submits, and the checks cover the request body,
 * error texts, message bar and scroll position. Replies arrive asynchronously, so the results that
 * depend on them are polled for with waitUntil.
 */
#include "core/auth/session_controller.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/company_details/presentation/company_details_form.h"
#include "features/company_details/presentation/company_details_screen.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tavrik::test::company_details_screen_test {

using test::FakeReply;

const QString readPath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.company_details.read");
const QString savePath =
    QStringLiteral("/api/method/tavrik_manufacturing.api.company_details.save");

// The screen holds on to a container owned by the harness, so harness is declared first: members
// are destroyed in reverse order, and the screen goes while the container still exists.
class CompanyDetailsScreenTest : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    std::unique_ptr<CompanyDetailsScreen> screen;

    // The record has no website, address, bank_account or bik, so a test that types one of these
    // adds a value the server did not have. The company and name keys are read but are not part of
    // the body expected from a save.
    static QJsonObject stored()
    {
        return {{"company", "TAV"},          {"name", "Tavrik LLP"},
                {"bin", "123456789012"},     {"phone", "+7 701 000 00 00"},
                {"email", "info@tavrik.kz"}, {"city", "Almaty"},
                {"bank_name", "Kaspi Bank"}};
    }

    // The session and the logged-user reply must be in place before harness.start(), because
    // settledSession() waits for the sign-in state that depends on them.
    void start(const QString &language = QStringLiteral("en"))
    {
        const QString user = QStringLiteral("owner@tavrik.kz");
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        // In-memory preferences and a fixed device language replace whatever the machine would
        // supply; the English texts compared in the tests rely on this.
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language})});
        harness.settledSession();
    }

    // Needs a scripted read that returns usable details, since the form appears after that reply.
    // The returned reference lasts as long as the current screen.
    CompanyDetailsForm &show(QSize size = {720, 900})
    {
        screen = std::make_unique<CompanyDetailsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->form() && screen->form()->isVisible(); }));
        return *screen->form();
    }

    FormField *field(const QString &key) const { return screen->form()->field(key); }
    // Clears first so that the text replaces the loaded value instead of extending it. Key clicks
    // pass through the line edit's own input handling, which setText() would skip. An empty text
    // just empties the field.
    void type(const QString &key, const QString &text)
    {
        field(key)->edit()->clear();
        QTest::keyClicks(field(key)->edit(), text);
    }
    // With no bar on screen this gives an empty string, so comparing it for inequality with the
    // success text also holds when nothing is shown.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
    QList<test::RecordedRequest> saves() const { return harness.site.requestsTo(savePath); }
    // Counting the earlier saves lets one test save repeatedly: with one save recorded, the first
    // wait ends at two. The second wait covers the handling of the reply. A form refused by its
    // own checks sends nothing, so such tests click the button directly instead.
    void saveAndWait()
    {
        const qsizetype before = saves().size();
        screen->form()->saveButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return saves().size() > before; }));
        ASSERT_TRUE(test::waitUntil([&] { return !screen->form()->isSaving(); }));
    }
    void expectLaidOut(const QString &name) const
    {
        test::expectLaidOut(*screen, "company-" + name);
    }
};

TEST_F(CompanyDetailsScreenTest, TheFormSendsTrimmedRequisitesAndTheAccountWithoutSpaces)
{
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    harness.site.on("POST", savePath, FakeReply::message(stored()));
    start();
    show();
    EXPECT_EQ(field("name")->text(), "Tavrik LLP");
    EXPECT_TRUE(field("name")->edit()->isReadOnly());
    expectLaidOut("light-wide");
    type("bin", " 123456789012 ");
    type("bank_account", "KZ86 125k ZT50 0410 0100");
    type("website", " tavrik.kz ");
    saveAndWait();
    // The body is compared as exact text, which fixes the key order as well as the values. Outer
    // spaces go from bin and website, every space goes from the account while its lower-case k
    // stays, and the empty address and bik are left out.
    EXPECT_EQ(saves().first().body,
              R"({"bin":"123456789012","phone":"+7 701 000 00 00","email":"info@tavrik.kz",)"
              R"("website":"tavrik.kz","city":"Almaty","bank_name":"Kaspi Bank",)"
              R"("bank_account":"KZ86125kZT5004100100"})");
    EXPECT_TRUE(test::waitUntil([&] { return snack() == "Company details saved successfully"; }));
    // The details are read again behind the form, which keeps what was typed.
    EXPECT_TRUE(test::waitUntil([&] { return harness.site.requestsTo(readPath).size() == 2; }));
    // The record read back has no bank_account, so a form refilled from it would show an empty
    // field below. Draining events gives that second reply time to take effect before the check.
    test::drainEvents(5);
    EXPECT_EQ(field("bank_account")->text(), "KZ86 125k ZT50 0410 0100");
}

TEST_F(CompanyDetailsScreenTest, RefusedFormsAreNotSent)
{
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    start();
    show();
    // Each value breaks its field's rule: eleven digits, an address without an @, an account of
    // the right length but with a lower-case kz, and a seven-character code.
    type("bin", "12345678901");
    type("email", "tavrik.kz");
    type("bank_account", "kz86125KZT5004100100");
    type("bik", "CASP-KZ");
    screen->form()->saveButton()->click();
    EXPECT_EQ(field("bin")->errorText(), "BIN must contain exactly 12 digits");
    EXPECT_EQ(field("email")->errorText(), "Enter a valid email address");
    EXPECT_EQ(field("bank_account")->errorText(),
              "Kazakhstan IBAN must start with KZ and contain 20 characters");
    EXPECT_EQ(field("bik")->errorText(), "BIC must contain 8 to 11 characters");
    // The count of saves means something once outstanding requests are finished; checked right
    // after the click, it could miss a request still on its way.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(saves().isEmpty());
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 900);
    expectLaidOut("refused-dark-narrow");
}

// Whether the whole of the widget lies inside the view of the scroll area that holds it.
bool inViewOfItsScroll(QWidget *widget)
{
    // The nearest enclosing scroll area decides the answer, and a widget with none counts as not
    // in view.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            // Mapping to the viewport takes the scroll offset into account: a widget scrolled 10
            // pixels past the top edge gets y = -10 and is not contained, even though most of it
            // may still show.
            const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
            return widget->isVisible() && area->viewport()->rect().contains(shown);
        }
    return false;
}

TEST_F(CompanyDetailsScreenTest, SavingFromTheBottomShowsTheRefusalWhereItIs)
{
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    harness.site.on("POST", savePath, FakeReply::failure(417, "ValidationError", {"BIN is taken"}));
    start();
    // The low window leaves the form taller than its view, so the save button and the top fields
    // cannot be seen together.
    show({720, 420});
    QPushButton *save = screen->form()->saveButton();
    auto scrollToSave = [&] {
        for (QWidget *up = save->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up))
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        ASSERT_TRUE(inViewOfItsScroll(save));
    };
    scrollToSave();
    // Proves that the field starts out of view; otherwise the wait after the click could succeed
    // without any scrolling.
    ASSERT_FALSE(inViewOfItsScroll(field("bin")));
    type("bin", "12345678901");
    save->click();
    EXPECT_TRUE(test::waitUntil([&] { return inViewOfItsScroll(field("bin")); }));

    // A valid number gets past the form's own checks, so this time the refusal comes from the
    // server and belongs in the error box, not under a field.
    type("bin", "123456789012");
    scrollToSave();
    ASSERT_FALSE(inViewOfItsScroll(screen->form()->errorBox()));
    saveAndWait();
    EXPECT_EQ(screen->form()->errorBox()->text(), "BIN is taken");
    EXPECT_TRUE(test::waitUntil([&] { return inViewOfItsScroll(screen->form()->errorBox()); }));
}

struct RefusalCase
{
    const char *name;
    FakeReply reply;
    QString shown;
};

// All cases run on one screen, so each refusal has to replace the text left by the one before, and
// the form must stay usable after each failure.
TEST_F(CompanyDetailsScreenTest, ARefusedSaveKeepsEveryFieldAndSaysWhy)
{
    // A 403 with an empty message and one with no body fall back to the same fixed text, while a
    // message from the server takes its place. A dropped connection gets its own wording because
    // the outcome of the save is unknown.
    const RefusalCase cases[] = {
        {"no right, no message", FakeReply::failure(403, "PermissionError", {""}),
         "Only the company owner can invite new employees and assign positions."},
        {"no right, a bare refusal", FakeReply::raw(403, {}),
         "Only the company owner can invite new employees and assign positions."},
        {"no right, a message", FakeReply::failure(403, "PermissionError", {"Owners only"}),
         "Owners only"},
        {"connection broken", FakeReply::drop(),
         "The connection broke before the server answered. It may have been saved: check before "
         "trying again."},
        {"refused value", FakeReply::failure(417, "ValidationError", {"BIN is taken"}),
         "BIN is taken"},
    };
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    start();
    show();
    for (const RefusalCase &c : cases) {
        harness.site.on("POST", savePath, c.reply);
        type("city", "Astana");
        type("address", "Mangilik El 1");
        saveAndWait();
        EXPECT_EQ(screen->form()->errorBox()->text(), c.shown) << c.name;
        // Two typed values and one loaded value are compared, so both a reset to the stored record
        // and a wiped form would be noticed.
        EXPECT_EQ(field("city")->text(), "Astana") << c.name;
        EXPECT_EQ(field("address")->text(), "Mangilik El 1") << c.name;
        EXPECT_EQ(field("phone")->text(), "+7 701 000 00 00") << c.name;
        EXPECT_NE(snack(), "Company details saved successfully") << c.name;
    }
    expectLaidOut("error-light-wide");
    ThemeHost::instance().install(AppTheme::dark());
    screen->resize(700, 900);
    expectLaidOut("error-dark-narrow");
}

TEST_F(CompanyDetailsScreenTest, AnEmptiedFieldTheServerKeptIsNotReportedAsSaved)
{
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    harness.site.on("POST", savePath, FakeReply::message(stored()));
    start();
    show();
    type("phone", "");
    saveAndWait();
    // An emptied field is omitted from the request, not sent as an empty string. Whether it was
    // cleared therefore shows in the reply, which here still carries the phone.
    EXPECT_FALSE(saves().first().json().contains("phone"));
    EXPECT_EQ(screen->form()->errorBox()->text(),
              "These fields were not cleared and keep their saved value: Phone");
    EXPECT_EQ(field("phone")->text(), "+7 701 000 00 00");
    // Gives a late success message the chance to appear before its absence is checked.
    test::drainEvents(5);
    EXPECT_NE(snack(), "Company details saved successfully");

    // A server that did clear it: a success.
    QJsonObject cleared = stored();
    cleared.remove("phone");
    harness.site.on("POST", savePath, FakeReply::message(cleared));
    type("phone", "");
    saveAndWait();
    // The error box text is an optional; the earlier complaint has to be gone entirely, not
    // replaced by an empty string.
    EXPECT_FALSE(screen->form()->errorBox()->text().has_value());
    EXPECT_TRUE(test::waitUntil([&] { return snack() == "Company details saved successfully"; }));
}

TEST_F(CompanyDetailsScreenTest, AFailedReadShowsTheErrorViewAndTryAgainReads)
{
    // An empty object counts as a failed read even though the request itself succeeded. show() is
    // not used here because it waits for a form that this reply does not produce.
    harness.site.on("GET", readPath, FakeReply::message(QJsonObject{}));
    start();
    screen = std::make_unique<CompanyDetailsScreen>(*harness.container);
    screen->show();
    ErrorView *error = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        error = screen->findChild<ErrorView *>();
        return error && error->isVisible();
    }));
    QStringList texts;
    for (auto *text : error->findChildren<TextBlock *>())
        texts.append(text->text());
    EXPECT_TRUE(texts.contains("Something went wrong."));
    EXPECT_FALSE(texts.contains("Сервер не вернул реквизиты компании."))
        << "the repository's own description is for the log";
    // The good reply has to be scripted before the click, which starts the new read.
    harness.site.on("GET", readPath, FakeReply::message(stored()));
    auto *retry = error->findChild<QPushButton *>();
    ASSERT_TRUE(retry);
    retry->click();
    EXPECT_TRUE(test::waitUntil([&] { return screen->form() && screen->form()->isVisible(); }));
}

} // namespace tavrik::test::company_details_screen_test
