// A server's text as long as a record can hold, in each card, row and heading that shows one, at
// a narrow and a wide window: the card stays a few lines high, the state beside the text is read
// whole, and the text reaches the reader whole in its tool tip (where it is cut) and in its
// accessible name.

#include "ai_settings/ai_settings_fixture.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/reduced_motion.h"
#include "core/navigation/router_provider.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/presentation/ai_provider_tile.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "features/auth/presentation/join_invite_screen.h"
#include "features/auth/presentation/small_chip.h"
#include "features/channel_settings/presentation/identity_list.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/items_screen.h"
#include "features/memory/data/memory_repository.h"
#include "features/memory/presentation/memory_screen.h"
#include "features/operations/presentation/delivery_centre_screen.h"
#include "features/operations/presentation/work_instructions_screen.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/shown_text.h"
#include "support/wait_for.h"

#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::long_server_texts_test {

// Ends in a dot, so a method's name is appended straight to it: the deliveries, the work
// instructions and the chat identities are served under this prefix.
const QString channels = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.channels_api.");
const QString invitationInfo =
    QStringLiteral("/api/method/tavrik_manufacturing.api.invitations.get_info");

// Whole pieces are appended until the length is reached, then the text is cut and its edge spaces
// dropped, so it can come out shorter than asked. The Arabic piece has 19 characters: 526 of them
// make 9994, the last 6 are a word of five letters and a space, and the trim leaves 9999. The
// piece must not be empty, or the loop would not end.
QString repeated(const QString &piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length).trimmed();
}

// The name labels the case in a failure's message and in the saved picture's file name; the text
// is what the site serves.
struct LongText
{
    const char *name;
    QString text;
};

// The pairs with and without spaces try both ways a text can fill a line: broken between words, or
// with no space to break at. The vector is static because each Case keeps a pointer into it for as
// long as the tests run.
const std::vector<LongText> &longTexts()
{
    static const std::vector<LongText> all{
        {"100 with spaces", repeated(QStringLiteral("Шкаф распашной двухдверный "), 100)},
        {"100 without spaces", repeated(QStringLiteral("Шкафраспашнойдвухдверный"), 100)},
        {"10000 with spaces", repeated(QStringLiteral("Шкаф распашной двухдверный "), 10000)},
        {"10000 without spaces", repeated(QStringLiteral("Шкафраспашнойдвухдверный"), 10000)},
        {"right to left", repeated(QStringLiteral("خزانة بابين للمطبخ "), 10000)}};
    return all;
}

// A long text's place in a card: drawn by a widget of its own (a text block or a chip), or
// painted in a list's row.
struct TextPlace
{
    QWidget *widget = nullptr;
    PagedRowsView *rows = nullptr;
    int row = -1;
};

// What one card shows of the long text.
struct Shown
{
    int height = 0;           // of the card, or of the heading down to what follows it
    QList<TextPlace> texts;   // where the long text is shown
    QList<QWidget *> states;  // the states beside it, drawn by widgets
    QStringList paintedState; // the states beside it, painted in the text's row
};

// A card kind: how the site serves the long text, the screen showing it, and what it shows.
struct Kind
{
    const char *name;
    int mostHeight; // the card with each text at its most lines, and a little over
    std::function<void(FakeSite &, const QString &)> serve;
    std::function<std::unique_ptr<QWidget>(Container &, FakeSite &)> make;
    std::function<std::optional<Shown>(QWidget &)> find; // none until the card is shown
};

// Looks through all descendants, not just direct children, for one with both this type and this
// object name; null when there is none, which the callers take as "not shown yet".
template<typename W> W *child(QWidget &screen, const char *name)
{
    return screen.findChild<W *>(QString::fromLatin1(name));
}

// The height the view gives the row as it is laid out now, so it has to be asked for after the
// window has its new width.
int listRow(PagedRowsView *rows, int row)
{
    return rows->visualRect(rows->model()->index(row, 0)).height();
}

