/*
 * Opens a file dialog on a temporary folder once for each ending (a file chosen, cancelled, or
 * destroyed with its window) and checks the list filesChosenIn yields. Each round captures the
 * awaited list into a shared outcome, waits for the dialog to show, ends it, then waits for the
 * outcome. Only the first ending gives the path; the others give an empty list.
 */
#include "core/design/overlays/file_dialog_choice.h"

#include "support/wait_for.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tavrik {
namespace {

QFileDialog *dialogIn(QWidget *window, const QString &folder)
{
    auto *dialog = new QFileDialog(window, QStringLiteral("Choose"), folder);
    // Qt's own dialog is made of widgets, so the test can find its line edit; a native one has
    // none to find.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

TEST(FileDialogChoice, GivesTheFileChosenAndNoneWhenCancelledOrGone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("спецификация.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    enum class End { chosen, cancelled, windowClosed };
    for (const End end : {End::chosen, End::cancelled, End::windowClosed}) {
        SCOPED_TRACE(int(end));
        auto window = std::make_unique<QWidget>();
        window->show();
        QFileDialog *dialog = dialogIn(window.get(), folder.path());
        auto outcome = std::make_shared<test::detail::Outcome<QStringList>>();
        test::detail::capture(filesChosenIn(dialog), outcome);
        ASSERT_TRUE(test::waitUntil([&] { return dialog->isVisible(); }));
        switch (end) {
        case End::chosen:
            dialog->findChild<QLineEdit *>()->setText(path);
            // QFileDialog keeps accept() protected, so the call goes through QDialog's public one
            // and still dispatches to the file dialog's override.
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's Open button does
            break;
        case End::cancelled:
            dialog->reject();
            break;
        case End::windowClosed:
            window.reset(); // the dialog goes with it, never finished
            break;
        }
        ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
        ASSERT_TRUE(outcome->value.has_value());
        EXPECT_EQ(*outcome->value, end == End::chosen ? QStringList{path} : QStringList{});
    }
}

} // namespace
} // namespace tavrik
