#pragma once

#include "features/assistant/domain/assistant_failure.h"
#include "features/assistant/domain/thread_group.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The assistant's own name over its answers and the typing indicator, the same in every language.
inline const QString assistantName = QStringLiteral("TAVRIK AI");

// What an answer that failed says instead of its text.
QString failureText(AssistantFailure failure, const AppLocalizations &l10n);
// The icon of a failure's row, and whether it is drawn in the error colour.
char32_t failureIcon(AssistantFailure failure);
bool isErrorFailure(AssistantFailure failure);

// The typing indicator's label for the tool the server runs (compared exactly); none while no
// tool is known.
std::optional<QString> activityLabel(const std::optional<QString> &tool,
                                     const AppLocalizations &l10n);

// The four ready questions, in the order the empty view shows them.
QStringList chatSuggestions(const AppLocalizations &l10n);

// An unrecognised answer, as Markdown: the explanation and the suggestions as a list.
QString cannotAnswer(const AppLocalizations &l10n);

// The heading of a band of the conversation list: today, yesterday or earlier.
QString threadBandHeading(ThreadBand band, const AppLocalizations &l10n);

} // namespace tavrik
