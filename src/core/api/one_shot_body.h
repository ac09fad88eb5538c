#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tavrik {

// The body of a request that changes data, readable once from start to end. The network layer
// sends a request a second time by itself when its connection ends before the answer, but only
// with a body it can rewind; this one cannot be rewound, so such a request fails instead (with
// ContentReSendError) and the caller decides what its ambiguous end means.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_read = 0;
};

} // namespace tavrik
