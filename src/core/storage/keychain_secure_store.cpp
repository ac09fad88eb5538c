#include "core/storage/keychain_secure_store.h"

#include "core/async/next_signal.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <qt6keychain/keychain.h>

#ifdef TAVRIK_SECRET_SERVICE
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLibrary>
#endif

#include <functional>

namespace tavrik {

namespace {

struct JobOutcome
{
    QKeychain::Error error = QKeychain::NoError;
    QString reason;
    QString text;
    bool done = false;
};

// Runs a prepared job and waits for it. The outcome is taken inside the finished signal: the
// job deletes itself afterwards, and may finish inside start() already.
QCoro::Task<JobOutcome> run(QKeychain::Job *job)
{
    auto outcome = std::make_shared<JobOutcome>();
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, job](QKeychain::Job *) {
        outcome->error = job->error();
        outcome->reason = job->errorString();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            outcome->text = read->textData();
        outcome->done = true;
    });
    job->setAutoDelete(true);
    // Never fall back to keeping secrets in a plain settings file.
    job->setInsecureFallback(false);
    job->start();
    // start() only posts the job's start to the next turn of the event loop; delivered now, its
    // request is on its way while the caller goes on (at start-up: while the window is built).
    QCoreApplication::sendPostedEvents(job, QEvent::MetaCall);
    if (!outcome->done) {
        NextSignal finished(job, &QKeychain::Job::finished);
        co_await finished;
    }
    co_return *outcome;
}

// Names the operation and the key, never the value.
std::string failureText(const char *operation, const QString &key, const JobOutcome &outcome)
{
    return std::string("protected storage: ") + operation + " \"" + key.toStdString() +
           "\" failed (" + std::to_string(outcome.error) + "): " + outcome.reason.toStdString();
}

#ifdef TAVRIK_SECRET_SERVICE
// Whether the Secret Service's default collection, where entries are kept, is locked; false
// when no Secret Service answers (another keyring, or none).
QCoro::Task<bool> keyringLocked()
{
    QCoro::Task<std::optional<bool>> asking = SecretServiceReader::defaultCollectionLocked();
    co_return (co_await std::move(asking)).value_or(false);
}

// libsecret, which QtKeychain loads to reach the Secret Service, keeps one connection for the
// whole process, with the session its secrets travel in. A daemon that restarted (crashed,
// updated, the user's session manager brought it back) knows nothing of that session, and every
// later request fails with it. Dropping the connection makes the next request open a new one.
// False when there is no libsecret connection to drop.
bool forgetSecretServiceSession()
{
    using Disconnect = void (*)();
    static const auto disconnect = reinterpret_cast<Disconnect>(
        QLibrary::resolve(QStringLiteral("secret-1"), 0, "secret_service_disconnect"));
    if (!disconnect)
        return false;
    disconnect();
    return true;
}
#else
QCoro::Task<bool> keyringLocked()
{
    co_return false; // protected storage elsewhere has no lock of its own
}

bool forgetSecretServiceSession()
{
    return false; // protected storage elsewhere keeps no session of ours
}
#endif

// Runs a job, and once more over a new Secret Service session when it failed for a reason of
// the keyring's own: a daemon that restarted since the last request rejects the session it no
// longer knows (QtKeychain reports that as OtherError). A locked keyring is not asked again:
// that would bring its prompt up twice.
QCoro::Task<JobOutcome> runOnLiveSession(std::function<QKeychain::Job *()> makeJob)
{
    QCoro::Task<JobOutcome> running = run(makeJob());
    const JobOutcome outcome = co_await std::move(running);
    if (outcome.error != QKeychain::OtherError)
        co_return outcome;
    QCoro::Task<bool> checking = keyringLocked();
    if (co_await std::move(checking) || !forgetSecretServiceSession())
        co_return outcome;
    QCoro::Task<JobOutcome> again = run(makeJob());
    co_return co_await std::move(again);
}

// A job of the given kind for one entry of the service, made anew for each try.
template<typename KeyedJob>
std::function<QKeychain::Job *()> keyedJob(const QString &service, const QString &key,
                                           std::function<void(KeyedJob &)> fill = {})
{
    return [service, key, fill = std::move(fill)]() -> QKeychain::Job * {
        auto *job = new KeyedJob(service);
        job->setKey(key);
        if (fill)
            fill(*job);
        return job;
    };
}

