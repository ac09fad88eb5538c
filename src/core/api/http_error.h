#pragma once

#include "core/api/http_response.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavrik {

enum class HttpErrorKind {
    ConnectTimeout,
    SendTimeout,
    ReceiveTimeout,
    ConnectionError,
    // A request that changes data ended after the server may have read it, before an answer
    // came: it may have been carried out. It is never sent again by itself.
    UnconfirmedWrite,
    BadResponse, // the server answered with a status outside 200..299
    Cancelled,
    BadCertificate, // the server's certificate was refused
    // The port did not answer the TLS handshake in TLS, so presented no certificate at all: a
    // plain http server there, asked over https.
    HttpsNotAnswered,
    Unknown,
};

// A failure of the HTTP client: a transport failure, or an answer with an error status.
// Its text names the kind and the status only, never a header or a body.
class HttpError : public std::exception
{
public:
    HttpError(HttpErrorKind kind, QString detail, std::optional<HttpResponse> response = {});

    HttpErrorKind kind() const { return m_kind; }
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> status() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    HttpErrorKind m_kind;
    std::optional<HttpResponse> m_response;
    std::string m_what;
};

} // namespace tavrik
