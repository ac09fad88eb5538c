/*
 * Picks a dashboard card by searching the question for known word stems and delivers it as a
 * finished event stream. The event is added and the stream closed before send() returns, so
 * nothing runs on afterwards.
 */
#include "features/assistant/data/local_assistant.h"

#include <QStringList>

#include <utility>

namespace tavrik {

namespace {

// One card kind with the stems that select it. Stems must be lower case, because the question is
// lower-cased before the comparison.
struct Stems
{
    ContextCardKind kind;
    QStringList stems;
};

// The order of trying decides: a question about urgent tasks is about attention.
const QList<Stems> &stemTable()
{
    static const QList<Stems> table{
        {ContextCardKind::attention,
         {QStringLiteral("attention"), QStringLiteral("внимани"), QStringLiteral("важн"),
          QStringLiteral("срочн"), QStringLiteral("назар")}},
        {ContextCardKind::tasks,
         {QStringLiteral("task"), QStringLiteral("overdue"), QStringLiteral("задач"),
          QStringLiteral("просроч"), QStringLiteral("тапсырма"), QStringLiteral("мерзім")}},
        {ContextCardKind::deals,
         {QStringLiteral("deal"), QStringLiteral("lead"), QStringLiteral("sale"),
          QStringLiteral("сделк"), QStringLiteral("лид"), QStringLiteral("продаж"),
          QStringLiteral("мәміле")}},
        {ContextCardKind::production,
         {QStringLiteral("production"), QStringLiteral("order"), QStringLiteral("factory"),
          QStringLiteral("производств"), QStringLiteral("заказ"), QStringLiteral("өндіріс")}},
    };
    return table;
}

} // namespace

std::optional<ContextCardKind> LocalAssistant::cardFor(const QString &question)
{
    const QString text = question.toLower(); // Unicode lower-casing: ЗАКАЗЫ matches заказ
    for (const Stems &entry : stemTable()) {
        for (const QString &stem : entry.stems) {
            // A stem counts anywhere in the text, even inside a word. "Show overdue orders" gives
            // tasks: no attention stem occurs, and "overdue" is reached before the production stem
            // "order".
            if (text.contains(stem))
                return entry.kind;
        }
    }
    return std::nullopt;
}

AssistantEventStream LocalAssistant::send(QList<ChatMessage> history, QString text)
{
    Q_UNUSED(history);
    auto [stream, sink] = AssistantEventStream::create();
    sink.add(AssistantDone{std::nullopt, cardFor(text)});
    sink.close();
    // A structured binding is not moved implicitly on return, so the move is written out.
    return std::move(stream);
}

} // namespace tavrik
