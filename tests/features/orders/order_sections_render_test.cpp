/*
 * Lays out the order section cards in a window against canned site replies and keeps a picture of
 * each. Both tests run tables of states inside loops over theme, width and language. Each round
 * makes a container, registers the replies and only then builds and places the section, so that
 * whatever it asks first already has its answer. check() takes over from there: it waits for
 * content, opens a form if the row asks for one, fits the window's height and judges the layout.
 * The claim form and the stock card go through the same steps by hand.
 */
#include "features/orders/presentation/order_design_section.h"
#include "features/orders/presentation/order_installation_section.h"
#include "features/orders/presentation/order_invoicing_section.h"
#include "features/orders/presentation/order_stock_reservation_section.h"
#include "features/orders/presentation/order_warranty_section.h"

#include "features/orders/order_section_fixture.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The order's section cards in each of their states, light and dark, narrow and wide, each laid
// out without a cut text, a widget outside its parent or a faint text (and kept as pictures when
// TAVRIK_RENDER_DIR names a folder).
class OrderSectionsRenderTest : public OrderSectionTest
{
protected:
    // One row of a table. Initialisers go by position and the trailing members have defaults, so a
    // row spells out only what it needs up to the last member it sets: "design-form" has to write
    // 0 for perDelivered to reach openButton.
    struct State
    {
        const char *name;
        QJsonArray tasks;
        QJsonArray extra; // files or comments
        // Read by the installation loop alone; the design loop builds its order without it.
        double perDelivered = 0;
        const char *openButton = nullptr; // pressed before the picture
        // Read by the design loop alone. The task request is then dropped, and tasks goes unused.
        bool failing = false;
    };

    // Takes a section already placed in the window. A fatal assertion in here returns from this
    // helper only, so a state that never shows up is reported and the callers' loops go on to the
    // next one.
    void check(const QString &tag, QWidget *section, const char *openButton)
    {
        SCOPED_TRACE(tag.toStdString());
        // A failed read leaves no card to find, so a push button counts as the end of the read as
        // well. With the card alone, "design-failed" would wait until the time ran out.
        ASSERT_TRUE(waitUntil([&] {
            return section->findChild<SectionCard *>() || section->findChild<QPushButton *>();
        }));
        if (openButton)
            click(openButton);
        // Lets an opened form settle first; the height asked for below would otherwise be that of
        // the card before the press.
        drainEvents();
        // As wide as asked, as high as the section needs at that width.
        const int width = window->width();
        // The height given to place() is only a start. A section that needs 620 at width 700 ends
        // in a window of 700 by 620.
        window->resize(width, window->layout()->totalHeightForWidth(width));
        drainEvents();
        // Not a fatal assertion, so a state with a layout fault still has its picture kept.
        EXPECT_TRUE(laidOutWell(*window));
        keepPicture(window.get(), tag);
    }
};

