/*
 * Builds the picker's failure, whose what() text is the message or, without one, the code.
 */
#include "features/enquiry_rodo/data/platform_image_picker.h"

namespace tavrik {

PlatformPickerException::PlatformPickerException(QString code, std::optional<QString> message)
    : m_code(std::move(code))
    , m_message(std::move(message))
    , m_what(m_message.value_or(m_code).toStdString())
{
}

} // namespace tavrik
