/*
 * Decides whether a picker failure is a refusal, by its code first and then by its message.
 */
#include "features/enquiry_rodo/data/picker_permission.h"

namespace tavrik {

bool isPermissionRefusal(ImageSource source, const PlatformPickerException &error)
{
    // The other source's code does not count: "camera_access_denied" from the gallery is a refusal
    // only if the message says so.
    const QString ownRefusal = source == ImageSource::Gallery
                                   ? QStringLiteral("photo_access_denied")
                                   : QStringLiteral("camera_access_denied");
    if (error.code() == ownRefusal || error.code() == QLatin1String("permission_denied"))
        return true;
    return error.message() &&
           error.message()->contains(QLatin1String("permission"), Qt::CaseInsensitive);
}

} // namespace tavrik
