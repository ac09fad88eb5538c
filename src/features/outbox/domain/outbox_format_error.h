#pragma once

#include <stdexcept>

namespace tavrik {

// A stored command queue that can never be read: a part of it is missing, its parts do not make
// up the document they were cut from, or its text is no queue document. Unlike a failure of the
// storage itself (locked, not answering), reading it again cannot help; the whole document is
// ignored.
class OutboxFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavrik
