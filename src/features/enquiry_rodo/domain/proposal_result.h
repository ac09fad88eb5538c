#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// A proposal: the quotation's name and the date it is valid until, as the server writes it.
struct ProposalResult
{
    QString quotation;
    std::optional<QString> validTill;

    friend bool operator==(const ProposalResult &, const ProposalResult &) = default;
};

} // namespace tavrik
