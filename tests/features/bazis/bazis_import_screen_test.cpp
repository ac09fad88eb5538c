/*
 * Drives the Bazis import screen against a scripted site, from choosing a file through inspection
 * and preview to the import's result. A test registers the site's answers, calls show(), queues a
 * path with choose() and then waits for a named widget of the next stage to appear. Requests
 * recorded by the site show what was sent, and stalled or dropped answers open the gaps in which a
 * second file, a reset or a broken connection can arrive. Large exports and large files cover work
 * spread over several turns of the event loop, and the last test lays the stages out in both
 * themes.
 */
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/presentation/bazis_file_dialog.h"
#include "features/bazis/presentation/bazis_import_screen.h"
#include "features/bazis/presentation/bazis_rows_view.h"
#include "l10n/lookup_app_localizations.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "support/shown_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrik::test::bazis_import_screen_test {

using test::FakeReply;

const QString inspectRoute = QStringLiteral("/api/method/") + BazisRepository::inspectPath;
const QString importRoute = QStringLiteral("/api/method/") + BazisRepository::importPath;

// Answers the dialog with the next prepared path; none is a cancel.
class ScriptedFileDialog : public BazisFileDialog
{
public:
    QList<std::optional<QString>> answers;
    int opened = 0;
    QCoro::Task<std::optional<QString>> chooseFile(QWidget *, QString) override
    {
        ++opened;
        // Paths are used up from the front, one a call. A queued nullopt cancels just as an empty
        // list does, so a test can place a cancel between two files.
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

// The width is a JSON value and not a number, so that a test can pass null for a part whose width
// is unknown.
QJsonObject part(const QString &name, double length, const QJsonValue &width)
{
    return {{"name", name},   {"block", "Корпус"},
            {"code", "P-1"},  {"length", length},
            {"width", width}, {"thickness", 16},
            {"qty", 2},       {"edges", QJsonArray{"ПВХ 2 мм", "ABS"}}};
}

// One product with gaps left in on purpose: the first part has no width and the second material no
// quantity or unit, which the rows must show as dashes. The product's name is a parameter so that
// tests can tell one answer from another.
QJsonObject previewOf(const QString &product)
{
    return {{"products",
             QJsonArray{QJsonObject{
                 {"name", product},
                 {"article", "A-7"},
                 {"qty", 2.5},
                 {"price", 125000},
                 {"parts",
                  QJsonArray{part("Бок левый", 718.4, QJsonValue()), part("Полка", 718.5, 400)}},
                 {"materials", QJsonArray{QJsonObject{{"name", "ЛДСП белый"},
                                                      {"qty", 3},
                                                      {"unit", "м²"},
                                                      {"owner", "Склад"}},
                                          QJsonObject{{"name", "Кромка"}}}},
                 {"operations", QJsonArray{QJsonObject{{"name", "Раскрой"}, {"minutes", 12.5}}}}}}},
            {"totals",
             QJsonObject{{"products", 1}, {"parts", 2}, {"materials", 2}, {"operations", 1}}}};
}

// One material without a quantity and one operation awaiting a workstation, so that both notices
// of the result stage have something to list.
const QJsonObject imported{
    {"company", "ТОО Таврик"},
    {"products",
     QJsonArray{QJsonObject{{"product", "Шкаф"},
                            {"item", "ITM-1"},
                            {"bom", "BOM-1"},
                            {"bom_status", "UPDATED"},
                            {"materials", QJsonArray{"ЛДСП", "Кромка", "Петли"}},
                            {"materials_without_quantity", QJsonArray{"Петли"}},
                            {"operations_awaiting_workstation", QJsonArray{"Фрезеровка"}},
                            {"operations", QJsonArray{"Раскрой"}}}}}};

// Holds the site, the scripted dialog and the screen under test. show() must run before the other
// helpers that touch the screen, because they use it without a null check.
class BazisImportScreenTest : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    // Shared with the provider's override, so answers appended after the screen is built still
    // reach it.
    std::shared_ptr<ScriptedFileDialog> dialog = std::make_shared<ScriptedFileDialog>();
    // False: the computer's own file dialog opens, as in the application.
    bool scriptedDialog = true;
    // Declared after the harness and so destroyed before it: the screen is built on the harness's
    // container.
    std::unique_ptr<BazisImportScreen> screen;
    QTemporaryDir folder;

    // Writes a real file, since the screen reads it from disk. The QFile is closed as it leaves
    // scope, so the bytes are written out by the time the caller has the path. A failed open is
    // only an EXPECT because ASSERT needs a void function.
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }

