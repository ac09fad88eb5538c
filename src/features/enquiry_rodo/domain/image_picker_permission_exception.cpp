/*
 * The message is stored first because text(), which fills the what() string, reads it.
 */
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"

namespace tavrik {

ImagePickerPermissionException::ImagePickerPermissionException(std::optional<QString> message)
    : m_message(std::move(message))
    , m_what(text().toStdString())
{
}

} // namespace tavrik