// The two names are object names inside the tile: where the long text stands and the state beside
// it. The cast is unchecked, so the screen has to be an AiSettingsScreen. The first tile is
// enough, as each kind that calls this serves a single provider.
std::optional<Shown> aiTile(QWidget &screen, const char *text, const char *state)
{
    const QList<AiProviderTile *> tiles = static_cast<AiSettingsScreen &>(screen).tiles();
    if (tiles.isEmpty())
        return std::nullopt;
    return Shown{tiles.first()->height(),
                 {{tiles.first()->findChild<TextBlock *>(QString::fromLatin1(text))}},
                 {tiles.first()->findChild<TextBlock *>(QString::fromLatin1(state))},
                 {}};
}

// A provider with its key set and its last test passed. The long text goes in as the name or as
// the model, while the other stays short.
QJsonObject aiProvider(const QString &name, const QString &model)
{
    return {{"provider", name},  {"configured", true},   {"is_default", true},
            {"needs_key", true}, {"model", model},       {"last_test_ok", true},
            {"has_key", true},   {"masked_key", "sk-…1"}};
}

// The settings screen's two lists are both given a reply; the cascade's is an empty list, so the
// providers are the only records served here.
void serveAi(FakeSite &site, const QJsonArray &providers)
{
    const QString api = QStringLiteral("/api/method/");
    site.on("GET", api + AiSettingsRepository::listPath,
            FakeReply::message(QJsonObject{{"providers", providers}}));
    site.on("GET", api + AiSettingsRepository::cascadePath, FakeReply::message(QJsonArray()));
}

// The site goes unused, but the parameter stays so that the function fits Kind::make, which the
// invitation's screen needs with the site's address.
std::unique_ptr<QWidget> aiScreen(Container &container, FakeSite &)
{
    return std::make_unique<AiSettingsScreen>(container);
}

// A painted row has no widgets to look up, so the place is the list and the row number, and the
// states are given as the exact texts expected among those painted.
std::optional<Shown> paintedRow(PagedRowsView *rows, int row, QStringList paintedState)
{
    return Shown{listRow(rows, row), {{nullptr, rows, row}}, {}, std::move(paintedState)};
}

// Waits for the list to show its rows instead of another face. Row 0 is the one delivery
// serveDelivery sends. The state is whichever of event and status is short in that kind, since the
// long one may be cut.
std::optional<Shown> deliveryRow(QWidget &screen, const QString &state)
{
    auto &deliveries = static_cast<DeliveryCentreScreen &>(screen);
    if (deliveries.list()->face() != PagedListViewBase::Face::rows)
        return std::nullopt;
    return paintedRow(deliveries.list()->rowsView(), 0, {state});
}

// Serves one delivery with the long text as its event or as its status; the caller passes a short
// text for the other.
void serveDelivery(FakeSite &site, const QString &event, const QString &status)
{
    site.on("GET", channels + "list_deliveries",
            FakeReply::message(QJsonObject{
                {"deliveries", QJsonArray{QJsonObject{{"name", "D1"},
                                                      {"event", event},
                                                      {"recipient_user", "dana@tavrik.kz"},
                                                      {"status", status},
                                                      {"channel", "Telegram"}}}},
                {"summary", QJsonObject{{"Failed", 1}}}}));
}

// Served as the short event and then looked for among the row's painted texts, so both uses must
// share one value.
const QString eventShown = QStringLiteral("Напоминание о замере");