    // The stored session and the overrides must be in place before the harness starts, and the
    // session is settled before the screen is built. A test that leaves the sales order out opens
    // the screen without one.
    BazisImportScreen &show(std::optional<QString> salesOrder = std::nullopt,
                            const QString &language = "en")
    {
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                        FakeReply::message("anna@tavrik.kz"));
        std::vector<Override> overrides{
            sharedPreferencesProvider.overrideWithValue(
                std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
            deviceLanguagesProvider.overrideWithValue(QStringList{language})};
        if (scriptedDialog)
            overrides.push_back(bazisFileDialogProvider.overrideWithValue(
                std::shared_ptr<BazisFileDialog>(dialog)));
        harness.start(overrides);
        harness.settledSession();
        screen = std::make_unique<BazisImportScreen>(*harness.container, salesOrder);
        screen->resize(720, 900);
        screen->show();
        test::waitUntil([&] { return find("bazisPrompt") != nullptr; });
        test::drainEvents();
        return *screen;
    }

    // Runs pending events first, so a stage change already queued is seen. isVisibleTo() leaves
    // out widgets hidden within the screen, such as those of a stage no longer shown. As each call
    // runs events, the screen can move on between two calls.
    template<typename W = QWidget> W *find(const QString &name = QString()) const
    {
        QCoreApplication::processEvents();
        for (W *widget : screen->findChildren<W *>(name))
            if (widget->isVisibleTo(screen.get()))
                return widget;
        return nullptr;
    }

    void press(const QString &name)
    {
        auto *button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // QAbstractButton::click() does nothing on a disabled button, so without this check a test
        // would fail later, at some wait far from the cause.
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
    }

    // Gives an empty text when no message bar is up, so comparing with "" means that nothing was
    // said.
    QString feedback() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    // Goes to the screen and not through the select button, so a file can also be chosen while
    // another is being read or previewed. The answer has to be queued first, as an empty queue
    // would cancel.
    void choose(const QString &path)
    {
        dialog->answers.append(path);
        screen->pickFile();
    }

    // Compares the whole text of the visible blocks, so a product still held by a hidden widget
    // does not count.
    bool showsProduct(const QString &product) const
    {
        for (TextBlock *block : screen->findChildren<TextBlock *>())
            if (block->isVisibleTo(screen.get()) && block->text() == product)
                return true;
        return false;
    }
};

// The computer's own dialog, as a user drives it: a typed path and Enter. The design section's
// entry opens the screen with its order; its file goes the same way.
TEST_F(BazisImportScreenTest, AFileChosenInTheComputersDialogIsInspected)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    scriptedDialog = false;
    show(QStringLiteral("SO-0042"));
    const auto chooseInDialog = [&](const QString &path) {
        press("bazisSelectFile");
        QFileDialog *open = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            // Searched from the window, since the dialog need not be a child of the screen. Only a
            // visible one is taken: a closed dialog of the earlier round may still be among the
            // children.
            for (QFileDialog *shown : screen->window()->findChildren<QFileDialog *>())
                if (shown->isVisible())
                    open = shown;
            return open != nullptr;
        }));
        EXPECT_EQ(open->windowTitle(), lookupAppLocalizations("en")->bazisFileDialogTitle());
        // The object name Qt gives the line edit of its own widget dialog; a dialog drawn by the
        // platform would not offer it.
        auto *name = open->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
    // The first name has a space and Cyrillic letters, which must survive the upload's headers;
    // the second covers the other accepted ending.
    const QStringList names{QStringLiteral("Кухня заказ.xml"), QStringLiteral("hall.txt")};
    for (const QString &name : names) {
        if (find("bazisReset"))
            find<QAbstractButton>("bazisReset")->click();
        ASSERT_TRUE(test::waitUntil([&] { return find("bazisPrompt") != nullptr; }));
        // Counted before the choice, so that the wait is for this round's request and last() is
        // this file's.
        const qsizetype before = harness.site.requestsTo(inspectRoute).size();
        chooseInDialog(file(name, "<xml/>"));
        ASSERT_TRUE(test::waitUntil([&] {
            return harness.site.requestsTo(inspectRoute).size() == before + 1;
        })) << name.toStdString();
        const QList<test::FormPart> parts =
            test::formParts(harness.site.requestsTo(inspectRoute).last());
        ASSERT_FALSE(parts.isEmpty());
        EXPECT_EQ(parts.last().fileName, name);
        EXPECT_EQ(parts.last().bytes, "<xml/>");
        ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
        for (QFileDialog *closed : screen->window()->findChildren<QFileDialog *>())
            EXPECT_FALSE(closed->isVisible());
    }
}

