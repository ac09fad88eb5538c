/*
 * Checks the views a page shows in place of its content: error, empty, success and the loading
 * skeleton. The error cases turn a failure into an icon, a title and an optional message; the
 * other view tests look at which buttons appear and what a click runs. The skeleton tests follow
 * its pulse on the real clock and use event filters to record what each paint covers or which
 * colour it shows. Theme and motion setting are shared state, so tests that depend on them set
 * them before the widget is built or shown.
 */
#include "core/api/frappe_exception.h"
#include "core/api/json_type_error.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/states/state_illustration.h"
#include "core/design/states/success_view.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/debug_log.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::ThemedTest;

struct ErrorCase
{
    const char *name;
    // Makes the exception anew when the test asks for it, so the table holds no live exception.
    std::function<std::exception_ptr()> error;
    QString language;
    // The code point the illustration must show for this kind of failure.
    char32_t icon;
    QString title;
    std::optional<QString> message; // none: no message line
};

// A template so that the exception keeps its concrete type: make_exception_ptr() copies by static
// type, and a parameter of a base type would cut off the derived part that the view tells the
// kinds apart by.
template<typename E> std::function<std::exception_ptr()> raise(E error)
{
    return [error] { return std::make_exception_ptr(error); };
}

// ThemedTest already is the fixture, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class ErrorViewTest : public ThemedTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ErrorViewTest, TitleAndIconByKindMessageOnlyWhenItSaysMore)
{
    const ErrorCase &c = GetParam();
    ErrorView view(*lookupAppLocalizations(c.language), c.error());
    EXPECT_EQ(view.illustration()->icon(), c.icon);
    EXPECT_EQ(view.illustration()->color(), ThemeHost::current().colors().error);
    EXPECT_EQ(view.title()->text(), c.title);
    // When there is nothing more to say the message widget does not exist at all; an empty label
    // in its place would fail here.
    if (c.message) {
        ASSERT_NE(view.message(), nullptr);
        EXPECT_EQ(view.message()->text(), *c.message);
    } else {
        EXPECT_EQ(view.message(), nullptr);
    }
    EXPECT_EQ(view.primaryButton(), nullptr) << "no retry action, no button";
}

