#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavrik {

// The user or the system refused access to the camera or the gallery. The screen shows its
// own text for it; `message` is the platform's.
class ImagePickerPermissionException : public std::exception
{
public:
    static inline const QString defaultText =
        QStringLiteral("Permission denied to access camera or gallery.");

    explicit ImagePickerPermissionException(std::optional<QString> message = std::nullopt);

    const std::optional<QString> &message() const { return m_message; }
    // The platform's message, else the default text.
    QString text() const { return m_message.value_or(defaultText); }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    std::optional<QString> m_message;
    std::string m_what;
};

} // namespace tavrik
