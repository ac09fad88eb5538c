/*
 * Builds real widgets under a theme and checks their geometry, pixels, focus order and texts
 * against fixed numbers. Screen tests drive AppScreen through a fake page host or an
 * AppScreenHost, card and chip tests read pixels out of a rendered picture, and layout tests set
 * sizes by hand and read the children's rectangles. The theme is shared state behind
 * ThemeHost::instance(), so a test that needs dark colours or another text scale installs its
 * theme before it builds the widget. Where a result depends on layout or painting, the widget is
 * shown and the pending events are drained before anything is measured.
 */
#include "core/design/cards/app_card.h"
#include "core/design/cards/entity_card.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/hero_title.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/layout/page_host.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/app_screen_host.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {
namespace {

using test::ThemedTest;

// Answers the screen's questions from plain fields and counts the calls it gets. Setting a field
// emits nothing, so a test that changes one while a screen is up has to emit changed() itself.
// canGoBack() gives the same answer whichever widget asks.
class FakePageHost : public PageHost
{
public:
    bool drawer = false;
    bool back = false;
    int drawerOpened = 0;
    int wentBack = 0;
    bool isDrawerLayout() const override { return drawer; }
    bool canGoBack(const QWidget *) const override { return back; }
    void goBack(QWidget *) override { ++wentBack; }
    void openDrawer() override { ++drawerOpened; }
};

class ScreenTest : public ThemedTest
{
};

// Makes two new labels without a parent on each call, so every screen needs a call of its own.
// Both tabs come with a ready widget and no builder function.
std::vector<AppTab> twoTabs()
{
    return {{QStringLiteral("Leads"), new QLabel(QStringLiteral("leads"))},
            {QStringLiteral("Deals"), new QLabel(QStringLiteral("deals"))}};
}

TEST_F(ScreenTest, InitialTabIsClampedAndBodyIgnored)
{
    // With two tabs the valid indexes are 0 and 1: 7 is pulled down to 1, -2 up to 0, and 1 stays
    // as it is.
    for (auto [initial, expected] : {std::pair{7, 1}, {-2, 0}, {1, 1}}) {
        AppScreen::Content content;
        content.title = QStringLiteral("Sales");
        content.tabs = twoTabs();
        content.initialTab = initial;
        // The QPointer turns null when the label is destroyed, which is how the test learns that
        // the screen deleted a body it had no place for.
        QPointer<QLabel> body = new QLabel(QStringLiteral("body"));
        content.body = body;
        AppScreen screen(content);
        EXPECT_EQ(screen.currentTab(), expected) << initial;
        auto *stack = qobject_cast<QStackedWidget *>(screen.content());
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->currentIndex(), expected);
        EXPECT_TRUE(body.isNull()); // not shown anywhere
        // Past the initial choice the tab bar leads and the stack follows. The passes that start
        // on tab 1 prove it; the one that starts on 0 has nothing to change.
        screen.tabBar()->setCurrentIndex(0);
        EXPECT_EQ(stack->currentIndex(), 0);
    }
}

TEST_F(ScreenTest, ContentIsLimitedToReadableWidthUnlessFullWidth)
{
    for (bool fullWidth : {false, true}) {
        AppScreen::Content content;
        content.title = QStringLiteral("Settings");
        auto *body = new QLabel(QStringLiteral("body"));
        // The label takes all the room it is offered, so its width shows the limit the screen sets
        // and not the length of its text.
        body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        content.body = body;
        content.fullWidth = fullWidth;
        AppScreen screen(content);
        screen.resize(1000, 600);
        screen.show();
        test::drainEvents();
        // The 1000 px screen is wider than the 720 px limit. The 280 px left over are split
        // evenly, which puts the body at x 140 below; with fullWidth it gets all 1000.
        EXPECT_EQ(body->width(), fullWidth ? 1000 : 720);
        if (!fullWidth) {
            EXPECT_EQ(body->x(), 140);
        }
    }
}

