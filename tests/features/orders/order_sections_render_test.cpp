#include "features/orders/presentation/order_design_section.h"
#include "features/orders/presentation/order_installation_section.h"

#include "features/orders/order_section_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Pictures of the design and installation cards in each of their states, light and dark,
// narrow and wide, for a look (saved only when TAVRIK_RENDER_DIR names a folder).
class OrderSectionsRenderTest : public OrderSectionTest
{
protected:
    struct State
    {
        const char *name;
        QJsonArray tasks;
        QJsonArray extra; // files or comments
        double perDelivered = 0;
        const char *openButton = nullptr; // pressed before the picture
        bool failing = false;
    };

    void shoot(const QString &dir, const QString &tag, QWidget *section, const char *openButton)
    {
        ASSERT_TRUE(waitUntil([&] {
            return section->findChild<SectionCard *>() || section->findChild<QPushButton *>();
        }));
        if (openButton)
            click(openButton);
        drainEvents();
        // As wide as asked, as high as the section needs at that width.
        const int width = window->width();
        window->resize(width, window->layout()->totalHeightForWidth(width));
        drainEvents();
        EXPECT_TRUE(window->grab().save(dir + "/" + tag + ".png"));
    }
};

TEST_F(OrderSectionsRenderTest, RendersForALook)
{
    const QString dir = qEnvironmentVariable("TAVRIK_RENDER_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set TAVRIK_RENDER_DIR to save the pictures";
    QDir().mkpath(dir);
    const QJsonArray staff{memberRow("dana@tavrik.kz", "Dana Nurlanovna", true),
                           memberRow("crew@tavrik.kz", "Ерлан Бригадир", true, "installer")};
    const QJsonObject file1{{"name", "F-1"},
                            {"file_name", "чертёж_кухня_SO-0042_вариант_окончательный.dxf"}};
    const QJsonObject file2{{"name", "F-2"}, {"file_name", "plan.pdf"}};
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
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1100}) {
            for (const char *language : {"en", "kk"}) {
                if (QString(language) == "kk" && (dark || width != 700))
                    continue; // the longest texts, once
                const auto tagOf = [&](const char *name) {
                    return QString("%1-%2-%3-%4")
                        .arg(name, dark ? "dark" : "light")
                        .arg(width)
                        .arg(language);
                };
                for (const State &state : design) {
                    makeContainer(language);
                    serveStaff(staff);
                    site.on("GET", taskRoute,
                            state.failing ? FakeReply::drop() : FakeReply::data(state.tasks));
                    site.on("GET", "/api/resource/File", FakeReply::data(state.extra));
                    auto *section =
                        place(new OrderDesignSection(*container, router, orderNamed("SO-0042")),
                              QSize(width, 400));
                    shoot(dir, tagOf(state.name), section, state.openButton);
                }
                for (const State &state : installation) {
                    makeContainer(language);
                    serveStaff(staff);
                    site.on("GET", taskRoute, FakeReply::data(state.tasks));
                    site.on("GET", "/api/resource/Comment", FakeReply::data(state.extra));
                    auto *section =
                        place(new OrderInstallationSection(
                                  *container, orderNamed("SO-0042", state.perDelivered)),
                              QSize(width, 400));
                    shoot(dir, tagOf(state.name), section, state.openButton);
                }
            }
        }
    }
}

} // namespace
