#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// A photo picked on this computer for a measurement: a file whose bytes are read only when it
// is uploaded.
struct PickedPhoto
{
    QString path;

    friend bool operator==(const PickedPhoto &, const PickedPhoto &) = default;
};

// A picked photo that the server accepted, with the name it stored it under (none when its
// reply named none).
struct AcceptedPhoto
{
    PickedPhoto photo;
    std::optional<QString> storedName;

    friend bool operator==(const AcceptedPhoto &, const AcceptedPhoto &) = default;
};

} // namespace tavrik