TEST_F(ScreenTest, LeadingControlFollowsTheHost)
{
    // Declared before the shell, so it is destroyed after the shell and the screen in it.
    FakePageHost host;
    QWidget shell;
    auto *layout = new QVBoxLayout(&shell);
    // The host is attached to the shell, not to the screen: the screen has to find it through its
    // ancestors.
    PageHost::attach(&shell, &host);
    AppScreen::Content content;
    content.title = QStringLiteral("Leads");
    auto *screen = new AppScreen(content);
    layout->addWidget(screen);
    shell.show();
    EXPECT_EQ(screen->leading(), AppScreen::Leading::none); // wide layout, top page

    host.drawer = true;
    // The signal makes the screen ask the host again; the control must be right as soon as the
    // emit returns, with no event loop in between.
    Q_EMIT host.changed();
    EXPECT_EQ(screen->leading(), AppScreen::Leading::menu);
    auto *menu = screen->findChild<QToolButton *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->toolTip(), QStringLiteral("Menu"));
    menu->click();
    EXPECT_EQ(host.drawerOpened, 1);

    host.back = true; // a pushed page in the drawer layout shows the back button
    Q_EMIT host.changed();
    EXPECT_EQ(screen->leading(), AppScreen::Leading::back);
    // Looked up anew, since `menu` was found while the screen still showed the menu control.
    screen->findChild<QToolButton *>()->click();
    EXPECT_EQ(host.wentBack, 1);

    // The host still reports both a drawer and a page to go back to, but this screen stands
    // outside the shell, so it has no host and shows no control.
    AppScreen alone(content);
    alone.show();
    EXPECT_EQ(alone.leading(), AppScreen::Leading::none);
}

// A tab built when first shown fills the page's height as the screen in it asks, down to the
// window's bottom.
TEST_F(ScreenTest, ATabBuiltLaterFillsThePage)
{
    AppScreen::Content content;
    content.title = QStringLiteral("Sales");
    QPointer<QWidget> built;
    // No ready widget, only a function that builds one. The screen calls it, and the QPointer
    // captured by reference tells the test that this has happened.
    content.tabs = {{QStringLiteral("Deals"), nullptr, [&built] {
                         built = new QWidget;
                         built->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                         return built.data();
                     }}};
    AppScreen screen(content);
    screen.resize(1280, 800);
    screen.show();
    test::drainEvents();
    ASSERT_TRUE(built);
    // Maps the widget's bottom left corner into the screen. In a screen 800 px high it must land
    // on y 800; a tab left at its own small height would end above that.
    EXPECT_EQ(built->mapTo(&screen, QPoint(0, built->height())).y(), screen.height());
}

// The back arrow is made once the page shows, after its body: Tab still goes from it into the
// page, and Shift+Tab back to what stands before the page (the sidebar).
TEST_F(ScreenTest, TabLeadsFromTheBackArrowIntoThePage)
{
    FakePageHost host;
    host.back = true;
    QWidget shell;
    auto *layout = new QHBoxLayout(&shell);
    auto *sidebar = new QPushButton(QStringLiteral("Sidebar"));
    layout->addWidget(sidebar);
    PageHost::attach(&shell, &host);
    // The shell is visible before the screen joins it, so the screen gets a show() of its own
    // below and its arrow exists when the assertion reads it.
    shell.show();
    AppScreen::Content content;
    content.title = QStringLiteral("Notifications");
    auto *list = new QLineEdit;
    content.body = list;
    auto *screen = new AppScreen(content);
    layout->addWidget(screen);
    screen->show();
    // QApplication::focusWidget() reports the focus of the active window only, so without this the
    // focus checks could read null.
    QApplication::setActiveWindow(&shell);
    ASSERT_EQ(screen->leading(), AppScreen::Leading::back);
    auto *back = screen->findChild<QToolButton *>();
    ASSERT_NE(back, nullptr);
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // The first Tab moved the focus to the list, so it is put back: both directions are tried from
    // the arrow.
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), sidebar);
}

// Each screen takes the place of the one before; the old screen goes once the event is done,
// and the layout item that held it with it (the sanitizer build reports a leak otherwise).
TEST_F(ScreenTest, AHostPutsEachNewScreenInTheOldOnesPlace)
{
    QWidget page;
    AppScreenHost host(&page);
    QList<QPointer<AppScreen>> shown;
    for (const char *title : {"Settings", "Настройки", "Баптаулар"}) {
        AppScreen::Content content;
        content.title = QString::fromUtf8(title);
        content.body = new QLabel(content.title);
        // The content is moved away here, so the body label above takes its copy of the title
        // first.
        shown.append(host.show(std::move(content)));
        // Checked right after each show(): the layout must hold the new screen alone at once, even
        // while the old one still waits for its deletion.
        ASSERT_EQ(page.layout()->count(), 1);
        EXPECT_EQ(page.layout()->itemAt(0)->widget(), shown.last().data());
        EXPECT_EQ(host.screen(), shown.last().data());
    }
    page.show();
    ASSERT_TRUE(test::waitUntil([&] {
        // Qt holds deferred deletions back until control returns to the event loop that was
        // running when they were posted, so the wait delivers them itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown[0].isNull() && shown[1].isNull();
    }));
    EXPECT_FALSE(shown[2].isNull());
    EXPECT_TRUE(shown[2]->isVisible());
}

