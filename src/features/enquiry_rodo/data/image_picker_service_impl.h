#pragma once

#include "core/state/provider.h"
#include "features/enquiry_rodo/data/platform_image_picker.h"
#include "features/enquiry_rodo/domain/image_picker_service.h"

#include <memory>

namespace tavrik {

// Picks through the platform's picker at image quality 85 and turns its refusals of access
// into ImagePickerPermissionException.
class ImagePickerServiceImpl : public ImagePickerService
{
public:
    static constexpr int imageQuality = 85;

    explicit ImagePickerServiceImpl(std::shared_ptr<PlatformImagePicker> picker);

    QCoro::Task<QList<PickedPhoto>> pickMultiImage() override;
    QCoro::Task<std::optional<PickedPhoto>> pickImageFromCamera() override;

private:
    std::shared_ptr<PlatformImagePicker> m_picker;
};

// Over this computer's picker, with its texts in the interface language.
extern Provider<std::shared_ptr<ImagePickerService>> imagePickerServiceProvider;

} // namespace tavrik
