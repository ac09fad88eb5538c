#include "core/api/one_shot_body.h"

#include <algorithm>
#include <cstring>

namespace tavrik {

OneShotBody::OneShotBody(QByteArray bytes, QObject *parent)
    : QIODevice(parent)
    , m_bytes(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::bytesAvailable() const
{
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

qint64 OneShotBody::readData(char *data, qint64 maxSize)
{
    const qint64 left = m_bytes.size() - m_read;
    if (left == 0)
        return -1; // the end of the body
    const qint64 count = std::min(left, maxSize);
    std::memcpy(data, m_bytes.constData() + m_read, static_cast<size_t>(count));
    m_read += count;
    if (m_read == m_bytes.size()) {
        // Sent whole: an upload's bytes need not live as long as its reply.
        m_bytes = QByteArray();
        m_read = 0;
    }
    return count;
}

} // namespace tavrik
