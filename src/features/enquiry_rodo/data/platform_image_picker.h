#pragma once

#include "features/enquiry_rodo/domain/picked_photo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavrik {

enum class ImageSource { Gallery, Camera };

// A failure the platform's picker reports with a code of its own ("photo_access_denied",
// "camera_access_denied", "permission_denied", "camera_unavailable", …). Its text is the
// message, which the screen may show.
class PlatformPickerException : public std::exception
{
public:
    PlatformPickerException(QString code, std::optional<QString> message);

    const QString &code() const { return m_code; }
    const std::optional<QString> &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    std::optional<QString> m_message;
    std::string m_what;
};

// The platform's image picker. `imageQuality` (0 to 100) is applied where the platform can.
class PlatformImagePicker
{
public:
    virtual ~PlatformImagePicker() = default;

    virtual QCoro::Task<QList<PickedPhoto>> pickMultiImage(int imageQuality) = 0;
    // From the rear camera where there is a choice.
    virtual QCoro::Task<std::optional<PickedPhoto>> pickFromCamera(int imageQuality) = 0;
};

} // namespace tavrik
