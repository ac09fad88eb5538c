#pragma once

#include "features/enquiry_rodo/domain/picked_photo.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// Picks measurement photos on this computer. A refused access raises
// ImagePickerPermissionException; every other failure reaches the caller unchanged.
class ImagePickerService
{
public:
    virtual ~ImagePickerService() = default;

    // Several images from the gallery, in the order chosen; empty when the user picks none.
    virtual QCoro::Task<QList<PickedPhoto>> pickMultiImage() = 0;
    // One photo from the camera; none when the user cancels.
    virtual QCoro::Task<std::optional<PickedPhoto>> pickImageFromCamera() = 0;
};

} // namespace tavrik
