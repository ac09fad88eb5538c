// The update check's two sources: the company server's answer (the `message` of its update
// method) and the release manifest of the download host, and the package file name made from
// what they offer.
//
// Input: one reply body, read both ways (as the server's reply and as the manifest).
#include "core/api/http_response.h"
#include "core/updates/update_package.h"
#include "core/updates/update_repository.h"

#include "fuzz_input.h"

#include <stdexcept>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

constexpr int runningBuild = 5;

const UpdateRepository repository(nullptr, AppConfig{
                                               .baseUrl = QStringLiteral("https://erp.example.com"),
                                               .environment = QStringLiteral("prod"),
                                               .downloadHost = QStringLiteral("dl.example.com"),
                                               .downloadIp = QStringLiteral("203.0.113.7"),
                                           });

void checkOffer(const std::optional<AppUpdate> &update)
{
    if (!update)
        return;
    require(update->url.startsWith(QLatin1String("https://")),
            "packages are only ever offered over HTTPS");
    // The package is saved in the user's Downloads folder under this name.
    const QString fileName = packageFileName(update->build, update->url);
    require(!fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\')),
            "a package's file name stays inside its folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonValue body = HttpResponse{200, {}, bytesOf(data, size)}.json();

    const QJsonValue message = body.toObject().value(QLatin1String("message"));
    if (message.isObject()) {
        AppUpdate::fromJson(message.toObject());
        checkOffer(repository.fromServerAnswer(message.toObject()));
    }

    if (body.isObject()) {
        try {
            const std::optional<AppUpdate> update =
                repository.fromManifest(body.toObject(), runningBuild);
            require(!update || update->build > runningBuild, "a manifest offers only newer builds");
            checkOffer(update);
        } catch (const std::runtime_error &) {
        }
    }
    return 0;
}