TEST_F(BazisImportScreenTest, ThingsRefusedOnTheDeviceSendNothing)
{
    show();
    // With 16 bytes as the limit, the 17 bytes of big.xml are one too many, while the 6 bytes of
    // "<xml/>" fit. The PDF below is therefore refused for its ending and not for its size.
    screen->setFileSizeLimit(16);
    // Cancelled, empty, too large, and a typed name of another kind.
    dialog->answers.append(std::nullopt);
    press("bazisSelectFile");
    test::drainEvents();
    EXPECT_EQ(feedback(), "");
    choose(file("empty.xml", {}));
    ASSERT_TRUE(test::waitUntil([&] { return feedback() == "Пустой файл."; }));
    choose(file("big.xml", QByteArray(17, 'x')));
    ASSERT_TRUE(test::waitUntil([&] { return feedback().startsWith("The file is too large"); }));
    choose(file("drawing.pdf", "<xml/>"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return feedback() == "Choose a Bazis export ending in .xml or .txt."; }));
    // Never created: the name passes the check of the ending, and the failure comes from reading
    // it.
    choose(folder.filePath("gone.xml"));
    ASSERT_TRUE(test::waitUntil([&] { return feedback() == "Something went wrong."; }));
    // The site must be at rest before the empty list means anything; a request still on its way
    // would be missed.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requestsTo(inspectRoute).isEmpty());
    EXPECT_NE(find("bazisPrompt"), nullptr);
    EXPECT_EQ(find("bazisReset"), nullptr);
}

