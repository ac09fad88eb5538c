#include "core/api/multipart_form.h"

#include "core/api/url_encoding.h"

#include <QMimeDatabase>
#include <QRandomGenerator>

#include <utility>

namespace tavrik {

namespace {

// A quoted name in a Content-Disposition header: quotes and line breaks would end the
// header early, so they are percent-encoded the way browsers do it.
QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

} // namespace

MultipartForm::MultipartForm()
{
    const quint64 random = QRandomGenerator::global()->generate64();
    m_boundary = "----TavrikFormBoundary" + QByteArray::number(random, 36);
}

void MultipartForm::addField(const QString &name, const QString &value)
{
    addPart("form-data; name=" + quoted(name), {}, value.toUtf8());
}

void MultipartForm::addFields(const MethodParams &fields)
{
    for (const auto &[name, value] : fields.entries())
        addField(name, queryValueText(value));
}

void MultipartForm::addFile(const QString &name, const QString &fileName, const QByteArray &bytes)
{
    beginFile(name, fileName, bytes.size());
    appendFileBytes(bytes);
    endFile();
}

void MultipartForm::beginFile(const QString &name, const QString &fileName, qsizetype size)
{
    beginPart("form-data; name=" + quoted(name) + "; filename=" + quoted(fileName),
              mediaTypeOf(fileName), size);
}

void MultipartForm::appendFileBytes(QByteArrayView bytes)
{
    m_body.append(bytes);
}

void MultipartForm::endFile()
{
    m_body += "\r\n";
}

void MultipartForm::addPart(const QByteArray &disposition, const QByteArray &type,
                            const QByteArray &bytes)
{
    beginPart(disposition, type, bytes.size());
    m_body += bytes;
    m_body += "\r\n";
}

void MultipartForm::beginPart(const QByteArray &disposition, const QByteArray &type, qsizetype size)
{
    // Room for this part and the closing line at once, and the bytes appended on their own:
    // a large file is then copied into the body exactly once.
    m_body.reserve(m_body.size() + disposition.size() + type.size() + size + 2 * m_boundary.size() +
                   64);
    m_body += "--" + m_boundary + "\r\nContent-Disposition: " + disposition + "\r\n";
    if (!type.isEmpty())
        m_body += "Content-Type: " + type + "\r\n";
    m_body += "\r\n";
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::takeBody()
{
    m_body += "--" + m_boundary + "--\r\n";
    return std::exchange(m_body, QByteArray());
}

QByteArray MultipartForm::mediaTypeOf(const QString &fileName)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return "application/octet-stream";
    return type.name().toUtf8();
}

} // namespace tavrik
