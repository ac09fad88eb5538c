#include "features/enquiry_rodo/data/desktop_image_picker.h"
#include "features/enquiry_rodo/data/image_picker_service_impl.h"
#include "features/enquiry_rodo/data/picker_permission.h"
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"
#include "l10n/lookup_app_localizations.h"

#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrik::test::image_picker_test {

struct PermissionCase
{
    ImageSource source;
    const char *code;
    std::optional<QString> message;
    bool refusal;
};

// A refusal is known by its code or by its message. photo_access_denied counts only for the
// gallery and camera_access_denied only for the camera, while permission_denied counts for both.
// With any other pairing the message decides: "Camera PERMISSION refused" is a refusal whatever
// the case of its letters, "The user refused" is not.
TEST(PickerPermission, TellsRefusalsOfAccessFromOtherFailures)
{
    const PermissionCase cases[] = {
        {ImageSource::Gallery, "photo_access_denied", std::nullopt, true},
        {ImageSource::Camera, "camera_access_denied", std::nullopt, true},
        {ImageSource::Gallery, "permission_denied", std::nullopt, true},
        {ImageSource::Camera, "permission_denied", "", true},
        {ImageSource::Camera, "photo_access_denied", std::nullopt, false},
        {ImageSource::Gallery, "camera_access_denied", "The user refused", false},
        {ImageSource::Gallery, "camera_access_denied", "Camera PERMISSION refused", true},
        {ImageSource::Camera, "io_error", "No Permission to read the file", true},
        {ImageSource::Gallery, "io_error", "The disk is full", false},
        {ImageSource::Camera, "camera_unavailable",
         "No camera is available on this computer. Choose photos from the gallery.", false},
        {ImageSource::Gallery, "", std::nullopt, false},
    };
    for (const PermissionCase &c : cases)
        EXPECT_EQ(isPermissionRefusal(c.source, PlatformPickerException(c.code, c.message)),
                  c.refusal)
            << c.code << " " << c.message.value_or("(none)").toStdString();
}

// A platform picker that fails the way it is told to, and remembers the quality asked for.
class ScriptedPicker : public PlatformImagePicker
{
public:
    std::exception_ptr failure;
    QList<PickedPhoto> gallery;
    std::optional<PickedPhoto> camera;
    // Stays at -1 until a pick is asked for, so an untouched picker cannot pass for one that was
    // given a real quality.
    int quality = -1;

    QCoro::Task<QList<PickedPhoto>> pickMultiImage(int imageQuality) override
    {
        quality = imageQuality;
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // comes out where the task is awaited, as a real picker's failure would. The failure stays
        // set for later calls until a test replaces it.
        if (failure)
            std::rethrow_exception(failure);
        co_return QList<PickedPhoto>(gallery); // a copy: QCoro moves from what it is given
    }
    QCoro::Task<std::optional<PickedPhoto>> pickFromCamera(int imageQuality) override
    {
        quality = imageQuality;
        if (failure)
            std::rethrow_exception(failure);
        co_return std::optional<PickedPhoto>(camera);
    }
};

class ImagePickerServiceTest : public ::testing::Test
{
protected:
    // Declared before the service, which is built from it: members are initialised in the order
    // they are declared. The test and the service share the picker, so a test can change its
    // script between calls.
    std::shared_ptr<ScriptedPicker> platform = std::make_shared<ScriptedPicker>();
    ImagePickerServiceImpl service{platform};
};

TEST_F(ImagePickerServiceTest, PassesPicksOnAtQuality85)
{
    platform->gallery = {{"/p/a.jpg"}, {"/p/b.jpg"}};
    EXPECT_EQ(awaitTask(service.pickMultiImage()), platform->gallery);
    EXPECT_EQ(platform->quality, 85);
    EXPECT_EQ(awaitTask(service.pickImageFromCamera()), std::nullopt) << "cancelled";
    platform->camera = PickedPhoto{"/p/c.jpg"};
    EXPECT_EQ(awaitTask(service.pickImageFromCamera()), platform->camera);
}

TEST_F(ImagePickerServiceTest, RefusalsBecomeThePermissionExceptionWithThePlatformsMessage)
{
    platform->failure = std::make_exception_ptr(
        PlatformPickerException("camera_access_denied", "User denied camera access"));
    try {
        awaitTask(service.pickImageFromCamera());
        FAIL();
    } catch (const ImagePickerPermissionException &error) {
        EXPECT_EQ(error.message(), "User denied camera access");
        EXPECT_EQ(error.text(), "User denied camera access");
    }
    // With no message from the platform, text() falls back to the exception's own general
    // sentence.
    platform->failure =
        std::make_exception_ptr(PlatformPickerException("photo_access_denied", std::nullopt));
    try {
        awaitTask(service.pickMultiImage());
        FAIL();
    } catch (const ImagePickerPermissionException &error) {
        EXPECT_EQ(error.text(), "Permission denied to access camera or gallery.");
    }
}

