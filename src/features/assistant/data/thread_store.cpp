#include "features/assistant/data/thread_store.h"

#include "core/settings/shared_preferences_provider.h"
#include "features/assistant/domain/thread_format_error.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrik {

QList<ChatThread> ThreadStore::read() const
{
    const QString text = m_preferences->string(key).value_or(QString());
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<ChatThread> threads;
    try {
        for (const QJsonValue &element : document.array()) {
            if (!element.isObject())
                continue;
            if (auto thread = ChatThread::fromJson(element.toObject()))
                threads.append(std::move(*thread));
        }
    } catch (const ThreadFormatError &) {
        return {};
    }
    return threads;
}

void ThreadStore::write(const QList<ChatThread> &threads) const
{
    QList<OrderedJson> stored;
    for (qsizetype i = 0; i < threads.size() && i < storedThreads; ++i)
        stored.append(threads[i].toJson());
    m_preferences->setString(key, QString::fromUtf8(OrderedJson::arrayToJson(stored)));
}

Provider<std::shared_ptr<ThreadStore>> threadStoreProvider("threadStore", [](Ref &ref) {
    return std::make_shared<ThreadStore>(ref.watch(sharedPreferencesProvider));
});

} // namespace tavrik
