#pragma once

#include "support/fake_site.h"

#include <QNetworkProxyFactory>

namespace tavrik::test {

// Where the client's requests go while one of these lives, through Qt's own proxy selection:
// the client itself is left as the application makes it.
class ProxyChoice : public QNetworkProxyFactory
{
public:
    // Requests to `host` go through a fake site acting as an HTTP proxy, so that a server on
    // another computer can be stood in for: the proxy records each request with its full
    // address. Other hosts are reached directly.
    ProxyChoice(QString host, quint16 proxyPort)
        : m_host(std::move(host))
        , m_port(proxyPort)
    {
    }

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (query.peerHostName() == m_host)
            return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port)};
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }

private:
    QString m_host;
    quint16 m_port;
};

// Requests to that host go to the fake site, as to a proxy, while this lives.
struct ProxiedHost
{
    ProxiedHost(const QString &host, const FakeSite &proxy)
    {
        QNetworkProxyFactory::setApplicationProxyFactory(
            new ProxyChoice(host, proxy.hostAndPort().section(QLatin1Char(':'), -1).toUShort()));
    }
    ~ProxiedHost() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }
    ProxiedHost(const ProxiedHost &) = delete;
    ProxiedHost &operator=(const ProxiedHost &) = delete;
};

} // namespace tavrik::test
