#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/bazis/domain/bazis_import_result.h"
#include "features/bazis/domain/bazis_inspect_result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace tavrik {

// Sends a Bazis export to the server, which reads it: once for a preview (inspection) and once
// to make product specifications of it (import). The file travels whole each time.
class BazisRepository
{
public:
    static inline const QString inspectPath =
        QStringLiteral("tavrik_manufacturing.api.bazis.inspect");
    static inline const QString importPath =
        QStringLiteral("tavrik_manufacturing.api.bazis.import_specification");
    // The server reads the whole export before it answers: far longer than a plain request.
    static constexpr std::chrono::milliseconds uploadReceiveTimeout{120000};

    explicit BazisRepository(FrappeClient client,
                             std::chrono::milliseconds receiveTimeout = uploadReceiveTimeout);

    // An empty file is refused with ValidationFailure "Пустой файл." and nothing is sent.
    QCoro::Task<BazisInspectResult> inspectSpecification(QByteArray bytes, QString fileName) const;
    // `salesOrder`, trimmed, goes along unless it is blank.
    QCoro::Task<BazisImportResult> importSpecification(QByteArray bytes, QString fileName,
                                                       std::optional<QString> salesOrder) const;

    // The reply's values: its `message`, else its `data` when `message` is absent or null; a
    // non-empty object, else ServerFailure with `failure`.
    static QJsonObject payloadOf(const QJsonObject &reply, const QString &failure);

    static inline const QString emptyFile = QStringLiteral("Пустой файл.");
    static inline const QString inspectFailure =
        QStringLiteral("Failed to inspect Bazis specification: unexpected response from server.");
    static inline const QString importFailure =
        QStringLiteral("Failed to import Bazis specification: unexpected response from server.");

private:
    QCoro::Task<QJsonObject> upload(QString path, QByteArray bytes, QString fileName,
                                    MethodParams fields, QString failure) const;

    FrappeClient m_client;
    std::chrono::milliseconds m_receiveTimeout;
};

// Follows the session: a new repository around each new server client.
extern Provider<std::shared_ptr<const BazisRepository>> bazisRepositoryProvider;

} // namespace tavrik