class CardTest : public ThemedTest
{
};

TEST_F(CardTest, TapRunsTheActionButNotWhenReleasedOutside)
{
    test::ReducedMotion normal(false);
    int taps = 0;
    AppCard card(new QLabel(QStringLiteral("x")), [&taps] { ++taps; });
    card.resize(200, 60);
    card.show();
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 30));
    EXPECT_EQ(taps, 1);
    QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(100, 30));
    // The card is 200 px wide, so x 300 lies outside it and the press ends without a tap.
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(300, 30));
    EXPECT_EQ(taps, 1);
    // The keyboard reaches the same action: Return on the focused card counts as one tap.
    card.setFocus();
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(taps, 2);
}

// The pixel a little below the card's bottom edge, where only its shadow can be.
QColor belowCard(bool dark, bool tappable)
{
    // Installed before the widgets are made, so that they are built and painted under this theme
    // from the start.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    QWidget parent;
    // Gives the pixel below the card an opaque background, over which a shadow shows as a darker
    // colour.
    parent.setAutoFillBackground(true);
    parent.resize(240, 120);
    AppCard card(new QLabel(QStringLiteral("x")),
                 tappable ? AppCard::Action([] {}) : AppCard::Action());
    // The card is a local with a parent. It is declared after the parent and so destroyed first,
    // which takes it off the parent's list of children; the other way round the parent would
    // delete it a second time.
    card.setParent(&parent);
    card.setGeometry(20, 20, 200, 60);
    parent.show();
    test::drainEvents();
    // The card covers y 20 to 79, so y 84 is the fifth row below it, and x 120 is the middle of
    // its width.
    return parent.grab().toImage().pixelColor(120, 84);
}

TEST_F(CardTest, LightCardsCastAShadowDarkCardsDoNot)
{
    for (bool tappable : {false, true}) {
        // In light the pixel has to be darker than the plain surface by any amount; in dark it has
        // to equal the surface exactly.
        const QColor light = belowCard(false, tappable);
        EXPECT_LT(light.lightness(), QColor(0xF7F5EE).lightness()) << tappable;
        EXPECT_EQ(belowCard(true, tappable).rgb(), QColor(0x1B241A).rgb()) << tappable;
    }
}

TEST_F(CardTest, SelectedCardHasAPrimaryBorder)
{
    // The last argument marks the card as selected; the empty action leaves it without a tap.
    AppCard card(new QLabel(QStringLiteral("x")), {}, {16, 16, 16, 16}, true);
    card.resize(200, 60);
    const QImage image = test::renderTransparent(card);
    // Rows 0 and 1 both carry the border colour, so the border is at least 2 px wide. The third
    // pixel, in the middle of the card, must be the plain fill. rgb() leaves the alpha out of the
    // comparison.
    EXPECT_EQ(image.pixelColor(100, 0).rgb(), QColor(0x2B382A).rgb());
    EXPECT_EQ(image.pixelColor(100, 1).rgb(), QColor(0x2B382A).rgb());
    EXPECT_EQ(image.pixelColor(100, 30).rgb(),
              ThemeHost::current().colors().surfaceContainerHighest.rgb());
}

class ChipTest : public ThemedTest
{
};

TEST_F(ChipTest, ColourAccessibleNameAndHiddenIcon)
{
    for (bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        StatusChip chip(QStringLiteral("Pending"), StatusIntent::warning);
        chip.resize(chip.sizeHint());
        const QImage image = test::renderTransparent(chip);
        const QColor fill = image.pixelColor(5, chip.height() / 2);
        const QColor expected = dark ? QColor(0xFFC14D) : QColor(0x8A5A00);
        // The fill is the intent's colour at an alpha of about 31 of 255. Where channels are
        // stored multiplied by such an alpha they come back in steps of 255 / 31, about 8, so
        // rounding can move one by about 4; the tolerance of 6 below covers that.
        EXPECT_NEAR(fill.alpha(), 31, 1);
        // Low alpha loses some precision in the picture's channels.
        EXPECT_NEAR(fill.red(), expected.red(), 6);
        EXPECT_NEAR(fill.green(), expected.green(), 6);
        EXPECT_NEAR(fill.blue(), expected.blue(), 6);
    }
    StatusChip plain(QStringLiteral("Won"), StatusIntent::success, true);
    StatusChip withIcon(QStringLiteral("Won"), StatusIntent::success);
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("Status: Won"));
    EXPECT_FALSE(plain.showsIcon());
    // Showing the icon widens the chip by 18 px.
    EXPECT_EQ(withIcon.sizeHint().width() - plain.sizeHint().width(), 18);
    EXPECT_EQ(withIcon.sizeHint().height(), 20);
}

