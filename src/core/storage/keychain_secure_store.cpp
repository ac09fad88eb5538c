#include "core/storage/keychain_secure_store.h"

#include "core/async/next_signal.h"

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

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        fail("reading", key, outcome);
    co_return outcome.text;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError)
        fail("writing", key, outcome);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        fail("deleting", key, outcome);
}

} // namespace tavrik
