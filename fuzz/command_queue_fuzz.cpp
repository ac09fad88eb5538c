// The command queue's outside input: the stored queue as protected storage hands it back (an
// entry under its storage key, which is the document itself or the manifest of a split one, and
// the parts it names; both entries of a scope are read alike, the waiting one stands for them), the
// document read from it, what can be read back of it once set aside as damaged, and the server's
// reply to a re-sent command.
//
// Input: the stored entry, then the parts in order, each after a record separator (0x1E). The
// stored entry is also read as a command's reply.
#include "core/api/http_response.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/command_reply.h"
#include "features/outbox/domain/mutation_outbox_scope.h"
#include "features/outbox/domain/outbox_format_error.h"

#include "fuzz_input.h"

#include <QMap>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

const MutationOutboxScope scope{QStringLiteral("https://erp.example.com"),
                                QStringLiteral("user@example.com")};

// Protected storage in memory that answers at once. Before anything is written under a part's
// key, part i of any generation reads as the input's record i + 1, so the input need not know
// the generation its manifest names.
class StoredEntries : public SecureStore
{
public:
    explicit StoredEntries(QList<QByteArray> records)
        : m_records(std::move(records))
    {
        m_entries.insert(scope.storageKey(), QString::fromUtf8(m_records.first()));
    }

    QCoro::Task<std::optional<QString>> read(QString key) override { co_return entryAt(key); }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_entries.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_entries.remove(key);
        m_removed.append(key);
        co_return;
    }

private:
    std::optional<QString> entryAt(const QString &key) const
    {
        if (const auto it = m_entries.constFind(key); it != m_entries.cend())
            return *it;
        if (!key.startsWith(scope.storageKey() + QLatin1Char('#')) || m_removed.contains(key))
            return std::nullopt;
        bool ok = false;
        const qlonglong index = key.section(QLatin1Char('.'), -1).toLongLong(&ok);
        if (!ok || index < 0 || index + 1 >= m_records.size())
            return std::nullopt;
        return QString::fromUtf8(m_records[index + 1]);
    }

    QList<QByteArray> m_records;
    QMap<QString, QString> m_entries;
    QStringList m_removed;
};

void readReply(const QByteArray &body)
{
    const QJsonValue reply = HttpResponse{200, {}, body}.json();
    if (!reply.isObject())
        return;
    commandResultOf(reply.toObject());
    if (const auto refusal = refusalFrom(reply.toObject()))
        require(!refusal->reason || !refusal->reason->isEmpty(), "a refusal's reason has words");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> records = recordsOf(data, size);
    readReply(records.first());

    // Set aside as damaged, it shows the commands that can still be read of it.
    SecureMutationOutboxStore damaged(std::make_shared<StoredEntries>(records));
    const KeptDamaged kept = finishedNow(damaged.keepDamaged(scope, OutboxEntry::Waiting));
    const QList<PendingMutation> readBack = OutboxDocument::readBack(kept.text);
    require(readBack.size() <= kept.text.size(), "each command read back takes some of the text");

    SecureMutationOutboxStore store(std::make_shared<StoredEntries>(records));
    std::optional<QString> text;
    try {
        text = finishedNow(store.read(scope, OutboxEntry::Waiting));
    } catch (const SecureStoreError &) {
        return 0; // the store could not be read
    } catch (const OutboxFormatError &) {
        return 0; // a part missing, or parts that do not add up: a damaged document
    }
    require(text.has_value(), "the stored entry reads as some text");

    OutboxDocument document;
    try {
        document = OutboxDocument::decode(*text);
    } catch (const OutboxFormatError &) {
        return 0;
    }
    // The queue stores what it read again, whole or in parts, over the entries it read.
    const QString encoded = QString::fromUtf8(document.encode());
    require(OutboxDocument::decode(encoded) == document, "a read queue encodes to the same queue");
    finishedNow(store.write(scope, OutboxEntry::Waiting, encoded));
    require(finishedNow(store.read(scope, OutboxEntry::Waiting)) == encoded,
            "a stored queue reads back unchanged");
    return 0;
}