class EntityCardTest : public ThemedTest
{
};

// A card with nothing but a title; each test adds just the fields it is about.
EntityCard::Content baseCard()
{
    EntityCard::Content c;
    c.title = QStringLiteral("Wardrobe");
    return c;
}

TEST_F(EntityCardTest, ChipNeedsBothLabelAndIntent)
{
    auto labelOnly = baseCard();
    labelOnly.statusLabel = QStringLiteral("Won");
    // The temporary card lives to the end of the whole statement, so its chip pointer is compared
    // while the card still exists.
    EXPECT_EQ(EntityCard(labelOnly).chip(), nullptr);
    auto intentOnly = baseCard();
    intentOnly.statusIntent = StatusIntent::success;
    EXPECT_EQ(EntityCard(intentOnly).chip(), nullptr);
    auto both = labelOnly;
    both.statusIntent = StatusIntent::success;
    EntityCard card(both);
    ASSERT_NE(card.chip(), nullptr);
    EXPECT_EQ(card.metadataRow(), nullptr); // header placement, no meta
}

// A leading control taller than a title line stands beside the text: the metadata follows a
// one-line title at the card's usual gap, not under the control.
TEST_F(EntityCardTest, ALeadingControlStandsBesideTheText)
{
    auto content = baseCard();
    content.title = QStringLiteral("Замер");
    content.meta = {EntityMeta{0xE7FD, QStringLiteral("Асель")}};
    auto *leading = new QWidget;
    leading->setFixedSize(40, 40);
    content.leading = leading;
    EntityCard card(content);
    // The card's height depends on its width, so it is asked for the height that goes with 600 px
    // before it is shown.
    card.resize(600, card.heightForWidth(600));
    card.show();
    test::drainEvents();
    ASSERT_NE(card.metadataRow(), nullptr);
    const int titleBottom = card.title()->mapTo(&card, QPoint(0, card.title()->height())).y();
    const int metaTop = card.metadataRow()->mapTo(&card, QPoint(0, 0)).y();
    // One title line is 24 px high, half of the 48 in LongTitleIsCutAtTwoLines. Under a title
    // level with the control's top, a row placed below the 40 px control would start at least 16
    // px down, past the 14 allowed here.
    EXPECT_LE(metaTop - titleBottom, 14);
    EXPECT_GT(card.title()->mapTo(&card, QPoint(0, 0)).x(),
              leading->mapTo(&card, QPoint(40, 0)).x());
}

TEST_F(EntityCardTest, MetadataPlacementPutsTheChipFirstInTheRow)
{
    auto c = baseCard();
    c.statusLabel = QStringLiteral("Overdue");
    c.statusIntent = StatusIntent::danger;
    // This placement alone calls for a metadata row: with no metadata the row holds just the chip,
    // and with two entries it holds three widgets with the chip at index 0.
    c.statusPlacement = StatusPlacement::metadata;
    EntityCard alone(c);
    ASSERT_NE(alone.metadataRow(), nullptr);
    EXPECT_EQ(alone.chip()->parentWidget(), alone.metadataRow());
    EXPECT_EQ(alone.metadataRow()->layout()->count(), 1);

    c.meta = {{0xE0CD, QStringLiteral("+7 701")}, {0xE916, QStringLiteral("12 Mar")}};
    EntityCard withMeta(c);
    EXPECT_EQ(withMeta.metadataRow()->layout()->count(), 3);
    EXPECT_EQ(withMeta.metadataRow()->layout()->itemAt(0)->widget(), withMeta.chip());
}

TEST_F(EntityCardTest, HeroTagMakesTheTitleFlyable)
{
    auto c = baseCard();
    c.heroTag = QStringLiteral("lead:LEAD-1");
    EntityCard card(c);
    auto *hero = qobject_cast<HeroTitle *>(card.title());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), QStringLiteral("lead:LEAD-1"));
    EXPECT_EQ(hero->maxLines(), 2);
    // Without a tag the title is another kind of label, so the cast gives null.
    EXPECT_EQ(qobject_cast<HeroTitle *>(EntityCard(baseCard()).title()), nullptr);
}

TEST_F(EntityCardTest, LongTitleIsCutAtTwoLines)
{
    auto c = baseCard();
    // Eight times 35 characters make 280, far more than two lines of a 320 px card can hold.
    c.title = QString(QStringLiteral("Oak kitchen with soft-close hinges ")).repeated(8);
    EntityCard card(c);
    card.resize(320, card.heightForWidth(320));
    card.show();
    test::drainEvents();
    EXPECT_TRUE(card.title()->isElided());
    EXPECT_EQ(card.title()->height(), 48); // two lines of titleMedium
}

