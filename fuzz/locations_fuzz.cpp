// Addresses from outside: a server address as typed or stored, and a location as it arrives on
// the command line or from a second start, parsed, matched against the route table and passed
// through the session's redirect.
#include "core/auth/normalise_server_url.h"
#include "core/navigation/location.h"
#include "core/navigation/route_match.h"
#include "core/navigation/routes.h"
#include "core/navigation/session_redirect.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readServerAddress(const QString &text)
{
    const QString address = normaliseServerUrl(text);
    require(normaliseServerUrl(address) == address, "a normalised address stays as it is");
    require(address.isEmpty() || address.startsWith(QLatin1String("http"), Qt::CaseInsensitive),
            "a normalised address names its scheme");
}

void readLocation(const QString &text)
{
    const Location location = Location::parse(text);
    // The text form reads back as the same location.
    require(Location::parse(location.toString()) == location, "a location reads back the same");

    const std::optional<RouteMatch> match = RouteMatch::find(RouteTable::application(), location);
    if (match) {
        require(!match->pages.empty() && match->leaf().location == location,
                "a match ends in the page of the whole location");
        for (const MatchedPage &page : match->pages) {
            for (const QString &value : page.params)
                require(Routes::decodeSegment(Routes::segment(value)) == value,
                        "a path parameter goes into a path and back unchanged");
        }
    }
    for (const SessionStatus status :
         {SessionStatus::Loading, SessionStatus::SignedIn, SessionStatus::SignedOut}) {
        // Following a redirect never leads on to another one.
        if (const auto target = sessionRedirect(status, location.path))
            require(!sessionRedirect(status, *target), "a redirect leads where it may stay");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = textOf(data, size);
    readServerAddress(text);
    readLocation(text);
    return 0;
}