// Whether a request that failed, or found nothing, met a keyring that stayed locked: its unlock
// prompt dismissed, refused or not shown. A lookup there finds nothing as if nothing were
// stored; a stored session would be taken for a sign-out, a stored queue overwritten.
QCoro::Task<bool> metLockedKeyring(const JobOutcome &outcome)
{
    if (outcome.error == QKeychain::NoError)
        co_return false;
    if (outcome.error == QKeychain::AccessDenied)
        co_return true;
    QCoro::Task<bool> checking = keyringLocked();
    co_return co_await std::move(checking);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString application)
    : m_application(std::move(application))
{
#ifdef TAVRIK_SECRET_SERVICE
    if (SecretServiceReader::keychainUsesSecretService())
        m_directReads = std::make_unique<SecretServiceReader>();
#endif
}

QString KeychainSecureStore::serviceFor(const QString &key) const
{
    if (key.startsWith(QLatin1String("auth.")))
        return m_application + QStringLiteral(": sign-in");
    if (key.startsWith(QLatin1String("mutation-outbox")))
        return m_application + QStringLiteral(": command queue");
    return m_application;
}

QCoro::Task<AsyncLock::Guard> KeychainSecureStore::takeTurn(QString key)
{
    const quint64 lockedBefore = m_lockedAnswers;
    QCoro::Task<AsyncLock::Guard> acquiring = m_turns.acquire();
    AsyncLock::Guard turn = co_await std::move(acquiring);
    // The user has dismissed the prompt this request waited behind: not asked again.
    if (m_lockedAnswers != lockedBefore)
        throw SecureStoreLocked("protected storage: \"" + key.toStdString() +
                                "\" not asked for: the keyring stayed locked");
    co_return std::move(turn);
}

void KeychainSecureStore::stayedLocked(std::string failure)
{
    ++m_lockedAnswers;
    throw SecureStoreLocked(failure + " (the keyring is locked)");
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::readEntry(QString service, QString key)
{
    QCoro::Task<AsyncLock::Guard> waiting = takeTurn(key);
    const AsyncLock::Guard turn = co_await std::move(waiting);
    if (m_directReads) {
        QCoro::Task<std::optional<StoredEntry>> reading = m_directReads->read(service, key);
        if (std::optional<StoredEntry> answer = co_await std::move(reading))
            co_return answer->text;
    }
    QCoro::Task<JobOutcome> running =
        runOnLiveSession(keyedJob<QKeychain::ReadPasswordJob>(service, key));
    const JobOutcome outcome = co_await std::move(running);
    QCoro::Task<bool> judging = metLockedKeyring(outcome);
    if (co_await std::move(judging))
        stayedLocked(failureText("reading", key, outcome));
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw SecureStoreError(failureText("reading", key, outcome));
    co_return outcome.text;
}

QCoro::Task<> KeychainSecureStore::writeEntry(QString service, QString key, QString value)
{
    QCoro::Task<AsyncLock::Guard> waiting = takeTurn(key);
    const AsyncLock::Guard turn = co_await std::move(waiting);
    QCoro::Task<JobOutcome> running = runOnLiveSession(keyedJob<QKeychain::WritePasswordJob>(
        service, key, [&value](QKeychain::WritePasswordJob &job) { job.setTextData(value); }));
    const JobOutcome outcome = co_await std::move(running);
    QCoro::Task<bool> judging = metLockedKeyring(outcome);
    if (co_await std::move(judging))
        stayedLocked(failureText("writing", key, outcome));
    if (outcome.error != QKeychain::NoError)
        throw SecureStoreError(failureText("writing", key, outcome));
}

QCoro::Task<> KeychainSecureStore::removeEntry(QString service, QString key)
{
    QCoro::Task<AsyncLock::Guard> waiting = takeTurn(key);
    const AsyncLock::Guard turn = co_await std::move(waiting);
    QCoro::Task<JobOutcome> running =
        runOnLiveSession(keyedJob<QKeychain::DeletePasswordJob>(service, key));
    const JobOutcome outcome = co_await std::move(running);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return;
    QCoro::Task<bool> judging = metLockedKeyring(outcome);
    if (co_await std::move(judging))
        stayedLocked(failureText("deleting", key, outcome));
    if (outcome.error != QKeychain::NoError)
        throw SecureStoreError(failureText("deleting", key, outcome));
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    const QString service = serviceFor(key);
    const std::optional<QString> value = co_await readEntry(service, key);
    if (value || service == m_application)
        co_return value;
    // Kept by an earlier version under the application's name alone: moved under its label.
    const std::optional<QString> earlier = co_await readEntry(m_application, key);
    if (!earlier)
        co_return std::nullopt;
    co_await writeEntry(service, key, *earlier);
    co_await removeEntry(m_application, key);
    co_return earlier;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    co_await writeEntry(serviceFor(key), key, value);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    const QString service = serviceFor(key);
    co_await removeEntry(service, key);
    if (service != m_application)
        co_await removeEntry(m_application, key);
}

} // namespace tavrik
