#pragma once

#include "core/api/http_response.h"
#include "core/api/method_params.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrik {

// One request for the HTTP client. `target` is a path under the client's base address, or an
// absolute address for the plain client.
struct HttpRequest
{
    QByteArray method = "GET";
    QString target;
    MethodParams query;
    HttpHeaders headers; // on top of the client's default headers
    QByteArray body;
    QByteArray contentType; // empty: no body at all
    // How long the answer may take, in place of the client's receive time-out (an upload the
    // server reads whole before it answers).
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // Given each piece of the answer's body as it arrives, so that a large answer can be read
    // while it comes instead of all at once at its end. The response still holds the whole body.
    std::function<void(QByteArrayView piece)> onBodyPiece;

    // Anything but a read: the network layer sends it once, and an answer that cannot be read
    // leaves open whether it was carried out.
    bool changesData() const { return method != "GET" && method != "HEAD"; }

    static HttpRequest get(QString target, MethodParams query = {}, HttpHeaders headers = {});
    // A POST whose body is the JSON object of `body`; without one, a POST without body.
    static HttpRequest postJson(QString target, std::optional<MethodParams> body,
                                HttpHeaders headers = {});
};

} // namespace tavrik
