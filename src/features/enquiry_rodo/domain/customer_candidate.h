#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// An existing customer that matches the name of a request being converted.
struct CustomerCandidate
{
    QString name; // the customer's document name, sent back when the user picks it
    QString customerName;
    std::optional<QString> mobileNo;

    friend bool operator==(const CustomerCandidate &, const CustomerCandidate &) = default;
};

} // namespace tavrik