// Six design and five installation states in five passes make 55 layouts.
TEST_F(OrderSectionsRenderTest, TheDesignAndInstallationCardsFitInEveryState)
{
    const QJsonArray staff{memberRow("dana@tavrik.kz", "Dana Nurlanovna", true),
                           memberRow("crew@tavrik.kz", "Ерлан Бригадир", true, "installer")};
    // A long name joined by underscores has no space to wrap at, which makes it a hard case for
    // cut text.
    const QJsonObject file1{{"name", "F-1"},
                            {"file_name", "чертёж_кухня_SO-0042_вариант_окончательный.dxf"}};
    const QJsonObject file2{{"name", "F-2"}, {"file_name", "plan.pdf"}};
    // Status and due date are all that vary. The two "Open" design rows differ in date, 2025-02-20
    // against 2025-03-20, so lateness shows with the status unchanged.
    const auto task = [](const char *status, const char *due) {
        return QJsonObject{
            {"status", status}, {"due_date", due}, {"assigned_to", "dana@tavrik.kz"}};
    };
    const State design[] = {
        {"design-not-assigned", {}, {}},
        {"design-form", {}, {}, 0, "designOpenForm"},
        {"design-assigned-late", {task("Open", "2025-02-20")}, {}},
        {"design-assigned-files", {task("Open", "2025-03-20")}, {file1, file2}},
        {"design-accepted", {task("Done", "2025-02-20")}, {file1, file2}},
        {"design-failed", {}, {}, 0, nullptr, true},
    };
    // The fourth value separates rows that are otherwise alike: "install-unshipped" has 0 and
    // "install-shipped" has 40, both with no task and no comment.
    const State installation[] = {
        {"install-unshipped", {}, {}, 0},
        {"install-shipped", {}, {}, 40},
        {"install-form", {}, {}, 40, "installOpenForm"},
        {"install-scheduled-late", {task("Open", "2025-02-27")}, {}, 100},
        {"install-completed",
         {task("Completed", "2025-02-27")},
         {QJsonObject{{"content", "TAVRIK: монтаж — стена кривая, ставили с доборным элементом"}}},
         100},
    };
    for (const bool dark : {false, true}) {
        // Installed before the widgets of the pass are built, and once per pass, since neither
        // width nor language changes it.
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1100}) {
            for (const char *language : {"en", "kk"}) {
                // Leaves five passes: English in the four pairs of theme and width, and Kazakh in
                // light at 700, where long texts have the least room.
                if (QString(language) == "kk" && (dark || width != 700))
                    continue; // the longest texts, once
                // The state "design-form" in light at 700 in English becomes
                // "design-form-light-700-en". The first arg call fills %1 and %2 together, then
                // width and language take %3 and %4, so the calls must keep this order.
                const auto tagOf = [&](const char *name) {
                    return QString("%1-%2-%3-%4")
                        .arg(name, dark ? "dark" : "light")
                        .arg(width)
                        .arg(language);
                };
                for (const State &state : design) {
                    makeContainer(language);
                    serveStaff(staff);
                    // An empty task list is a valid answer and leads to the card with nobody
                    // assigned; only a dropped request leads to the failed state.
                    site.on("GET", taskRoute,
                            state.failing ? FakeReply::drop() : FakeReply::data(state.tasks));
                    site.on("GET", "/api/resource/File", FakeReply::data(state.extra));
                    auto *section =
                        place(new OrderDesignSection(*container, router, orderNamed("SO-0042")),
                              QSize(width, 400));
                    check(tagOf(state.name), section, state.openButton);
                }
                for (const State &state : installation) {
                    makeContainer(language);
                    serveStaff(staff);
                    site.on("GET", taskRoute, FakeReply::data(state.tasks));
                    // The extra rows answer the comment route here, where the design loop serves
                    // them as files.
                    site.on("GET", "/api/resource/Comment", FakeReply::data(state.extra));
                    auto *section =
                        place(new OrderInstallationSection(
                                  *container, orderNamed("SO-0042", state.perDelivered)),
                              QSize(width, 400));
                    check(tagOf(state.name), section, state.openButton);
                }
            }
        }
    }
}