class KpiTest : public ThemedTest
{
};

TEST_F(KpiTest, HeightForFollowsTheTextScale)
{
    EXPECT_DOUBLE_EQ(KpiTile::heightFor(1.0), 104.0); // the 20 px icon wins over a 16 px line
    // The line grows to 16 * 1.25 = 20 and just ties with the icon, the figure to 44 * 1.25 = 55,
    // while the 8 and the 32 stay fixed: 115 in all.
    EXPECT_DOUBLE_EQ(KpiTile::heightFor(1.25), 20 + 8 + 55 + 32);
    // Now the line, 25.6 px, is taller than the icon, and the sum is 136. The tolerance takes up
    // floating point rounding.
    EXPECT_NEAR(KpiTile::heightFor(1.6), 25.6 + 8 + 70.4 + 32, 1e-9);
    for (double scale : {1.0, 1.6}) {
        ThemeHost::instance().install(AppTheme::light(scale));
        KpiTile tile({QStringLiteral("Open leads"), 12, 0xE7FB, std::nullopt, {}, false});
        // Called without a scale, heightFor() has to take it from the installed theme; the tile
        // rounds the result up to whole pixels.
        EXPECT_EQ(tile.sizeHint().height(), static_cast<int>(std::ceil(KpiTile::heightFor())));
    }
}

TEST_F(KpiTest, MissingValueLoadingAndFinalNumber)
{
    // With motion reduced the figure does not count up, so the final 5 can be read right after
    // loading ends.
    test::ReducedMotion reduced(true);
    KpiTile missing(
        {QStringLiteral("Revenue"), std::nullopt, 0xE227, StatusIntent::success, {}, false});
    missing.show();
    EXPECT_EQ(missing.figureText(), QStringLiteral("—"));
    KpiTile loading({QStringLiteral("Revenue"), 5, 0xE227, std::nullopt, {}, true});
    loading.show();
    // While loading the figure stays empty although the value 5 is already known.
    EXPECT_EQ(loading.figureText(), QString());
    loading.setLoading(false);
    EXPECT_EQ(loading.figureText(), QStringLiteral("5"));
}

class LayoutTest : public ThemedTest
{
};

TEST_F(LayoutTest, ReadableWidthCentresAndLimits)
{
    QWidget parent;
    auto *child = new QLabel(QStringLiteral("text"));
    child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ReadableWidth frame(child, &parent);
    parent.show();
    // The parent is already visible, so each resize() reaches the frame at once and the child's
    // rectangle can be read without draining events.
    frame.resize(1000, 400);
    EXPECT_EQ(child->geometry(), QRect(140, 0, 720, 400));
    // Below the 720 px limit there are no margins: the child takes the full 500.
    frame.resize(500, 400);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 500, 400));
}

TEST_F(LayoutTest, WrapLayoutBreaksRunsAndCentresItems)
{
    QWidget host;
    // 16 px between items in a run, 4 px between runs.
    auto *wrap = new WrapLayout(16, 4, &host);
    for (int h : {20, 30, 20}) {
        auto *item = new QWidget;
        item->setFixedSize(100, h);
        wrap->addWidget(item);
    }
    // Three items need 3 * 100 + 2 * 16 = 332 px, so at 400 they share one run as high as the
    // tallest of them.
    EXPECT_EQ(wrap->heightForWidth(400), 30);
    // At 250 two items fit (216 px) and the third starts a second run.
    EXPECT_EQ(wrap->heightForWidth(250), 30 + 4 + 20);
    wrap->setGeometry(QRect(0, 0, 250, 54));
    EXPECT_EQ(wrap->itemAt(0)->geometry(), QRect(0, 5, 100, 20)); // centred on the 30 px run
    EXPECT_EQ(wrap->itemAt(1)->geometry(), QRect(116, 0, 100, 30));
    // The second run starts at 30 + 4 and is only as high as its own item, so nothing is left to
    // centre.
    EXPECT_EQ(wrap->itemAt(2)->geometry(), QRect(0, 34, 100, 20));
}

TEST_F(LayoutTest, SectionLabelIsUpperCase)
{
    EXPECT_EQ(SectionLabel(QStringLiteral("Contacts")).text(), QStringLiteral("CONTACTS"));
    // Cyrillic letters have to be raised as well, not just ASCII ones.
    EXPECT_EQ(SectionLabel(QStringLiteral("Контакты")).text(), QStringLiteral("КОНТАКТЫ"));
}

} // namespace
} // namespace tavrik
