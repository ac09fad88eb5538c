/*
 * Answers each resource request with an empty QVariant, bypassing the base class.
 */
#include "features/assistant/presentation/answer_document.h"

namespace tavrik {

QVariant AnswerDocument::loadResource(int, const QUrl &)
{
    return {};
}

} // namespace tavrik