TEST_F(BazisImportScreenTest, ARefusedInspectionShowsTheServersTextAboveTheCard)
{
    // The refusal carries a text of its own, which must reach the user unchanged even though the
    // screen runs in English.
    harness.site.on("POST", inspectRoute,
                    FakeReply::failure(417, "ValidationError", {"Это не выгрузка БАЗИС"}));
    show();
    choose(file("a.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find<ErrorBox>("bazisInspectError") != nullptr; }));
    EXPECT_EQ(find<ErrorBox>("bazisInspectError")->text(), "Это не выгрузка БАЗИС");
    // The prompt stays usable beneath the error, so another file can be chosen straight away.
    auto *select = find<QPushButton>("bazisSelectFile");
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->icon().isNull()) << "the file button shows its attachment icon";
}

// The server's totals read as the figures they are, sent as numbers or as texts ("7.0").
TEST_F(BazisImportScreenTest, TotalsSentAsTextsAreCountedInTheSummary)
{
    QJsonObject preview = previewOf("Шкаф");
    // "1" reads as 1, 2.9 is cut to 2 and not rounded to 3, " 3 " loses its spaces and "7.0" reads
    // as 7. The preview lists two materials while the total says 3, so the summary must come from
    // the totals and not from counting the lists.
    preview["totals"] =
        QJsonObject{{"products", "1"}, {"parts", 2.9}, {"materials", " 3 "}, {"operations", "7.0"}};
    harness.site.on("POST", inspectRoute, FakeReply::message(preview));
    show(std::nullopt, "ru");
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    EXPECT_EQ(find<TextBlock>("bazisTotals")->text(),
              "Изделий: 1 · Деталей: 2 · Материалов: 3 · Операций: 7");
}

TEST_F(BazisImportScreenTest, ThePreviewShowsTheExportAndTheImportSendsTheRoutesSalesOrder)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    harness.site.on("POST", importRoute, FakeReply::message(imported));
    show(QStringLiteral("SO-1"));
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    EXPECT_NE(find("bazisReset"), nullptr);
    EXPECT_EQ(find<TextBlock>("bazisFileName")->text(), "kitchen.xml");
    EXPECT_EQ(find<TextBlock>("bazisTotals")->text(),
              "Products: 1 · Parts: 2 · Materials: 2 · Operations: 1");
    auto *rows = find<BazisRowsView>("bazisRows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 2);
    // The missing width becomes a dash in its place, so the three measures keep their order. 718.4
    // keeps its decimal and 400 gains none.
    EXPECT_TRUE(rows->rowTexts(0).contains("718.4 × — × 16 мм"));
    EXPECT_TRUE(rows->rowTexts(1).contains("718.5 × 400 × 16 мм"));
    EXPECT_TRUE(rows->rowTexts(0).contains("2 шт."));
    EXPECT_TRUE(rows->rowTexts(0).contains("Edge: ПВХ 2 мм, ABS"));
    // The rows view stays the same object and changes its kind, which is why the pointer found
    // above is used again after the click.
    find<SegmentedChoice>("bazisSegments")->button("materials")->click();
    EXPECT_EQ(rows->kind(), BazisRowsView::Kind::materials);
    EXPECT_TRUE(rows->rowTexts(0).contains("3 м²"));
    // The second material has neither quantity nor unit, and shows a dash instead of a zero.
    EXPECT_TRUE(rows->rowTexts(1).contains("—"));

    press("bazisCreate");
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisResult") != nullptr; }));
    // The form is flattened to name=value, with the file name standing for the file's bytes. The
    // comparison then covers the number of fields and their order: the sales order goes before the
    // file.
    QStringList fields;
    for (const test::FormPart &part : test::formParts(harness.site.requestsTo(importRoute).last()))
        fields.append(part.name + "=" +
                      (part.fileName.isEmpty() ? QString::fromUtf8(part.bytes) : part.fileName));
    EXPECT_EQ(fields, QStringList({"sales_order=SO-1", "file=kitchen.xml"}));
    auto *status = find<StatusChip>("bazisBomStatus");
    ASSERT_NE(status, nullptr);
    // The label is the readable form of bom_status "UPDATED" in the import's answer.
    EXPECT_EQ(status->label(), "Specification draft updated");
    EXPECT_NE(find("bazisWithoutQuantity"), nullptr);
    EXPECT_NE(find("bazisAwaitingWorkstation"), nullptr);

    // Another export, imported again: the route's sales order goes along again.
    press("bazisUploadAnother");
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPrompt") != nullptr; }));
    choose(file("hall.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    press("bazisCreate");
    // Waits for the second request by number, since the first import's request is still in the
    // list.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.requestsTo(importRoute).size() == 2; }));
    EXPECT_EQ(test::formParts(harness.site.requestsTo(importRoute).last()).first().bytes, "SO-1");
}

TEST_F(BazisImportScreenTest, WithoutASalesOrderTheImportSendsTheFileAlone)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    harness.site.on("POST", importRoute, FakeReply::message(imported));
    show();
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    press("bazisCreate");
    ASSERT_TRUE(test::waitUntil([&] { return !harness.site.requestsTo(importRoute).isEmpty(); }));
    // One part means that the sales order's field is left out altogether, not sent empty.
    EXPECT_EQ(test::formParts(harness.site.requestsTo(importRoute).first()).size(), 1);
}

TEST_F(BazisImportScreenTest, AFailedImportKeepsThePreviewAndItsSegments)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    harness.site.on("POST", importRoute,
                    FakeReply::failure(403, "PermissionError", {"Нет прав на спецификации"}));
    show();
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    // A QPointer turns null once its widget is destroyed, so it shows whether the preview was kept
    // or built anew with the same looks.
    QPointer<SegmentedChoice> segments = find<SegmentedChoice>("bazisSegments");
    // Moved off the parts the preview opens with, so a rebuilt control would be caught by its
    // value as well.
    segments->button("operations")->click();
    press("bazisCreate");
    ASSERT_TRUE(test::waitUntil([&] {
        auto *error = find<ErrorBox>("bazisImportError");
        // The box's text is optional, so the wait is for a box that also has a text.
        return error && error->text();
    }));
    EXPECT_EQ(find<ErrorBox>("bazisImportError")->text(), "Нет прав на спецификации");
    ASSERT_FALSE(segments.isNull());
    EXPECT_EQ(segments->value(), "operations");
    EXPECT_TRUE(find<BusyButton>("bazisCreate")->isEnabled());

    // Replaces the refusal with a connection that breaks off. Here the outcome is unknown, so the
    // message has to warn that the import may have been saved, where the refusal simply gave its
    // reason.
    harness.site.on("POST", importRoute, FakeReply::drop());
    press("bazisCreate");
    ASSERT_TRUE(test::waitUntil([&] {
        auto *error = find<ErrorBox>("bazisImportError");
        // Compared in full within the wait, because the box of the first failure carries the same
        // name and may still be showing the earlier text.
        return error && error->text() == "The connection broke before the server answered. It may "
                                         "have been saved: check before trying again.";
    }));
    EXPECT_FALSE(segments.isNull());
    EXPECT_EQ(segments->value(), "operations");
}

TEST_F(BazisImportScreenTest, ALateInspectionOfAnEarlierFileShowsNothing)
{
    // The file name travels in the request's body, which lets one route hold back the first file's
    // answer and give the second's at once.
    harness.site.on("POST", inspectRoute, [](const test::RecordedRequest &request) {
        return request.body.contains("a.xml") ? FakeReply::stall()
                                              : FakeReply::message(previewOf("Б"));
    });
    show();
    choose(file("a.xml", "<xml/>"));
    // The first request must have reached the site before the second file is chosen; otherwise
    // there would be no late answer to test.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_NE(find("bazisReading"), nullptr);
    choose(file("b.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return showsProduct("Б"); }));
    harness.site.answerStalled(FakeReply::message(previewOf("А")));
    // A few turns of the event loop give the late answer time to arrive and do harm, were it not
    // dropped.
    test::drainEvents(10);
    EXPECT_TRUE(showsProduct("Б"));
    EXPECT_FALSE(showsProduct("А"));
    EXPECT_EQ(find<TextBlock>("bazisFileName")->text(), "b.xml");
}

TEST_F(BazisImportScreenTest, AFileNameThatLooksLikeHtmlIsShownAsItIs)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    show();
    choose(file("<i>x&y.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    const auto *name = find<TextBlock>("bazisFileName");
    EXPECT_EQ(name->text(), "<i>x&y.xml");
    // Qt's tool tips guess whether a text is rich, so the raw name could lose its <i> there. The
    // tip is therefore judged by what such a guess would show, not by its stored text.
    EXPECT_EQ(test::shownAsAutoText(name->toolTip()), "<i>x&y.xml");
}

// Products are numbered from 0 so that a test can check their order, and the totals agree with the
// parts generated. With count 5 and 40 parts in each, the parts total is 200.
QJsonObject manyProducts(const QString &prefix, int count, int partsEach)
{
    QJsonArray products;
    for (int p = 0; p < count; ++p) {
        QJsonArray parts;
        for (int i = 0; i < partsEach; ++i)
            parts.append(part(QStringLiteral("Деталь %1").arg(i), 700 + i, 400));
        products.append(
            QJsonObject{{"name", QStringLiteral("%1 %2").arg(prefix).arg(p)}, {"parts", parts}});
    }
    return {{"products", products},
            {"totals", QJsonObject{{"products", count}, {"parts", count * partsEach}}}};
}

// Each turn lays out the cards it adds: a card already shown keeps its height while later
// ones come in, instead of being squeezed into the preview's old height and grown back, every
// turn laying out all the cards before it again.
TEST_F(BazisImportScreenTest, CardsAlreadyShownKeepTheirHeightAsMoreComeIn)
{
    // Cards of 40 rows that together fill four turns' share of rows. With a share of 100, for
    // example, that is 4 * 100 / 40 = 10 cards; the multiplication comes first, so the division
    // loses as little as possible.
    constexpr int count = 4 * BazisImportScreen::rowsPerTurn / 40;
    harness.site.on("POST", inspectRoute, FakeReply::message(manyProducts("Изделие", count, 40)));
    show();
    // Records the heights a card is given, in order, by watching its resize events. Returning
    // false lets the events go on to the cards.
    struct Heights : QObject
    {
        QHash<QObject *, QList<int>> of;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize && watched->objectName() == "bazisProduct")
                of[watched].append(static_cast<QResizeEvent *>(event)->size().height());
            return false;
        }
    } heights;
    // Set on the application, because the cards do not exist yet; on the screen alone it would
    // miss its descendants' events.
    qApp->installEventFilter(&heights);
    choose(file("big.xml", "<xml/>"));
    const auto cards = [&] { return screen->findChildren<QWidget *>("bazisProduct"); };
    ASSERT_TRUE(test::waitUntil([&] { return cards().size() == count; }, 30000));
    test::drainEvents(20);
    qApp->removeEventFilter(&heights);
    for (QWidget *card : cards()) {
        const QList<int> &seen = heights.of.value(card);
        // From the first time a card reaches its final height, the later entries must equal it.
        // Heights 30, 210, 210 pass, as two of two match; 30, 210, 180, 210 fail, as two of three
        // do.
        const auto full = std::find(seen.begin(), seen.end(), card->height());
        ASSERT_NE(full, seen.end());
        EXPECT_EQ(std::count(full, seen.end(), card->height()), seen.end() - full)
            << QDebug::toString(seen).toStdString();
    }
}

TEST_F(BazisImportScreenTest, ALargeExportsCardsComeInOrderAndOnlyBesideTheirFile)
{
    // Enough rows that the cards come in over several turns.
    constexpr int count = 3 * BazisImportScreen::rowsPerTurn / 40 + 1;
    // Three turns' share of rows and one card more. The big file gets this long answer, while
    // another file gets a single product, which tells the two apart below.
    harness.site.on("POST", inspectRoute, [](const test::RecordedRequest &request) {
        return FakeReply::message(
            request.body.contains("big.xml") ? manyProducts("Изделие", count, 40) : previewOf("Б"));
    });
    show();
    choose(file("big.xml", "<xml/>"));
    // Hidden cards are left out, so cards of a preview no longer shown are not counted.
    auto cards = [&] {
        QList<QWidget *> shown;
        for (QWidget *card : screen->findChildren<QWidget *>("bazisProduct"))
            if (card->isVisibleTo(screen.get()))
                shown.append(card);
        return shown;
    };
    // Over many turns of the event loop: a loaded machine takes several times as long.
    ASSERT_TRUE(test::waitUntil([&] { return cards().size() == count; }, 30000));
    // In the order of the preview's column, which places them: their positions follow only once
    // the column has been laid out again, a turn or more later on a loaded machine.
    QList<QWidget *> inOrder = cards();
    QLayout *column = inOrder.first()->parentWidget()->layout();
    ASSERT_NE(column, nullptr);
    // Sorted by place in the layout, since findChildren() promises nothing about the order on
    // screen.
    std::sort(inOrder.begin(), inOrder.end(),
              [&](QWidget *a, QWidget *b) { return column->indexOf(a) < column->indexOf(b); });
    for (int p = 0; p < count; ++p) {
        bool named = false;
        for (TextBlock *block : inOrder[p]->findChildren<TextBlock *>())
            named = named || block->text() == QStringLiteral("Изделие %1").arg(p);
        EXPECT_TRUE(named) << p;
    }
    // Cards that arrive late must go in above the button, not be appended after it.
    EXPECT_GT(column->indexOf(find("bazisCreate")), column->indexOf(inOrder.last()));

    // Another file chosen while the cards still come in: only its own product shows.
    find<QAbstractButton>("bazisReset")->click();
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPrompt") != nullptr; }));
    choose(file("big.xml", "<xml/>"));
    // Waits for the first card alone, so that the rest are still to come when the small file is
    // chosen.
    ASSERT_TRUE(test::waitUntil([&] { return !cards().isEmpty(); }));
    choose(file("small.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return showsProduct("Б"); }));
    // Turns enough for leftover cards of the big file to show up, if building them had gone on.
    test::drainEvents(20);
    EXPECT_EQ(cards().size(), 1);
}

// A turn adds no more rows than its share unless its one card alone has more, and the window's
// own timers run between turns: a timer of the window sees the cards come in one at a time
// when two would be over the share.
TEST_F(BazisImportScreenTest, ALargeExportsCardsComeInNoFasterThanTheWindowsTimersRun)
{
    constexpr int count = 5;
    // Two thirds of a turn's share: one card fits and two do not. With a share of 120 a card has
    // 80 rows, and two would make 160.
    constexpr int partsEach = 2 * BazisImportScreen::rowsPerTurn / 3;
    harness.site.on("POST", inspectRoute,
                    FakeReply::message(manyProducts("Изделие", count, partsEach)));
    show();
    const auto cards = [&] { return int(screen->findChildren<QWidget *>("bazisProduct").size()); };
    // Starts with the count before the file is chosen, which the final comparison expects to be 0.
    QList<int> seen{cards()};
    QTimer everyTurn;
    QObject::connect(&everyTurn, &QTimer::timeout, [&] {
        // Notes a count only when it changes, so idle ticks leave no trace. Two cards added
        // between ticks would leave a gap, such as 0, 2, and fail the comparison.
        if (seen.last() != cards())
            seen.append(cards());
    });
    // Due again after a millisecond, which a turn that builds a card outlasts: the way a
    // window's timers wait, where a zero timer would run ahead of them.
    everyTurn.setTimerType(Qt::PreciseTimer);
    everyTurn.start(1);
    choose(file("big.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return seen.last() == count; }, 30000));
    EXPECT_EQ(seen, QList<int>({0, 1, 2, 3, 4, 5}));
}

TEST_F(BazisImportScreenTest, AFileStillBeingReadWhenAnotherIsChosenIsDropped)
{
    // The answer's product depends on the file in the request, so the product on screen tells
    // whose inspection is shown.
    harness.site.on("POST", inspectRoute, [](const test::RecordedRequest &request) {
        const char *product = request.body.contains("big.xml")     ? "А"
                              : request.body.contains("later.xml") ? "В"
                                                                   : "Б";
        return FakeReply::message(previewOf(product));
    });
    show();
    // Read over several turns of the event loop.
    const QByteArray bigBytes(20 * 1024 * 1024, 'x');
    choose(file("big.xml", bigBytes));
    // Chosen with no wait after the big file, so that the first read is still under way.
    choose(file("small.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return showsProduct("Б"); }, 15000));
    ASSERT_NE(find<TextBlock>("bazisFileName"), nullptr);
    EXPECT_EQ(find<TextBlock>("bazisFileName")->text(), "small.xml");
    // A file as big, chosen now, is read a slice per turn like the first: once it is shown, a
    // read of the first that went on has ended too.
    choose(file("later.xml", bigBytes));
    ASSERT_TRUE(test::waitUntil([&] { return showsProduct("В"); }, 15000));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    // Two requests, for small.xml and later.xml: the dropped file was never sent, which is more
    // than its answer being ignored.
    EXPECT_EQ(harness.site.requestsTo(inspectRoute).size(), 2);
    EXPECT_FALSE(showsProduct("А"));
    ASSERT_NE(find<TextBlock>("bazisFileName"), nullptr);
    EXPECT_EQ(find<TextBlock>("bazisFileName")->text(), "later.xml");
}

TEST_F(BazisImportScreenTest, RowsMeasuredAtOneWidthAfterAnotherMatchAFreshMeasure)
{
    // Long names that wrap at narrow widths and short ones that need not, so that the height
    // really depends on the width.
    const auto product = std::make_shared<const BazisProduct>(BazisProduct::fromJson(QJsonObject{
        {"name", "Шкаф"},
        {"parts", QJsonArray{part("Боковина левая с пазом под заднюю стенку", 718.4, 400),
                             part("Полка", 718.5, QJsonValue())}},
        {"materials", QJsonArray{QJsonObject{{"name", "ЛДСП белый шагрень 16 мм"},
                                             {"qty", 3},
                                             {"unit", "м²"},
                                             {"owner", "Склад"}}}}}));
    const auto l10n = lookupAppLocalizations("en");
    BazisRowsView view(product, BazisRowsView::Kind::parts, l10n);
    // A new view has no earlier measurement to reuse, so its height is the one to trust when the
    // long-lived view is asked again.
    const auto fresh = [&](int width) {
        return BazisRowsView(product, view.kind(), l10n).heightForWidth(width);
    };
    // Widths come back after others, 160 three times and 640 twice, and go both up and down. A
    // height kept for the wrong width would differ from the fresh one.
    for (int width : {160, 640, 160, 300, 640, 90, 160})
        EXPECT_EQ(view.heightForWidth(width), fresh(width)) << width;
    EXPECT_GT(view.heightForWidth(90), view.heightForWidth(640)); // the narrow one wraps
    // Changing the kind must also discard what was measured for the parts, and so widths already
    // used above are asked for again.
    view.setKind(BazisRowsView::Kind::materials);
    for (int width : {640, 160, 90})
        EXPECT_EQ(view.heightForWidth(width), fresh(width)) << width;
}

TEST_F(BazisImportScreenTest, AnImportOnItsWayCannotBeResetAndItsOutcomeShows)
{
    // Choosing another file meanwhile would lose whether the specification was created, and
    // let the same file be imported a second time.
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф")));
    harness.site.on("POST", importRoute, FakeReply::stall());
    show();
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    press("bazisCreate");
    // The import must be on its way before the reset is tried, and the stalled answer keeps it
    // there.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    auto *reset = find<QAbstractButton>("bazisReset");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isEnabled());
    // Called on the controller, past the disabled button: the controller must refuse by itself
    // while an import is under way.
    harness.container->notifier(bazisControllerProvider).reset();
    test::drainEvents(10);
    EXPECT_EQ(find("bazisPrompt"), nullptr);
    // The outcome still has to reach the screen after the refused reset, and the button must come
    // back with it.
    harness.site.answerStalled(FakeReply::message(imported));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisResult") != nullptr; }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(importRoute).size(), 1);
    ASSERT_NE(find<QAbstractButton>("bazisReset"), nullptr);
    EXPECT_TRUE(find<QAbstractButton>("bazisReset")->isEnabled());
}

// Every stage fits 700 px without a horizontal scroll bar, in both themes, with nothing cut,
// outside its parent or faint; with TAVRIK_RENDER_DIR set the renderings are kept there.
TEST_F(BazisImportScreenTest, EveryStageFitsNarrowAndWideInBothThemes)
{
    harness.site.on("POST", inspectRoute, FakeReply::message(previewOf("Шкаф-купе в прихожую")));
    harness.site.on("POST", importRoute, FakeReply::message(imported));
    show(std::nullopt, "ru");
    // Renders the current stage in two themes at two widths, so four pictures a stage. It leaves
    // the stage as it is, and the steps between the calls move the screen on.
    const auto renderAll = [&](const QString &stage) {
        for (const bool dark : {false, true}) {
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            for (const int width : {700, 1200}) {
                screen->resize(width, 1100);
                test::drainEvents();
                // Entrance animations must have ended, or a half-faded widget would be judged
                // faint and kept so in the picture.
                test::waitUntil([&] {
                    for (Entrance *entrance : screen->findChildren<Entrance *>())
                        if (entrance->isPlaying())
                            return false;
                    return true;
                });
                for (QScrollArea *area : screen->findChildren<QScrollArea *>()) {
                    // Only visible scroll areas without an object name are checked for a
                    // horizontal bar; named ones are left out.
                    if (area->isVisibleTo(screen.get()) && area->objectName().isEmpty()) {
                        EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
                            << stage.toStdString();
                    }
                }
                EXPECT_TRUE(test::laidOutWell(*screen))
                    << stage.toStdString() << " " << width << (dark ? " dark" : " light");
                test::keepPicture(screen.get(), QStringLiteral("bazis-%1-%2-%3")
                                                    .arg(stage)
                                                    .arg(width)
                                                    .arg(dark ? "dark" : "light"));
            }
        }
        // The theme host is shared by the whole process, so the light theme is put back before the
        // next step.
        ThemeHost::instance().install(AppTheme::light());
    };
    renderAll("prompt");
    choose(file("kitchen.xml", "<xml/>"));
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisPreview") != nullptr; }));
    renderAll("preview");
    press("bazisCreate");
    ASSERT_TRUE(test::waitUntil([&] { return find("bazisResult") != nullptr; }));
    renderAll("result");
}

} // namespace tavrik::test::bazis_import_screen_test
