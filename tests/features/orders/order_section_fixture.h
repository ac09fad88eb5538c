/*
 * Gives the tests of the order sections a common stage: a fake site, a fixed clock, a container of
 * overridden providers and a window to put one section in. A test registers replies on the site,
 * places a widget built on the container, and then reads texts or presses buttons through the
 * window. The lookups search that window, so place() has to come before them. makeContainer()
 * starts afresh within a test, in another language if wanted, and drops the window as it does so.
 * Replies and recorded requests stay with the site.
 */
#pragma once

#include "core/api/http_client_providers.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/orders/domain/sales_order.h"
#include "features/team/data/team_repository.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/fake_clock.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavrik::test {

inline const QString taskRoute = QStringLiteral("/api/resource/CRM Task");
inline const QString staffRoute = QStringLiteral("/api/method/") + TeamRepository::membersPath;

inline QJsonObject memberRow(const QString &email, const QString &name, bool enabled,
                             const QString &position = QStringLiteral("designer"))
{
    return {{"email", email}, {"full_name", name}, {"position", position}, {"enabled", enabled}};
}

// An order waiting for delivery and billing, the state in which sections have something to offer.
// Tests change single fields on the copy they get.
inline SalesOrder orderNamed(const QString &name, double perDelivered = 0)
{
    SalesOrder order;
    order.name = name;
    order.customer = QStringLiteral("Aigerim Seitkali");
    order.status = SalesOrderStatus::toDeliverAndBill;
    order.perDelivered = perDelivered;
    return order;
}

// The filters of a resource list request, each as its JSON text.
inline QStringList filtersOf(const RecordedRequest &request)
{
    QStringList filters;
    // A request without filters gives an empty text, which parses to no array, and so to an empty
    // list and not a failure.
    const QJsonArray all =
        QJsonDocument::fromJson(request.queryValue("filters").value_or(QString()).toUtf8()).array();
    for (const QJsonValue &filter : all)
        filters.append(
            QString::fromUtf8(QJsonDocument(filter.toArray()).toJson(QJsonDocument::Compact)));
    return filters;
}

inline QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    // Hidden blocks are left out, so a text found here is one the user could see in the window.
    for (const TextBlock *block : widget->findChildren<TextBlock *>())
        if (block->isVisibleTo(widget->window()))
            texts.append(block->text());
    return texts;
}

inline QStringList chipsIn(const QWidget *widget)
{
    QStringList labels;
    // Unlike textsIn(), this counts hidden chips as well.
    for (const StatusChip *chip : widget->findChildren<StatusChip *>())
        labels.append(chip->label());
    return labels;
}

// The order sections against the fake site: the session's clients, a fixed clock, English.
class OrderSectionTest : public ThemedTest
{
protected:
    FakeSite site;
    FakeClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    // Held by pointer so that makeContainer() can replace it in the middle of a test.
    std::unique_ptr<Container> container;
    Router router{RouteTable::application(), {}, QStringLiteral("/orders")};
    ReducedMotion still{true};
    std::unique_ptr<QWidget> window;

    void SetUp() override
    {
        ThemedTest::SetUp();
        makeContainer();
    }

    // The window goes while the container its widgets were built on is still alive. Draining the
    // events then finishes what the widgets left queued before the theme is taken down.
    void TearDown() override
    {
        window.reset();
        drainEvents();
        ThemedTest::TearDown();
    }

    // The old window must be gone before the container is replaced, since its widgets still use
    // the old one. SetUp calls this once, so only tests that need another language or a clean
    // start call it again.
    void makeContainer(const QString &language = QStringLiteral("en"))
    {
        window.reset();
        drainEvents();
        HttpClientOptions options;
        // Plain HTTP requests go to the fake site as well, beside those of the Frappe client, so
        // both kinds are answered and recorded there.
        options.baseUrl = site.url();
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}), clock.override(),
            frappeClientProvider.overrideWithValue(clientOf(site)),
            httpClientProvider.overrideWithValue(HttpClient::create(options))});
    }

    void serveStaff(const QJsonArray &members)
    {
        site.on("GET", staffRoute, FakeReply::message(members));
    }

    // The window takes ownership of the widget through its layout, and a second call deletes the
    // window before it with all it held. The stretch takes the spare height, so the widget is not
    // pulled to the full 900 pixels.
    template<typename W> W *place(W *widget, QSize size = QSize(720, 900))
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(widget);
        layout->addStretch(1);
        window->resize(size);
        window->show();
        return widget;
    }

    // The shown button of that name (a card drawn anew leaves its old one hidden until it goes).
    QPushButton *button(const QString &name) const
    {
        for (QPushButton *candidate : window->findChildren<QPushButton *>(name))
            if (candidate->isVisibleTo(window.get()))
                return candidate;
        return nullptr;
    }

    // The shown widget of that type and name (a closed dialog's stay until they are deleted).
    template<typename W = QWidget> W *shownChild(const QString &name) const
    {
        for (W *candidate : window->findChildren<W *>(name))
            if (candidate->isVisibleTo(window.get()))
                return candidate;
        return nullptr;
    }

    // A failed ASSERT leaves only this helper and the test goes on after it. A missing or disabled
    // button therefore shows up as a failure here, and no press is sent.
    void click(const QString &name) const
    {
        QPushButton *target = button(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isEnabled()) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Picks the day in the open date picker and confirms it.
    void pickDay(const QDate &day) const
    {
        auto *picker = window->findChild<DatePickerPanel *>();
        ASSERT_NE(picker, nullptr);
        picker->calendar()->setSelectedDate(day);
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    }

    // Chooses the member at `index` in the form's staff picker as the user does: the arrow keys
    // on the drop-down, each step a choice of its own.
    void choosePerson(int index) const
    {
        auto *choice = shownChild<QComboBox>(QStringLiteral("staffPickerChoice"));
        ASSERT_NE(choice, nullptr);
        // Moves only downwards, so the index must be in the list and not lie before the current
        // choice. From 0 to 2 takes two presses, and each one passes through the choice between.
        while (choice->currentIndex() < index)
            QTest::keyClick(choice, Qt::Key_Down);
        ASSERT_EQ(choice->currentIndex(), index);
    }

    // Empty when no error box is visible, which lets a test wait on it until an error appears.
    std::optional<QString> shownError() const
    {
        for (ErrorBox *box : window->findChildren<ErrorBox *>())
            if (box->isVisibleTo(window.get()))
                return box->text();
        return std::nullopt;
    }
};

} // namespace tavrik::test
