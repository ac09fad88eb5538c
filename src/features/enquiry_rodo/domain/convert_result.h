#pragma once

namespace tavrik {

// A conversion that the server accepted. Its reply's values (the customer, the enquiry, the
// measurer's task) are read again with the pipeline, so none is kept here.
struct ConvertResult
{
    friend bool operator==(const ConvertResult &, const ConvertResult &) = default;
};

} // namespace tavrik
