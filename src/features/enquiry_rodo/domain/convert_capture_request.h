#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// What converting a capture into an enquiry sends.
struct ConvertCaptureRequest
{
    std::optional<QString> assignMeasurer{}; // the measurer's e-mail
    QString captureName{};
    std::optional<QString> customer{}; // an existing customer's document name
    QString customerName{};

    friend bool operator==(const ConvertCaptureRequest &, const ConvertCaptureRequest &) = default;
};

} // namespace tavrik
