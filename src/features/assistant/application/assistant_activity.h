#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tavrik {

// The tool the server's assistant is running in each conversation whose turn runs, for the
// typing indicator's label.
class AssistantActivity : public Notifier<QHash<QString, QString>>
{
public:
    QHash<QString, QString> build(Ref &) override { return {}; }
    void set(const QString &threadId, const QString &tool);
    void clear(const QString &threadId);
    // The conversation's tool, none when it runs none.
    static std::optional<QString> of(const QHash<QString, QString> &tools, const QString &threadId);
};

extern NotifierProvider<AssistantActivity> assistantActivityProvider;

} // namespace tavrik