// Several kinds come in pairs with the parts exchanged: the provider's model and name, the
// delivery's event and status, the item's name and unit. What is long in one is the state that
// must stay whole in the other. The object names looked up carry the served record's key, such as
// "itemTile:CAB-01" for the code CAB-01, so the two have to be changed together. The vector is
// static since each Case points into it.
const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all{
        {"AI provider's model", 120,
         [](FakeSite &site, const QString &text) { serveAi(site, {aiProvider("openai", text)}); },
         aiScreen, [](QWidget &screen) { return aiTile(screen, "aiStatusModel", "aiStatus"); }},
        {"AI provider's name", 120,
         [](FakeSite &site, const QString &text) {
             serveAi(site, {aiProvider(text, "gpt-4o-mini")});
         },
         aiScreen,
         [](QWidget &screen) { return aiTile(screen, "aiProviderName", "aiDefaultLabel"); }},
        {"quality-check scenario", 60,
         [](FakeSite &site, const QString &text) {
             serveAi(site, {aiProvider("openai", "gpt-4o-mini")});
             site.on("GET", QStringLiteral("/api/method/") + AssistantCheckRepository::lastRunPath,
                     FakeReply::message(QJsonObject{
                         {"status", "completed"},
                         {"scenarios", QJsonArray{QJsonObject{{"id", "s1"},
                                                              {"name", text},
                                                              {"passed", true},
                                                              {"duration_ms", 1500}}}}}));
         },
         aiScreen,
         [](QWidget &screen) -> std::optional<Shown> {
             // The row's object name ends in the id served above, s1.
             auto *row = child<QWidget>(screen, "checkScenario:s1");
             if (!row)
                 return std::nullopt;
             return Shown{row->height(),
                          {{row->findChild<TextBlock *>("checkScenarioName")}},
                          {row->findChild<TextBlock *>("checkScenarioEnd")},
                          {}};
         }},
        {"delivery's event", 100,
         [](FakeSite &site, const QString &text) { serveDelivery(site, text, "Dead Letter"); },
         [](Container &container, FakeSite &) {
             return std::make_unique<DeliveryCentreScreen>(container);
         },
         [](QWidget &screen) { return deliveryRow(screen, "Dead Letter"); }},
        {"delivery's status", 100,
         [](FakeSite &site, const QString &text) { serveDelivery(site, eventShown, text); },
         [](Container &container, FakeSite &) {
             return std::make_unique<DeliveryCentreScreen>(container);
         },
         [](QWidget &screen) { return deliveryRow(screen, eventShown); }},
        {"item's name and description", 240,
         [](FakeSite &site, const QString &text) {
             site.on("GET", QStringLiteral("/api/method/") + ItemsRepository::itemsPath,
                     FakeReply::message(QJsonArray{QJsonObject{{"code", "CAB-01"},
                                                               {"name", text},
                                                               {"unit", "шт"},
                                                               {"description", text},
                                                               {"price", 1500}}}));
         },
         [](Container &container, FakeSite &) { return std::make_unique<ItemsScreen>(container); },
         [](QWidget &screen) -> std::optional<Shown> {
             // The name and the description are both long here, so the height limit covers the two
             // at once, while the unit's chip must keep its full width.
             auto *tile = child<QWidget>(screen, "itemTile:CAB-01");
             if (!tile)
                 return std::nullopt;
             return Shown{tile->height(),
                          {{tile->findChild<TextBlock *>("itemName")},
                           {tile->findChild<TextBlock *>("itemDescription")}},
                          {tile->findChild<StatusChip *>("itemUnit")},
                          {}};
         }},
        {"item's unit", 240,
         [](FakeSite &site, const QString &text) {
             site.on("GET", QStringLiteral("/api/method/") + ItemsRepository::itemsPath,
                     FakeReply::message(QJsonArray{QJsonObject{
                         {"code", "CAB-01"}, {"name", "Шкаф распашной"}, {"unit", text}}}));
         },
         [](Container &container, FakeSite &) { return std::make_unique<ItemsScreen>(container); },
         [](QWidget &screen) -> std::optional<Shown> {
             // The parts are exchanged: the chip holds the long text and may be cut, and the short
             // name has to stay on one line beside it.
             auto *tile = child<QWidget>(screen, "itemTile:CAB-01");
             if (!tile)
                 return std::nullopt;
             return Shown{tile->height(),
                          {{tile->findChild<StatusChip *>("itemUnit")}},
                          {tile->findChild<TextBlock *>("itemName")},
                          {}};
         }},
        {"work instruction", 260,
         [](FakeSite &site, const QString &text) {
             // Three fields are long at once: the employee, the instruction and the response. The
             // first two are checked as texts below; the response has no place of its own there,
             // so what it adds to the card is held only by the height limit.
             site.on(
                 "GET", channels + "list_work_instructions",
                 FakeReply::message(QJsonObject{
                     {"instructions", QJsonArray{QJsonObject{{"name", "WI-1"},
                                                             {"owner", "boss@tavrik.kz"},
                                                             {"employee_user", text},
                                                             {"instruction", text},
                                                             {"status", "Clarification Requested"},
                                                             {"response", text},
                                                             {"response_seconds", 59}}}}}));
         },
         [](Container &container, FakeSite &) {
             return std::make_unique<WorkInstructionsScreen>(container);
         },
         [](QWidget &screen) -> std::optional<Shown> {
             // Two states are checked here, the status and the time taken to answer, so neither
             // may give way to the long employee beside them.
             auto *card = child<QWidget>(screen, "instruction:WI-1");
             if (!card)
                 return std::nullopt;
             return Shown{card->height(),
                          {{card->findChild<TextBlock *>("instructionEmployee")},
                           {card->findChild<TextBlock *>("instructionText")}},
                          {card->findChild<TextBlock *>("instructionStatus"),
                           card->findChild<TextBlock *>("instructionAnsweredIn")},
                          {}};
         }},
        {"chat identity", 200,
         [](FakeSite &site, const QString &text) {
             site.on("GET", channels + "list_identities",
                     FakeReply::message(
                         QJsonObject{{"identities", QJsonArray{QJsonObject{{"name", "I1"},
                                                                           {"channel", "Telegram"},
                                                                           {"external_id", text},
                                                                           {"display_name", text},
                                                                           {"enabled", 0}}}}}));
         },
         [](Container &container, FakeSite &) { return std::make_unique<IdentityList>(container); },
         [](QWidget &screen) -> std::optional<Shown> {
             // This kind names no states, so the test's loop over them has nothing to check and
             // the height and the two texts decide the result.
             auto *tile = child<QWidget>(screen, "identity:I1");
             if (!tile)
                 return std::nullopt;
             // The list alone on the page stretches its tile: what the tile needs is measured.
             return Shown{tile->layout()->totalHeightForWidth(tile->width()),
                          {{tile->findChild<TextBlock *>("identityTitle")},
                           {tile->findChild<TextBlock *>("identityName")}},
                          {},
                          {}};
         }},
        {"memory fact", 220,
         [](FakeSite &site, const QString &text) {
             site.on("GET", QStringLiteral("/api/method/") + MemoryRepository::listPath,
                     FakeReply::message(QJsonObject{
                         {"company", QJsonArray{QJsonObject{{"name", "c1"},
                                                            {"text", text},
                                                            {"source_label", "Telegram"},
                                                            {"confirmed", true}}}}}));
         },
         [](Container &container, FakeSite &) { return std::make_unique<MemoryScreen>(container); },
         [](QWidget &screen) -> std::optional<Shown> {
             auto &memory = static_cast<MemoryScreen &>(screen);
             if (memory.list()->face() != PagedListViewBase::Face::rows)
                 return std::nullopt;
             // The list can hold items that are not facts, so the first fact is searched for
             // instead of taking row 0. Its position among the items is used as the row in the
             // view, which needs the two to keep the same order. While there is no fact the answer
             // is none, and the test goes on waiting.
             for (int row = 0; row < memory.list()->items().size(); ++row)
                 if (memory.list()->items().at(row).isFact())
                     return paintedRow(memory.list()->rowsView(), row,
                                       {QString::fromUtf8("Подтверждено"), "Telegram"});
             return std::nullopt;
         }},
        {"invitation's company", 280,
         [](FakeSite &site, const QString &text) {
             site.on("GET", invitationInfo,
                     FakeReply::message(QJsonObject{{"valid", true},
                                                    {"company_name", text},
                                                    {"invited_by", text},
                                                    {"role_title_ru", "Замерщик"},
                                                    {"desc_ru", text}}));
         },
         [](Container &container, FakeSite &site) {
             // Unlike the other screens, this one takes the router and the site's address as well
             // as the container, which is why make is handed the site.
             return std::make_unique<JoinInviteScreen>(container, *container.read(routerProvider),
                                                       "tok-1", site.url());
         },
         [](QWidget &screen) -> std::optional<Shown> {
             // Other views of this screen do not show the invitation, so the texts are looked at
             // only once that view is up.
             auto &join = static_cast<JoinInviteScreen &>(screen);
             if (join.view() != JoinInviteScreen::View::invitation)
                 return std::nullopt;
             // The heading and the card above the phone step: where the phone field starts.
             QWidget *phone = join.phoneField();
             // Both tops are mapped to the screen before they are subtracted, since the two
             // widgets may have different parents. With the first text at 80 and the phone field
             // at 300, the height is 220, within the limit of 280.
             const int top = join.invitedByText()->mapTo(&join, QPoint()).y();
             return Shown{phone->mapTo(&join, QPoint()).y() - top,
                          {{join.invitedByText()}, {join.companyText()}, {join.descriptionText()}},
                          {join.roleChip()},
                          {}};
         }},
    };
    return all;
}

