#include "core/navigation/router_provider.h"
#include "features/bazis/presentation/bazis_import_screen.h"

#include "whole_application_test.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// What the export's file chooser says in an interface language: its title (ours), a label of
// Qt's own, and the kind and date of a folder and of an export in its list.
struct ChooserCase
{
    const char *language;
    const char *title;
    const char *lookIn;
    const char *folderKind;
    const char *exportKind;
    const char *date;
};

class FileChooserLanguageTest : public WholeApplicationTest,
                                public ::testing::WithParamInterface<ChooserCase>
{
protected:
    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        launch(GetParam().language);
    }

    QFileDialog *openChooser()
    {
        Router &router = *running.container->read(routerProvider);
        EXPECT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/chat"; }));
        router.push(QStringLiteral("/bazis-import"));
        QPushButton *select = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            select = running.window->findChild<QPushButton *>(QStringLiteral("bazisSelectFile"));
            // Pressed where the user sees it: once the page is laid out, not at its first show.
            return select && select->isVisible() && select->size() == select->sizeHint();
        }));
        if (!select)
            return nullptr;
        QTest::mouseClick(select, Qt::LeftButton);
        QFileDialog *chooser = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QFileDialog *shown : running.window->findChildren<QFileDialog *>())
                if (shown->isVisible())
                    chooser = shown;
            return chooser != nullptr;
        }));
        return chooser;
    }
};

// The row of `name` in the list the chooser shows, each column's text; empty until it is listed.
QStringList listedRow(const QFileDialog &chooser, const QString &name)
{
    const auto *list = chooser.findChild<QTreeView *>();
    if (!list)
        return {};
    const QAbstractItemModel *model = list->model();
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < model->rowCount(folder); ++row) {
        if (model->index(row, 0, folder).data().toString() != name)
            continue;
        QStringList columns;
        for (int column = 0; column < model->columnCount(folder); ++column)
            columns << model->index(row, column, folder).data().toString();
        return columns;
    }
    return {};
}

} // namespace

TEST_P(FileChooserLanguageTest, SpeaksTheInterfaceLanguage)
{
    const ChooserCase &expected = GetParam();
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const QDateTime changed(QDate(2026, 12, 17), QTime(10, 0));
    QDir(exports.path()).mkdir(QStringLiteral("Кухни"));
    QFile file(QDir(exports.path()).filePath(QStringLiteral("kitchen.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<xml/>");
    // Written out first: a write left in the buffer would date the file again as it closes.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    file.close();
    // A folder cannot be opened as a file, so QFile cannot date it: the standard library can.
    std::error_code dated;
    std::filesystem::last_write_time(
        QDir(exports.path()).filePath(QStringLiteral("Кухни")).toStdU16String(),
        std::chrono::file_clock::from_sys(
            std::chrono::system_clock::from_time_t(changed.toSecsSinceEpoch())),
        dated);
    ASSERT_FALSE(dated) << dated.message();

    QFileDialog *chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QString::fromUtf8(expected.title));
    const auto *lookIn = chooser->findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QString::fromUtf8(expected.lookIn));

    chooser->setDirectory(exports.path());
    QStringList folder;
    QStringList exported;
    ASSERT_TRUE(waitUntil([&] {
        folder = listedRow(*chooser, QStringLiteral("Кухни"));
        exported = listedRow(*chooser, QStringLiteral("kitchen.xml"));
        return folder.size() == 4 && exported.size() == 4;
    }));
    EXPECT_EQ(folder[2], QString::fromUtf8(expected.folderKind));
    EXPECT_EQ(folder[3], QString::fromUtf8(expected.date));
    EXPECT_EQ(exported[2], QString::fromUtf8(expected.exportKind));
    EXPECT_EQ(exported[3], QString::fromUtf8(expected.date));
    chooser->reject();
}

// Qt has no Kazakh texts of its own: a Kazakh interface gets its Russian ones, never English.
INSTANTIATE_TEST_SUITE_P(Languages, FileChooserLanguageTest,
                         ::testing::Values(ChooserCase{"ru", "Выбор файла", "Перейти к:", "Папка",
                                                       "Файл xml", "17.12.2026 10:00"},
                                           ChooserCase{"kk", "Файлды таңдау", "Перейти к:", "Папка",
                                                       "Файл xml", "17.12.26 10:00"}),
                         [](const auto &info) { return std::string(info.param.language); });
