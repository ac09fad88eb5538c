#include "core/storage/keychain_secure_store.h"

#include "core/async/next_signal.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <qt6keychain/keychain.h>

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
[[noreturn]] void fail(const char *operation, const QString &key, const JobOutcome &outcome)
{
    throw SecureStoreError(std::string("protected storage: ") + operation + " \"" +
                           key.toStdString() + "\" failed (" + std::to_string(outcome.error) +
                           "): " + outcome.reason.toStdString());
}

QCoro::Task<std::optional<QString>> readEntry(QString service, QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        fail("reading", key, outcome);
    co_return outcome.text;
}

QCoro::Task<> writeEntry(QString service, QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError)
        fail("writing", key, outcome);
}

QCoro::Task<> removeEntry(QString service, QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        fail("deleting", key, outcome);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString application)
    : m_application(std::move(application))
{
}

QString KeychainSecureStore::serviceFor(const QString &key) const
{
    if (key.startsWith(QLatin1String("auth.")))
        return m_application + QStringLiteral(": sign-in");
    if (key.startsWith(QLatin1String("mutation-outbox")))
        return m_application + QStringLiteral(": command queue");
    return m_application;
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