// Four invoicing and two warranty states go through check(); the claim form and the stock card
// follow, eight pictures in each of five passes.
TEST_F(OrderSectionsRenderTest, TheMoneySectionsFitInEveryState)
{
    const QJsonObject invoice{{"name", "ACC-SINV-2025-00017"},
                              {"grand_total", 1245000.0},
                              {"status", "Unpaid"},
                              {"posting_date", "2025-03-05"}};
    // One item for each state a tile can show: running, ended, and no warranty, where days is 0
    // and no end date is sent.
    const QJsonObject warranty{
        {"shipped_on", "2025-01-10"},
        {"items",
         QJsonArray{
             QJsonObject{{"item_code", "WARDROBE-1"},
                         {"item_name", "Шкаф-купе трёхдверный с зеркалом и подсветкой"},
                         {"days", 365},
                         {"until", "2026-01-10"},
                         {"active", true}},
             QJsonObject{
                 {"item_code", "LEG-4"}, {"days", 30}, {"until", "2025-02-09"}, {"active", false}},
             QJsonObject{{"item_code", "HANDLE-2"}, {"days", 0}}}}};
    // Shares its delivered value of 0 with "invoice-not-shipped", so the draft status alone sets
    // the two states apart.
    SalesOrder draft = orderNamed("SO-0042", 0);
    draft.status = SalesOrderStatus::draft;
    const struct
    {
        const char *name;
        SalesOrder order;
        // The parent "X" need not match the invoice's name, because the invoice route answers with
        // its own fixed list.
        QJsonArray lines;
        QJsonArray invoices;
    } invoicing[] = {
        {"invoice-rows", orderNamed("SO-0042", 100), {QJsonObject{{"parent", "X"}}}, {invoice}},
        {"invoice-draft-order", draft, {}, {}},
        {"invoice-issue", orderNamed("SO-0042", 50), {}, {}},
        {"invoice-not-shipped", orderNamed("SO-0042", 0), {}, {}},
    };
    const struct
    {
        const char *name;
        QJsonObject reply;
    } warranties[] = {
        {"warranty-shipped", warranty},
        {"warranty-not-shipped", QJsonObject{}},
    };
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1100}) {
            for (const char *language : {"en", "ru"}) {
                if (QString(language) == "ru" && (dark || width != 700))
                    continue;
                const auto tagOf = [&](const char *name) {
                    return QString("%1-%2-%3-%4")
                        .arg(name, dark ? "dark" : "light")
                        .arg(width)
                        .arg(language);
                };
                for (const auto &state : invoicing) {
                    makeContainer(language);
                    site.on("GET", "/api/resource/Sales Invoice Item",
                            FakeReply::data(state.lines));
                    site.on("GET", "/api/resource/Sales Invoice", FakeReply::data(state.invoices));
                    auto *section = place(new OrderInvoicingSection(*container, state.order),
                                          QSize(width, 400));
                    check(tagOf(state.name), section, nullptr);
                }
                for (const auto &state : warranties) {
                    makeContainer(language);
                    site.on("GET", "/api/method/tavrik_manufacturing.api.warranty.status",
                            FakeReply::message(state.reply));
                    auto *section =
                        place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)),
                              QSize(width, 400));
                    check(tagOf(state.name), section, nullptr);
                }
                // The claim form over the card, with its refusal of a blank complaint.
                makeContainer(language);
                site.on("GET", "/api/method/tavrik_manufacturing.api.warranty.status",
                        FakeReply::message(warranty));
                // Higher than the other sections because this window is not fitted to its content
                // afterwards, and the form needs room over the card.
                auto *claimed =
                    place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)),
                          QSize(width, 640));
                // In the test body a fatal assertion ends the whole test with its remaining
                // passes, unlike the same assertion inside check().
                ASSERT_TRUE(waitUntil([&] { return claimed->card() != nullptr; }));
                click("warrantyClaim");
                // Confirms with the complaint untouched, so the layout is judged with the error
                // text in the form.
                click("sectionDialogConfirm");
                drainEvents();
                {
                    // The braces end the trace here, so a failure in the stock card below is not
                    // reported under this tag.
                    SCOPED_TRACE(tagOf("warranty-claim-dialog").toStdString());
                    EXPECT_TRUE(laidOutWell(*window));
                }
                keepPicture(window.get(), tagOf("warranty-claim-dialog"));
                makeContainer(language);
                // Built from the order alone, with no container and no read to wait for; draining
                // the events is enough.
                auto *stock = place(new OrderStockReservationSection(orderNamed("SO-0042")),
                                    QSize(width, 300));
                drainEvents();
                window->adjustSize();
                drainEvents();
                {
                    SCOPED_TRACE(tagOf("stock").toStdString());
                    // No wait has shown that the card is there, so its visibility is checked on
                    // its own.
                    EXPECT_TRUE(stock->isVisible());
                    EXPECT_TRUE(laidOutWell(*window));
                }
                keepPicture(window.get(), tagOf("stock"));
            }
        }
    }
}

} // namespace