// The state a widget draws is read whole: a text on one line, uncut; a chip as wide as its label.
QString stateFault(QWidget *state)
{
    // A state the screen did not build ends up here as null and is reported, instead of being
    // dereferenced below.
    if (!state)
        return QStringLiteral("no state");
    if (auto *block = qobject_cast<TextBlock *>(state)) {
        // Painting the block lays its text out at its present width; isElided is asked after that
        // so that it answers for this width and not for an earlier one.
        block->grab();
        // At the largest width a widget can have the text does not wrap, so this is the height of
        // one line. A greater height at the real width means the text has wrapped, which counts as
        // a fault even with nothing cut.
        const int oneLine = block->heightForWidth(QWIDGETSIZE_MAX);
        if (block->isElided() || block->heightForWidth(block->width()) > oneLine)
            return QStringLiteral("\"%1\" cut at %2 px").arg(block->text()).arg(block->width());
        return {};
    }
    // A chip, or another widget that is no text block, is judged by width alone: narrower than its
    // size hint means the label lacks room.
    if (state->width() < state->sizeHint().width())
        return QStringLiteral("%1 %2 px of %3")
            .arg(state->metaObject()->className())
            .arg(state->width())
            .arg(state->sizeHint().width());
    return {};
}

// The whole text a text block or a chip holds, and whether it is drawn cut.
QString wholeText(QWidget &widget)
{
    if (auto *block = qobject_cast<TextBlock *>(&widget))
        return block->text();
    return static_cast<StatusChip &>(widget).label();
}

