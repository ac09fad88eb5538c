/*
 * Runs the platform's picker and sorts its failures, so that a refusal of access reaches the
 * caller as a separate exception type. Both picks follow one path: await the picker, return its
 * result, or classify the failure and raise it once the handler is left. The provider puts the
 * desktop picker underneath, whose camera pick fails with "camera_unavailable"; that code is not a
 * refusal in itself.
 */
#include "features/enquiry_rodo/data/image_picker_service_impl.h"

#include "core/settings/app_localizations_provider.h"
#include "features/enquiry_rodo/data/desktop_image_picker.h"
#include "features/enquiry_rodo/data/picker_permission.h"
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"

namespace tavrik {

namespace {

// A refusal of access as its own kind; every other failure as it came.
std::exception_ptr pickerFailure(ImageSource source, const PlatformPickerException &error)
{
    // The source matters because each has its own refusal code.
    if (isPermissionRefusal(source, error))
        return std::make_exception_ptr(ImagePickerPermissionException(error.message()));
    // Must be called from inside a catch block: elsewhere current_exception() is null, and
    // rethrowing null is undefined.
    return std::current_exception();
}

} // namespace

ImagePickerServiceImpl::ImagePickerServiceImpl(std::shared_ptr<PlatformImagePicker> picker)
    : m_picker(std::move(picker))
{
}

QCoro::Task<QList<PickedPhoto>> ImagePickerServiceImpl::pickMultiImage()
{
    // A local owner keeps the picker alive while the dialog is open, even if this service is
    // destroyed meanwhile.
    const std::shared_ptr<PlatformImagePicker> picker = m_picker;
    std::exception_ptr failure;
    try {
        co_return co_await picker->pickMultiImage(imageQuality);
    } catch (const PlatformPickerException &error) {
        failure = pickerFailure(ImageSource::Gallery, error);
    }
    // Reached only through the handler, since success has already returned, so `failure` is set.
    std::rethrow_exception(failure);
}

QCoro::Task<std::optional<PickedPhoto>> ImagePickerServiceImpl::pickImageFromCamera()
{
    const std::shared_ptr<PlatformImagePicker> picker = m_picker;
    std::exception_ptr failure;
    try {
        co_return co_await picker->pickFromCamera(imageQuality);
    } catch (const PlatformPickerException &error) {
        failure = pickerFailure(ImageSource::Camera, error);
    }
    std::rethrow_exception(failure);
}

Provider<std::shared_ptr<ImagePickerService>>
    imagePickerServiceProvider("imagePickerService", [](Ref &ref) {
        return std::shared_ptr<ImagePickerService>(std::make_shared<ImagePickerServiceImpl>(
            std::make_shared<DesktopImagePicker>(ref.watch(appLocalizationsProvider))));
    });

} // namespace tavrik
