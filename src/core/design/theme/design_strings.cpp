#include "core/design/theme/design_strings.h"

namespace tavrik {

namespace {

DesignStrings &installed()
{
    static DesignStrings strings;
    return strings;
}

} // namespace

const DesignStrings &DesignStrings::current()
{
    return installed();
}

void DesignStrings::install(DesignStrings strings)
{
    installed() = std::move(strings);
}

} // namespace tavrik