// A text block knows whether it was elided; a chip is taken as cut when it is narrower than it
// asks to be. The answer decides whether the test demands a tool tip.
bool isCut(QWidget &widget)
{
    if (auto *block = qobject_cast<TextBlock *>(&widget)) {
        block->grab(); // laid out at the width it has, as painting it does
        return block->isElided();
    }
    return widget.width() < widget.sizeHint().width();
}

// The text of the tool tip shown where the pointer rests, as the platform asks for it; the
// invisible places it may wrap at left out.
QString toolTipOver(QWidget *widget, QPoint at)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shownAsAutoText(shown).remove(QChar(0x200B));
}

// A painted text comes back in lines, and spaces may be lost where it wraps, so both sides are
// compared without spaces, line breaks and ellipses. A cut still shows: "Шкаф рас…" becomes
// "Шкафрас", which does not contain "Шкафраспашной".
QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' ')).remove(QChar(0x2026)).remove(QLatin1Char('\n'));
}

// Holds pointers, not copies, so it may only point at the static vectors of kinds and texts.
// PrintTo is what GoogleTest calls to print the parameter, giving the two names instead of raw
// bytes.
struct Case
{
    const Kind *kind;
    const LongText *text;
    friend void PrintTo(const Case &c, std::ostream *out)
    {
        *out << c.kind->name << ", " << c.text->name;
    }
};

// Every kind with every text: 11 kinds by 5 texts make 55 cases, each then checked at two widths.
// A new kind or text joins in without a change here.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Kind &kind : kinds())
        for (const LongText &text : longTexts())
            all.push_back({&kind, &text});
    return all;
}

class LongServerText : public AiSettingsSiteTest, public ::testing::WithParamInterface<Case>
{
protected:
    ReducedMotion still{true}; // rows drawn as they rest, not entering
};

// The reply is in place before the container starts and the screen is built. The language is
// Russian because the memory fact's state is looked for by its Russian words.
TEST_P(LongServerText, StaysAFewLinesHighWithItsStateReadAndItsWholeTextAtHand)
{
    const Kind &kind = *GetParam().kind;
    const QString &text = GetParam().text->text;
    kind.serve(harness.site, text);
    Container &container = start("ru");
    std::unique_ptr<QWidget> screen = kind.make(container, harness.site);
    screen->resize(800, 900);
    screen->show();
    // The data arrives after the screen is shown, so the card is awaited; without it there is
    // nothing to check and the test stops here.
    ASSERT_TRUE(waitUntil([&] { return kind.find(*screen).has_value(); }));

    // The same screen is resized, not built anew, so the second pass also checks that the texts
    // are laid out again for a wider window.
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        screen->resize(width, 900);
        drainEvents(5);
        // A text that wraps differently changes its parent's height, and that parent then asks its
        // own parent for a new layout. Each round delivers the requests posted so far, so the
        // nested layouts settle before the height is read.
        for (int round = 0; round < 8; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const std::optional<Shown> shown = kind.find(*screen);
        ASSERT_TRUE(shown);
        EXPECT_LE(shown->height, kind.mostHeight);
        for (QWidget *state : shown->states)
            EXPECT_EQ(stateFault(state), QString());

        // Widgets are checked through what they hold, painted rows through the model and the texts
        // the row paints.
        for (const TextPlace &place : shown->texts) {
            if (place.widget) {
                QWidget &widget = *place.widget;
                const QString whole = wholeText(widget);
                // Contains, not equals, because a widget may put words of its own around the
                // served text. For the same reason the accessible name need only end with the
                // whole text.
                EXPECT_TRUE(whole.contains(text)) << widget.objectName().toStdString();
                EXPECT_TRUE(accessibleName(&widget).endsWith(whole));
                // A tip is demanded only where the text is cut, and it must then hold all that the
                // widget says, not just the served part.
                if (isCut(widget))
                    EXPECT_EQ(toolTipOver(&widget, widget.rect().center()), whole)
                        << widget.objectName().toStdString();
                continue;
            }
            const QModelIndex index = place.rows->model()->index(place.row, 0);
            EXPECT_TRUE(index.data(Qt::AccessibleTextRole).toString().contains(text));
            const QRect box = place.rows->boxOf(place.rows->visualRect(index));
            // The list compares whole painted pieces, so a state painted as "Dead Lett…" does not
            // match "Dead Letter" and fails.
            const QStringList painted = paintedRowTexts(*place.rows, place.row);
            for (const QString &state : shown->paintedState)
                EXPECT_TRUE(painted.contains(state)) << painted.join(" | ").left(300).toStdString();
            // If the painted pieces, joined, hold the full text, the row needs no tip. Otherwise
            // the pointer is put at the middle of the row's box, and the event goes to the
            // viewport, whose coordinates the box is in.
            if (!withoutSpaces(painted.join(QString())).contains(withoutSpaces(text)))
                EXPECT_TRUE(toolTipOver(place.rows->viewport(), box.center()).contains(text));
        }
        // Kind, text and width make the name unique for each picture, with spaces turned to
        // hyphens and apostrophes dropped: "long-text-AI-providers-model-100-with-spaces-800".
        keepPicture(screen.get(), QStringLiteral("long-text-%1-%2-%3")
                                      .arg(QString::fromLatin1(kind.name).replace(' ', '-'))
                                      .arg(QString::fromLatin1(GetParam().text->name))
                                      .arg(width)
                                      .replace(' ', '-')
                                      .remove('\''));
    }
}

// The vector of cases is copied here, but the kinds and texts the copies point to stay in their
// static vectors.
INSTANTIATE_TEST_SUITE_P(CardsAndHeadings, LongServerText, ::testing::ValuesIn(cases()));

} // namespace tavrik::test::long_server_texts_test