TEST_F(ImagePickerServiceTest, OtherFailuresPassUnchanged)
{
    // The same code was a refusal for the camera in the test above. Here the gallery is asked, and
    // "refused" lacks the word permission, so neither the code nor the message makes it one.
    platform->failure =
        std::make_exception_ptr(PlatformPickerException("camera_access_denied", "refused"));
    try {
        awaitTask(service.pickMultiImage());
        FAIL();
    } catch (const PlatformPickerException &error) {
        EXPECT_EQ(error.code(), "camera_access_denied") << "not the gallery's refusal";
    }
    // An exception of a type unrelated to pickers has to keep its type on the way through as well.
    platform->failure = std::make_exception_ptr(std::runtime_error("out of memory"));
    EXPECT_THROW(awaitTask(service.pickImageFromCamera()), std::runtime_error);
}

TEST(DesktopImagePicker, TheGalleryIsAFileDialogOverImages)
{
    QString caption;
    QString filter;
    QStringList chosen{"C:/Users/Aigerim/Pictures/kitchen.jpg", "C:/Users/Aigerim/Pictures/b.png"};
    DesktopImagePicker picker(lookupAppLocalizations("ru"),
                              [&](const QString &c, const QString &f) -> QCoro::Task<QStringList> {
                                  caption = c;
                                  filter = f;
                                  // Copied: a named capture would be moved out.
                                  co_return QStringList(chosen);
                              });
    // The picker lives on the stack, so the shared pointer gets a deleter that does nothing. It is
    // declared before the service and therefore outlives it.
    ImagePickerServiceImpl service(std::shared_ptr<PlatformImagePicker>(&picker, [](auto *) {}));

    EXPECT_EQ(awaitTask(service.pickMultiImage()), (QList<PickedPhoto>{{chosen[0]}, {chosen[1]}}));
    EXPECT_EQ(caption, "Выберите фото замера");
    EXPECT_TRUE(filter.startsWith("Изображения (*.jpg *.jpeg *.png")) << filter.toStdString();

    // The lambda holds chosen by reference, so the next pick sees the emptied list.
    chosen.clear(); // cancelled
    EXPECT_TRUE(awaitTask(service.pickMultiImage()).isEmpty());
}

TEST(DesktopImagePicker, HasNoCameraAndSaysSoInTheUsersLanguage)
{
    const std::pair<const char *, const char *> texts[] = {
        {"en", "No camera is available on this computer. Choose photos from the gallery."},
        {"ru", "На этом компьютере нет камеры. Выберите фото из галереи."},
        {"kk", "Бұл компьютерде камера жоқ. Фотоны галереядан таңдаңыз."},
    };
    // camera_unavailable is no refusal and none of these texts holds the word permission, so the
    // platform's exception arrives as it was thrown, with the translated sentence in what().
    for (const auto &[language, text] : texts) {
        ImagePickerServiceImpl service(
            std::make_shared<DesktopImagePicker>(lookupAppLocalizations(language)));
        try {
            awaitTask(service.pickImageFromCamera());
            FAIL() << language;
        } catch (const PlatformPickerException &error) {
            EXPECT_EQ(error.code(), "camera_unavailable");
            EXPECT_STREQ(error.what(), text) << "the text a screen shows for it";
        }
    }
}

TEST(DesktopImagePicker, TheFileDialogGivesTheChosenFilesOrNoneWhenCancelled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("kitchen.jpg");
    // The file has to exist on disk: a dialog in ExistingFiles mode does not accept a name it
    // cannot find.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The dialog opens without a loop of its own: the call has come back while it is up, and
    // the window's events go on meanwhile.
    const auto openDialog = [] {
        // Only a visible dialog counts, so one that is already answered but not yet deleted is not
        // found again.
        for (QWidget *shown : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(shown); dialog && dialog->isVisible())
                return dialog;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<QFileDialog *>(nullptr);
    };
    for (const bool choose : {true, false}) {
        auto outcome = std::make_shared<std::optional<QStringList>>();
        // The outcome comes in as a parameter because parameters are copied into the coroutine's
        // frame. A capture would die with this temporary lambda at the end of the statement, while
        // the coroutine is still waiting for the dialog.
        auto waiting = [](std::shared_ptr<std::optional<QStringList>> into) -> QCoro::Task<> {
            auto opening = DesktopImagePicker::openWithFileDialog("Choose", "Images (*.jpg)");
            *into = co_await std::move(opening);
        }(outcome);
        // A QCoro task runs at once up to its first real wait, so the dialog is already up here
        // without a turn of the event loop.
        QFileDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << choose;
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_FALSE(outcome->has_value());
        if (choose) {
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own handling still runs.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
        } else {
            dialog->reject();
        }
        ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); })) << choose;
        EXPECT_EQ(**outcome, choose ? QStringList{path} : QStringList{});
        EXPECT_EQ(openDialog(), nullptr);
        // QPointer turns null when the dialog is destroyed. Being hidden, as checked above, is not
        // enough: the wait lets events run until the object itself is gone, for the chosen and the
        // cancelled round alike.
        const QPointer<QFileDialog> answered(dialog);
        ASSERT_TRUE(waitUntil([&] { return answered.isNull(); })) << "not left behind";
    }
}

} // namespace tavrik::test::image_picker_test
