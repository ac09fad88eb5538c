/*
 * Keeps a user's chat threads as one JSON array of text in the preferences, under a key built from
 * the session's server address and user name. The key is fixed when a store is made; the providers
 * at the end watch the session, so another user is served by another store with another key.
 * Reading is forgiving: text that cannot be used gives an empty list, not an error.
 */
#include "features/assistant/data/thread_store.h"

#include "core/auth/session_controller.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/assistant/domain/thread_format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace tavrik {

namespace {

// URI-component encoding: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped.
QString encodeComponent(const QString &text)
{
    // The result is plain ASCII, so Latin-1 loses nothing. For example "a:b/c" becomes
    // "a%3Ab%2Fc".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

} // namespace

QString ThreadStore::keyFor(const QString &serverUrl, const QString &user)
{
    return sharedKey + QLatin1Char('.') + encodeComponent(serverUrl) + QLatin1Char('.') +
           encodeComponent(user);
}

std::optional<QString> ThreadStore::keyFor(const std::optional<Session> &session)
{
    if (!session || !session->credentials)
        return std::nullopt;
    return keyFor(session->serverUrl, session->credentials->user());
}

QList<ChatThread> ThreadStore::read() const
{
    if (!m_key)
        return {};
    const QString text = m_preferences->string(*m_key).value_or(QString());
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<ChatThread> threads;
    // Damage is handled at two levels: an element that is not an object, or for which fromJson
    // gives none, is skipped alone, while a ThreadFormatError discards the whole list, including
    // threads already read.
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
    if (!m_key)
        return;
    // The cut goes by position, so the caller must put the threads worth keeping first. Of 25
    // threads, indexes 0 to 19 are stored and the last 5 dropped.
    QList<OrderedJson> stored;
    for (qsizetype i = 0; i < threads.size() && i < storedThreads; ++i)
        stored.append(threads[i].toJson());
    m_preferences->setString(*m_key, QString::fromUtf8(OrderedJson::arrayToJson(stored)));
}

Provider<std::optional<QString>> threadStoreKeyProvider("threadStoreKey", [](Ref &ref) {
    return ThreadStore::keyFor(ref.watch(sessionValueProvider));
});

Provider<std::shared_ptr<ThreadStore>> threadStoreProvider("threadStore", [](Ref &ref) {
    return std::make_shared<ThreadStore>(ref.watch(sharedPreferencesProvider),
                                         ref.watch(threadStoreKeyProvider));
});

} // namespace tavrik
