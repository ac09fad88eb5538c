/*
 * The what() string is made from m_message, since the parameter has already been moved from.
 */
#include "features/enquiry_rodo/domain/unreadable_photo_exception.h"

namespace tavrik {

UnreadablePhotoException::UnreadablePhotoException(QString fileName, QString message)
    : m_fileName(std::move(fileName))
    , m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

} // namespace tavrik
