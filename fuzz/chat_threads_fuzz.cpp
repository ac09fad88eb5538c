// The conversation list as the preferences file hands it back, read by the thread store, shown
// in the history's day bands, and stored again.
#include "features/assistant/data/thread_store.h"
#include "features/assistant/domain/thread_group.h"

#include "fuzz_input.h"
#include "support/memory_preferences.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto preferences = std::make_shared<test::MemoryPreferences>();
    const QString key = ThreadStore::keyFor(QStringLiteral("https://erp.example.kz"),
                                            QStringLiteral("anna@tavrik.kz"));
    preferences->setString(key, textOf(data, size));
    const ThreadStore store(preferences, key);
    const QList<ChatThread> threads = store.read();
    for (const ChatThread &thread : threads)
        thread.title();

    const QDateTime now(QDate(2024, 3, 5), QTime(12, 0));
    qsizetype grouped = 0;
    for (const ThreadGroup &group : groupThreads(threads, now))
        grouped += group.threads.size();
    require(grouped == threads.size(), "every conversation lands in one day band");

    // Saving what was read and reading it again gives the same conversations.
    store.write(threads);
    require(store.read() == threads.mid(0, ThreadStore::storedThreads),
            "a read conversation list is stored back unchanged");
    return 0;
}
