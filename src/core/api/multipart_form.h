#pragma once

#include "core/api/method_params.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tavrik {

// A multipart/form-data body: text fields in order, then files, each typed by its extension.
class MultipartForm
{
public:
    MultipartForm();

    void addField(const QString &name, const QString &value);
    void addFields(const MethodParams &fields);
    void addFile(const QString &name, const QString &fileName, const QByteArray &bytes);
    // A file part given in slices: its head with room for `size` bytes, the bytes in order,
    // then its end.
    void beginFile(const QString &name, const QString &fileName, qsizetype size);
    void appendFileBytes(QByteArrayView bytes);
    void endFile();

    QByteArray contentType() const;
    // The finished body, handed over without a copy (a file part can be large); the form is
    // empty afterwards.
    QByteArray takeBody();

    // The media type of a file name's extension, "application/octet-stream" when unknown.
    static QByteArray mediaTypeOf(const QString &fileName);

private:
    void addPart(const QByteArray &disposition, const QByteArray &type, const QByteArray &bytes);
    void beginPart(const QByteArray &disposition, const QByteArray &type, qsizetype size);

    QByteArray m_boundary;
    QByteArray m_body;
};

} // namespace tavrik
