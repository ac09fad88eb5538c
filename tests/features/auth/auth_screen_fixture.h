/*
 * Gives the sign-in page tests a running application to act on: a fake site, a session started
 * against it, in-memory preferences and a chosen interface language. A test first sets the replies
 * it wants on harness.site, then calls start(), and then builds a page and hands it to show(). The
 * remaining helpers read the outcome through harness.container, or drive the page with keyboard
 * and mouse events rather than by setting its state.
 */
#pragma once

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tavrik::test {

inline const QString statusPath = "/api/method/tavrik_manufacturing.api.provisioning.status";
inline const QString claimPath = "/api/method/tavrik_manufacturing.api.provisioning.claim";
inline const QString loginPath = "/api/method/login";
inline const QString requestOtpPath =
    "/api/method/tavrik_manufacturing.api.registration.request_otp";
inline const QString verifyOtpPath = "/api/method/tavrik_manufacturing.api.registration.verify_otp";
inline const QString registerPath = "/api/method/tavrik_manufacturing.api.registration.register";
inline const QString invitationInfoPath =
    "/api/method/tavrik_manufacturing.api.invitations.get_info";
inline const QString acceptPath = "/api/method/tavrik_manufacturing.api.invitations.accept";

// A signed-out session against the fake site, the application's router on it, and the
// interface in one language: what the sign-in pages run in. Screens are shown offscreen.
class AuthScreenTest : public ::testing::Test
{
protected:
    SessionHarness harness;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();

    void SetUp() override
    {
        AppFonts::load();
        ThemeHost::instance().install(AppTheme::light());
    }

    // Call this before router(), here() or signedIn(), which read through harness.container. It
    // returns once the session has settled, so a page built afterwards does not meet a session
    // that is still loading.
    Container &start(const QString &language = QStringLiteral("en"),
                     std::vector<Override> overrides = {})
    {
        harness.site.on("POST", "/api/method/tavrik_ai.tavrik_ai.push.unregister",
                        FakeReply::message(QJsonValue()));
        overrides.push_back(sharedPreferencesProvider.overrideWithValue(preferences));
        overrides.push_back(deviceLanguagesProvider.overrideWithValue(QStringList{language}));
        Container &container = harness.start(std::move(overrides));
        harness.settledSession();
        return container;
    }

    Router &router() { return *harness.container->read(routerProvider); }
    QString here() { return router().currentLocation().path; }
    bool signedIn()
    {
        const AsyncValue<Session> state = harness.container->read(sessionProvider);
        return state.valueOrNull() && state.valueOrNull()->isSignedIn();
    }

    // Ownership goes back to the caller, so a test closes the page by resetting the pointer. The
    // tall size leaves room for long forms; a test that needs scrolling has to size its screen
    // itself.
    template<typename W> std::unique_ptr<W> show(std::unique_ptr<W> widget)
    {
        widget->resize(900, 1400);
        widget->show();
        drainEvents();
        return widget;
    }

    // Selecting everything first makes the keystrokes replace the old text. An empty text sends no
    // key and leaves the field as it was, so use clear() to empty one.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        typeInto(edit, text);
    }
    // Typed on the keyboard into the control that has the focus.
    static void typeInto(QWidget *control, const QString &text)
    {
        ASSERT_NE(control, nullptr) << "nothing has the focus";
        // QTest types ASCII only; other letters arrive as a keyboard layout gives them: as text.
        for (const QChar letter : text) {
            if (letter.unicode() < 128) {
                QTest::keyClick(control, letter.toLatin1());
                continue;
            }
            // One event goes out per UTF-16 unit: "я" is 1103, not below 128, so it takes this
            // path with no key code and only its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(control, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(control, &release);
        }
    }
    static void click(QAbstractButton *button)
    {
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace tavrik::test
