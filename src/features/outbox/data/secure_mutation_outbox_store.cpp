#include "features/outbox/data/secure_mutation_outbox_store.h"

#include "core/json/json_numbers.h"
#include "features/outbox/domain/outbox_format_error.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavrik {

namespace {

// What the storage key holds when the document was split.
struct PartsManifest
{
    qint64 generation = 0;
    int parts = 0;
    QByteArray sha256; // hex, of the whole document's UTF-8

    QString encode() const
    {
        QJsonObject json{{QStringLiteral("parts"), parts},
                         {QStringLiteral("generation"), generation},
                         {QStringLiteral("sha256"), QString::fromLatin1(sha256)}};
        return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    }

    // None for a text that is the document itself (or anything else that is no manifest).
    static std::optional<PartsManifest> from(const QString &text)
    {
        const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonValue parts = json.value(QLatin1String("parts"));
        const QJsonValue generation = json.value(QLatin1String("generation"));
        const QJsonValue sha256 = json.value(QLatin1String("sha256"));
        // A generation beyond 64 bits reads as absent, as any number out of range does.
        const std::optional<qint64> generationNumber = jsonInteger(generation);
        if (json.contains(QLatin1String("version")) || !parts.isDouble() || !generationNumber ||
            !sha256.isString() || parts.toInt() <= 0)
            return std::nullopt;
        return PartsManifest{*generationNumber, parts.toInt(), sha256.toString().toLatin1()};
    }
};

QByteArray sha256Of(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

int utf8Length(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

// Pieces of at most `maxBytes` of UTF-8 each, never cutting a character (or a surrogate pair)
// in two.
QStringList splitByUtf8Length(const QString &text, int maxBytes)
{
    QStringList parts;
    qsizetype start = 0;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t codePoint = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const int length = utf8Length(codePoint);
        if (bytes + length > maxBytes) {
            parts.append(text.mid(start, i - start));
            start = i;
            bytes = 0;
        }
        bytes += length;
        i += units;
    }
    parts.append(text.mid(start));
    return parts;
}

// The generation after the live one. Generations count up from 1, and JSON keeps whole numbers
// exact up to 2^53; the store is outside input, so any other stored generation (the largest
// 64-bit one would overflow) starts again at 1, which cannot be the live one's.
qint64 nextGeneration(const std::optional<PartsManifest> &previous)
{
    constexpr qint64 exactLimit = qint64(1) << 53;
    if (!previous || previous->generation < 1 || previous->generation >= exactLimit)
        return 1;
    return previous->generation + 1;
}

} // namespace

SecureMutationOutboxStore::SecureMutationOutboxStore(std::shared_ptr<SecureStore> storage)
    : m_storage(std::move(storage))
{
}

QString SecureMutationOutboxStore::partKey(const QString &storageKey, qint64 generation, int index)
{
    return storageKey + QLatin1Char('#') + QString::number(generation) + QLatin1Char('.') +
           QString::number(index);
}

AsyncLock &SecureMutationOutboxStore::turnsOf(OutboxEntry entry)
{
    return entry == OutboxEntry::Waiting ? m_waitingTurns : m_refusedTurns;
}

QCoro::Task<std::optional<QString>> SecureMutationOutboxStore::read(MutationOutboxScope scope,
                                                                    OutboxEntry entry)
{
    const auto turn = co_await turnsOf(entry).acquire();
    co_return co_await readUnlocked(outboxEntryKey(scope, entry));
}

QCoro::Task<std::optional<QString>> SecureMutationOutboxStore::readUnlocked(QString storageKey)
{
    const std::optional<QString> stored = co_await m_storage->read(storageKey);
    if (!stored)
        co_return std::nullopt;
    const auto manifest = PartsManifest::from(*stored);
    if (!manifest)
        co_return stored;

    if (manifest->parts > maxParts)
        throw OutboxFormatError("the manifest of \"" + storageKey.toStdString() + "\" names " +
                                std::to_string(manifest->parts) +
                                " parts, more than a stored command queue has");
    QString document;
    for (int index = 0; index < manifest->parts; ++index) {
        const QString key = partKey(storageKey, manifest->generation, index);
        const std::optional<QString> part = co_await m_storage->read(key);
        if (!part)
            throw OutboxFormatError("part \"" + key.toStdString() +
                                    "\" of the stored command queue is missing");
        document += *part;
    }
    if (sha256Of(document) != manifest->sha256)
        throw OutboxFormatError("the parts of \"" + storageKey.toStdString() +
                                "\" do not make up the stored command queue");
    co_return document;
}

QCoro::Task<> SecureMutationOutboxStore::write(MutationOutboxScope scope, OutboxEntry entry,
                                               QString text)
{
    const auto turn = co_await turnsOf(entry).acquire();
    const QString storageKey = outboxEntryKey(scope, entry);
    // The live generation's parts must stay intact until the new manifest replaces it.
    const std::optional<QString> stored = co_await m_storage->read(storageKey);
    const auto previous = stored ? PartsManifest::from(*stored) : std::nullopt;

    if (text.toUtf8().size() <= partBytes) {
        co_await m_storage->write(storageKey, text);
    } else {
        const QStringList parts = splitByUtf8Length(text, partBytes);
        if (parts.size() > maxParts)
            throw std::length_error("the command queue is too large to store");
        const PartsManifest manifest{nextGeneration(previous), static_cast<int>(parts.size()),
                                     sha256Of(text)};
        for (int index = 0; index < manifest.parts; ++index)
            co_await m_storage->write(partKey(storageKey, manifest.generation, index),
                                      parts[index]);
        co_await m_storage->write(storageKey, manifest.encode());
    }

    // A manifest naming more parts than a queue has was never written here, and what it named
    // was copied aside with it: it is left as it is rather than looked for part by part.
    if (previous && previous->parts <= maxParts)
        co_await removeParts(storageKey, previous->generation, previous->parts);
}

QCoro::Task<KeptDamaged> SecureMutationOutboxStore::keepDamaged(MutationOutboxScope scope,
                                                                OutboxEntry entry)
{
    const auto turn = co_await turnsOf(entry).acquire();
    const QString storageKey = outboxEntryKey(scope, entry);
    const std::optional<QString> stored = co_await m_storage->read(storageKey);
    if (!stored)
        co_return KeptDamaged{};
    const QString &held = *stored;
    const QString recoveryKey =
        storageKey + QStringLiteral("#damaged-") + QString::fromLatin1(sha256Of(held).left(16));
    QString text = held;
    // The parts go first: once the copy of the entry is there, it names them. A manifest may name
    // any number of parts; the ones after a gap cannot be put together with those before it.
    if (const auto manifest = PartsManifest::from(held)) {
        text.clear();
        const int parts = std::min(manifest->parts, maxParts);
        for (int index = 0; index < parts; ++index) {
            const auto part =
                co_await m_storage->read(partKey(storageKey, manifest->generation, index));
            if (!part)
                break;
            co_await m_storage->write(recoveryKey + QLatin1Char('.') + QString::number(index),
                                      *part);
            text += *part;
        }
    }
    co_await m_storage->write(recoveryKey, held);
    co_return KeptDamaged{recoveryKey, text};
}

QCoro::Task<> SecureMutationOutboxStore::removeParts(QString storageKey, qint64 generation,
                                                     int parts)
{
    // The document is safely stored by now; parts left behind only take room.
    for (int index = 0; index < parts; ++index) {
        try {
            co_await m_storage->remove(partKey(storageKey, generation, index));
        } catch (const SecureStoreError &error) {
            qWarning() << "Command queue: could not remove an old part:" << error.what();
            co_return;
        }
    }
}

} // namespace tavrik
