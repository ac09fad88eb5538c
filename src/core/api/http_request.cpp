/*
 * Fills in requests of two shapes: a GET with a query, and a POST with an optional JSON body.
 */
#include "core/api/http_request.h"

namespace tavrik {

HttpRequest HttpRequest::get(QString target, MethodParams query, HttpHeaders headers)
{
    HttpRequest request;
    request.target = std::move(target);
    request.query = std::move(query);
    request.headers = std::move(headers);
    return request;
}

HttpRequest HttpRequest::postJson(QString target, std::optional<MethodParams> body,
                                  HttpHeaders headers)
{
    HttpRequest request;
    request.method = "POST";
    request.target = std::move(target);
    request.headers = std::move(headers);
    // Present but empty parameters still set the content type; only nullopt leaves it empty, which
    // means no body.
    if (body) {
        request.body = body->toJsonText();
        request.contentType = "application/json";
    }
    return request;
}

} // namespace tavrik
