#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// One "Capture": a customer's request as it was spoken or typed, with the hints the recording
// picked up, and the enquiry made from it once it was converted.
struct CaptureSummary
{
    static inline const QString defaultStatus = QStringLiteral("Recorded");

    QString name;
    QString spokenText;
    std::optional<QString> customerHint;
    std::optional<QString> productHint;
    QString status = defaultStatus;
    std::optional<QString> enquiry;

    // Two readings of one capture are the same record.
    friend bool operator==(const CaptureSummary &a, const CaptureSummary &b)
    {
        return a.name == b.name;
    }
};

} // namespace tavrik
