#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// What recording a measurement sends, and the stored names of the photos that went with it
// (those travel with the uploads, not with the record).
struct MeasurementRecordRequest
{
    QString addressLine{};
    QString city{};
    std::optional<QString> dimensions{};
    QString enquiry{};
    std::optional<QString> notes{};
    QStringList photoFileNames{};

    friend bool operator==(const MeasurementRecordRequest &,
                           const MeasurementRecordRequest &) = default;
};

} // namespace tavrik
