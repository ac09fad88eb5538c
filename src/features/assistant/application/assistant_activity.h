#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

#include <QString>

#include <optional>

namespace tavrik {

// The tool the server's assistant is running, for the typing indicator's label.
class AssistantActivity : public Notifier<std::optional<QString>>
{
public:
    std::optional<QString> build(Ref &) override { return std::nullopt; }
    void set(const QString &tool) { setState(tool); }
    void clear() { setState(std::nullopt); }
};

extern NotifierProvider<AssistantActivity> assistantActivityProvider;

} // namespace tavrik