// Network failures and unconfirmed writes share one icon, permission and ended session another,
// not found has its own, and everything else falls to the general one, even exceptions that are no
// server failure. Text wrapped in ServerMessage is shown as the message; a plain string given to a
// failure is the client's own description and stays hidden. A server text of blanks counts as
// none. Two cases have a message without any server text: the unconfirmed write and the validation
// failure.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorViewTest,
    ::testing::Values(
        ErrorCase{"NetworkEnglish", raise(NetworkFailure()), "en", 0xE648,
                  "No connection to the server.", std::nullopt},
        ErrorCase{"NetworkRussian", raise(NetworkFailure()), "ru", 0xE648, "Нет связи с сервером.",
                  std::nullopt},
        ErrorCase{"UnconfirmedWriteRussian", raise(UnconfirmedWriteFailure()), "ru", 0xE648,
                  "Нет связи с сервером.",
                  "Связь прервалась до ответа сервера. Возможно, изменения сохранены: проверьте, "
                  "прежде чем повторять."},
        ErrorCase{"PermissionWithServerText",
                  raise(PermissionFailure(ServerMessage{"Not permitted to read Lead"})), "en",
                  0xE899, "You don't have access to this.", "Not permitted to read Lead"},
        ErrorCase{"SessionExpiredRussian", raise(SessionExpiredFailure()), "ru", 0xE899,
                  "Срок действия сеанса истёк.", std::nullopt},
        ErrorCase{"PermissionKazakh", raise(PermissionFailure()), "kk", 0xE899,
                  "Бұл бөлімге қолжетімділік жоқ.", std::nullopt},
        ErrorCase{"PermissionWithABlankServerText", raise(PermissionFailure(ServerMessage{" "})),
                  "ru", 0xE899, "У вас нет доступа к этому разделу.", std::nullopt},
        ErrorCase{"NotFound", raise(NotFoundFailure()), "en", 0xEA76, "Not found.", std::nullopt},
        ErrorCase{"NotFoundDescribedByTheClient",
                  raise(NotFoundFailure("Sales Order SO-1 not found")), "ru", 0xEA76, "Не найдено.",
                  std::nullopt},
        ErrorCase{"ServerWithText", raise(ServerFailure(ServerMessage{"Database is down"})), "en",
                  0xF8B6, "Something went wrong.", "Database is down"},
        ErrorCase{"ServerDescribedByTheClient",
                  raise(ServerFailure("Unexpected response shape for a list.")), "ru", 0xF8B6,
                  "Что-то пошло не так.", std::nullopt},
        ErrorCase{"ValidationIsAnyOtherFailure",
                  raise(ValidationFailure(ServerMessage{"Qty must be positive"})), "ru", 0xF8B6,
                  "Что-то пошло не так.", "Qty must be positive"},
        ErrorCase{"ValidationWithoutServerText", raise(ValidationFailure()), "kk", 0xF8B6,
                  "Бір нәрсе дұрыс болмады.", "Сақтау мүмкін болмады."},
        ErrorCase{"NotAServerFailure", raise(std::runtime_error("bad JSON")), "en", 0xF8B6,
                  "Something went wrong.", std::nullopt},
        ErrorCase{"UnreadableReplyRussian",
                  raise(JsonTypeError("The server's reply is not a JSON object.")), "ru", 0xF8B6,
                  "Что-то пошло не так.", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

class StateViewsTest : public ThemedTest
{
protected:
    // Held by the fixture, so it lives as long as the test that passes it to the views.
    std::shared_ptr<const AppLocalizations> en = lookupAppLocalizations("en");
};

TEST_F(StateViewsTest, ErrorViewRetriesThroughTryAgain)
{
    int retries = 0;
    // Passing a retry action is what brings up the button; the cases above leave it out and get
    // none.
    ErrorView view(*en, std::make_exception_ptr(NetworkFailure()), [&] { ++retries; });
    ASSERT_NE(view.primaryButton(), nullptr);
    EXPECT_EQ(view.primaryButton()->text(), "Try again");
    EXPECT_EQ(view.secondaryButton(), nullptr);
    view.primaryButton()->click();
    EXPECT_EQ(retries, 1);
}

TEST_F(StateViewsTest, ListEmptyViewButtonsByClearFilterAction)
{
    int refreshes = 0;
    int clears = 0;
    // The coroutine never waits for anything, so it is finished by the time click() returns and
    // the counter can be read at once.
    auto refresh = [&]() -> QCoro::Task<> {
        ++refreshes;
        co_return;
    };
    // With an action for clearing the filter, that action takes the primary button and Refresh
    // moves to the secondary one.
    ListEmptyView filtered(*en, {0xE8B6, "No deals match", "Try another search.", refresh,
                                 [&] { ++clears; }, StateTone::neutral});
    ASSERT_NE(filtered.secondaryButton(), nullptr);
    EXPECT_EQ(filtered.primaryButton()->text(), "Clear filter");
    EXPECT_EQ(filtered.secondaryButton()->text(), "Refresh");
    filtered.primaryButton()->click();
    // Both counters are compared together, so a click that ran the wrong action, or both, would
    // show.
    EXPECT_EQ(std::pair(clears, refreshes), std::pair(1, 0));
    filtered.secondaryButton()->click();
    EXPECT_EQ(std::pair(clears, refreshes), std::pair(1, 1));

    // Without a clear action Refresh is the only button and becomes the primary one.
    ListEmptyView plain(*en, {0xE8B6, "No deals", "Create one.", refresh, {}, StateTone::neutral});
    EXPECT_EQ(plain.primaryButton()->text(), "Refresh");
    EXPECT_EQ(plain.secondaryButton(), nullptr);
    plain.primaryButton()->click();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(StateViewsTest, EmptyViewDefaultsAndTones)
{
    // Only the icon is set, so the title must come from the localizations and the tone from the
    // default.
    EmptyView::Content content;
    content.icon = 0xE7EF;
    EmptyView neutral(*lookupAppLocalizations("ru"), content);
    EXPECT_EQ(neutral.title()->text(), "Здесь пока пусто");
    EXPECT_EQ(neutral.illustration()->color(), ThemeHost::current().colors().outline);
    EXPECT_EQ(neutral.primaryButton(), nullptr) << "a label without an action makes no button";

    // Title and message are made equal on purpose, and the label below gets no action: neither may
    // leave a widget in the view.
    content.title = content.message = "All done";
    content.primaryLabel = "Open";
    // The tone picks the illustration's colour: the outline colour for neutral, the status colour
    // for success.
    content.tone = StateTone::success;
    EmptyView success(*en, content);
    EXPECT_EQ(success.illustration()->color(), ThemeHost::current().statusColors().success);
    EXPECT_EQ(success.message(), nullptr) << "a message equal to the title is not repeated";
    EXPECT_EQ(success.primaryButton(), nullptr);
}

TEST_F(StateViewsTest, SuccessViewIsCompactWithoutButtons)
{
    SuccessView view("Nothing needs you right now", "New requests will show up here.");
    EXPECT_TRUE(view.illustration()->isCompact());
    EXPECT_EQ(view.illustration()->icon(), 0xF0BE);
    EXPECT_EQ(view.illustration()->sizeHint(), QSize(84, 84));
    EXPECT_EQ(view.title()->role(), TextRole::titleMedium);
    EXPECT_EQ(view.primaryButton(), nullptr);
}

TEST_F(StateViewsTest, IllustrationAppearsAnimatedOrAtOnce)
{
    for (const bool reduced : {false, true}) {
        test::ReducedMotion motion(reduced);
        StateIllustration illustration(0xE7EF);
        illustration.show();
        EXPECT_EQ(illustration.isAppearing(), !reduced);
        // Compares two yes or no answers: with motion reduced the illustration is fully there at
        // once, otherwise it must still be on its way right after show().
        EXPECT_EQ(illustration.appearance() == 1.0, reduced);
        // With reduced motion this holds on the first look; with motion it waits for the animation
        // to end.
        ASSERT_TRUE(test::waitUntil([&] { return illustration.appearance() == 1.0; }));
    }
}

TEST_F(StateViewsTest, SkeletonPulsesOnlyVisibleAndWithMotion)
{
    test::ReducedMotion still(true);
    ListSkeleton skeleton;
    // Five rows of 88 px, four gaps of 12 and 16 px above and below: 440 + 48 + 32 = 520.
    EXPECT_EQ(skeleton.sizeHint().height(), 16 + 5 * 88 + 4 * 12 + 16);
    skeleton.show();
    EXPECT_FALSE(skeleton.isPulsing());
    // 0.4 is the opacity at rest, the low end of the pulse; 0.7 below is its upper bound.
    EXPECT_DOUBLE_EQ(skeleton.rowOpacity(), 0.4);

    // The source answers whether motion is reduced. The skeleton is already on show, so it has to
    // react to the change itself, with no new show().
    MotionSettings::instance().setSource([] { return false; });
    EXPECT_TRUE(skeleton.isPulsing()) << "a change of the setting starts it";
    // Waits until the pulse has clearly left zero, so that the comparison with the opacity at rest
    // is not made on its first frame.
    ASSERT_TRUE(test::waitUntil([&] { return skeleton.pulse() > 0.05; }));
    EXPECT_GT(skeleton.rowOpacity(), 0.4);
    EXPECT_LE(skeleton.rowOpacity(), 0.7);
    // Hiding stops the pulse and showing starts it again, as long as motion is allowed.
    skeleton.hide();
    EXPECT_FALSE(skeleton.isPulsing());
    skeleton.show();
    EXPECT_TRUE(skeleton.isPulsing());
    MotionSettings::instance().setSource([] { return true; });
    EXPECT_FALSE(skeleton.isPulsing());
    // Starts logging only after the setting has stopped the pulse, so the log holds what hide()
    // alone causes. Stopping the pulse a second time must not leave a message.
    test::DebugLog log;
    skeleton.hide();
    EXPECT_EQ(log.lines(), QStringList()) << "a stopped pulse is left as it is";
}

} // namespace
namespace test::state_views {

// Records the region of each paint event a widget receives.
class PaintedRegions : public QObject
{
public:
    // The filter sees each event before the widget does.
    explicit PaintedRegions(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        // False passes the event on; with true the widget would never paint.
        return false;
    }
};

// Records the colour a skeleton's rows show on the surface behind them at each paint it receives.
class PaintedRowColours : public QObject
{
public:
    explicit PaintedRowColours(ListSkeleton *skeleton)
        : m_skeleton(skeleton)
    {
        skeleton->installEventFilter(this);
    }
    QList<QRgb> colours;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The filter runs ahead of the paint, so the opacity read here is the one that paint is
        // about to use.
        if (event->type() == QEvent::Paint) {
            // Works out the colour as a viewer sees it, with the row blended over the surface
            // behind it, and keeps it as 8 bit channels. Two close opacities can round to the same
            // value, and that is just the needless repaint the test looks for.
            colours.append(color::over(surfaceColorBehind(m_skeleton),
                                       ThemeHost::current().colors().surfaceContainerHighest,
                                       m_skeleton->rowOpacity())
                               .rgb());
        }
        return false;
    }

private:
    // Not owned; read only while the skeleton's own events pass through the filter.
    ListSkeleton *m_skeleton;
};

} // namespace test::state_views
namespace {

struct ThemeCase
{
    const char *name;
    // A function and not a theme, so the theme is built when the test runs and not when the cases
    // are registered.
    AppTheme (*theme)();
};

class SkeletonPulseTest : public StateViewsTest, public ::testing::WithParamInterface<ThemeCase>
{
};

// The pulse moves a colour close to the surface: most of its frames would paint the pixels
// already there. Each paint shows a new colour, and the pulse still shows.
TEST_P(SkeletonPulseTest, PaintsOnlyWhenTheRowsChangeColour)
{
    // Has to come before the skeleton is made and recorded, as the expected colours are read from
    // the installed theme.
    ThemeHost::instance().install(GetParam().theme());
    test::ReducedMotion moving(false);
    QWidget frame;
    frame.resize(400, 250);
    auto *skeleton = new ListSkeleton(5, 88, &frame);
    skeleton->setGeometry(0, 0, 400, 250);
    test::state_views::PaintedRowColours painted(skeleton);
    frame.show();
    ASSERT_TRUE(test::waitUntil([&] { return !painted.colours.isEmpty(); }));
    // Lets the pulse run for 900 ms of real time, so the number of paints varies between runs and
    // only a minimum is asked for.
    QTest::qWait(900);
    // Three paints give the loop below at least two pairs to compare; with fewer than two it would
    // pass without checking anything.
    ASSERT_GE(painted.colours.size(), 3) << "the pulse shows on the real clock";
    // Only neighbours have to differ: a pulse may well come back to an earlier colour later on.
    for (qsizetype i = 1; i < painted.colours.size(); ++i)
        EXPECT_NE(painted.colours[i], painted.colours[i - 1])
            << "paint " << i << " of " << painted.colours.size() << " shows the same colour";
}

// The lambdas capture nothing, so they convert to the plain function pointer in ThemeCase.
INSTANTIATE_TEST_SUITE_P(Themes, SkeletonPulseTest,
                         ::testing::Values(ThemeCase{"light", [] { return AppTheme::light(); }},
                                           ThemeCase{"dark", [] { return AppTheme::dark(); }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateViewsTest, SkeletonPulseRepaintsOnlyTheRowsInSight)
{
    test::ReducedMotion moving(false);
    QWidget frame;
    frame.resize(400, 250);
    // Taller than its frame: the rows below 250 are never seen.
    auto *skeleton = new ListSkeleton(5, 88, &frame);
    // Gives the skeleton its full 520 px in a frame of 250, so the frame cuts it off partway
    // through the third row.
    skeleton->setGeometry(0, 0, 400, skeleton->sizeHint().height());
    test::state_views::PaintedRegions painted(skeleton);
    frame.show();
    ASSERT_TRUE(test::waitUntil([&] { return !painted.regions.isEmpty(); }));
    // Drops what was painted because of show(), which may cover the whole widget; from here on the
    // pulse is what asks for paints.
    painted.regions.clear();
    ASSERT_TRUE(test::waitUntil([&] { return painted.regions.size() >= 3; }))
        << "the pulse paints on the real clock";
    // Rows start every 88 + 12 = 100 px from 16 and are 400 - 2 * 16 = 368 px wide. The third
    // starts at 216 and is cut at 250, leaving 34 px; the fourth and fifth, at 316 and 416, are
    // out of sight.
    const QRegion rowsInSight =
        QRegion(16, 16, 368, 88) + QRegion(16, 116, 368, 88) + QRegion(16, 216, 368, 34);
    // The regions must be equal, not just overlap: a paint that also took in the gaps or the side
    // margins would fail.
    for (const QRegion &region : painted.regions)
        EXPECT_EQ(region, rowsInSight);
}

} // namespace
} // namespace tavrik
