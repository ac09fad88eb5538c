#pragma once

#include <QString>

#include <stdexcept>

namespace tavrik {

// What the assistant's socket reported as an error, as its subscribers receive it.
class ChannelError : public std::runtime_error
{
public:
    explicit ChannelError(const QString &text)
        : std::runtime_error(("Assistant channel error: " + text).toStdString())
        , m_text(text)
    {
    }

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace tavrik
