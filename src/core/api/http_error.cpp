/*
 * Composes an error's text once, at construction, from the detail and the status, if there is one.
 */
#include "core/api/http_error.h"

namespace tavrik {

HttpError::HttpError(HttpErrorKind kind, QString detail, std::optional<HttpResponse> response)
    : m_kind(kind)
    , m_response(std::move(response))
{
    // Reads the member because the parameter is already moved from; status 404 with an empty
    // detail gives "HTTP 404".
    if (m_response)
        detail = QStringLiteral("HTTP %1 %2").arg(m_response->status).arg(detail).trimmed();
    m_what = detail.toStdString();
}

std::optional<int> HttpError::status() const
{
    if (!m_response)
        return std::nullopt;
    return m_response->status;
}

} // namespace tavrik
