#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// A recorded measurement: its text, and the stored names of the photos sent with it (none for
// a measurement read back from the enquiry's comments).
struct MeasurementResult
{
    std::optional<QString> content;
    QStringList photoFileNames;

    friend bool operator==(const MeasurementResult &, const MeasurementResult &) = default;
};

} // namespace tavrik
