#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace tavrik {

// A jar that keeps nothing: only the credential header we set ourselves may authenticate a
// request, so a cookie picked up from an earlier answer never travels with a later one.
class NoCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace tavrik
