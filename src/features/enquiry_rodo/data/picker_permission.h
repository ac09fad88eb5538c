#pragma once

#include "features/enquiry_rodo/data/platform_image_picker.h"

namespace tavrik {

// Whether a picker failure means the user or the system refused access: the source's own
// refusal code ("photo_access_denied" for the gallery, "camera_access_denied" for the camera),
// "permission_denied" for either, or a message that mentions "permission" in any letter case.
bool isPermissionRefusal(ImageSource source, const PlatformPickerException &error);

} // namespace tavrik
