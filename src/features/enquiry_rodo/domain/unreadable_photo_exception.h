#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tavrik {

// A picked photo could not be read (moved, deleted or locked since it was picked). `message`
// is the text to show, in the user's language.
class UnreadablePhotoException : public std::exception
{
public:
    UnreadablePhotoException(QString fileName, QString message);

    const QString &fileName() const { return m_fileName; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_fileName;
    QString m_message;
    std::string m_what;
};

} // namespace tavrik
