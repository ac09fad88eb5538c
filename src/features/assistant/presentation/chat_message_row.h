#pragma once

#include "core/design/lists/row_parts.h"
#include "features/assistant/domain/chat_message.h"
#include "features/assistant/presentation/answer_markdown.h"
#include "features/assistant/presentation/chat_row_style.h"
#include "features/assistant/presentation/context_card.h"
#include "features/assistant/presentation/plain_text_layout.h"

#include <QHash>
#include <QRect>

#include <memory>
#include <optional>

class QPainter;

namespace tavrik {

// One message of the conversation as the message list measures and draws it, without a widget:
// the user's own bubble at the end side; someone else's message with its info bar, author and
// note; or an answer under the assistant's label (the unrecognised text, or its Markdown, with
// a failure or stop noted under whatever was streamed before it; a note that a cut answer was
// shortened; the fallback badge). Heights are
// kept per width until the message or the style changes. A growing answer reads again only the
// Markdown that changed.
class ChatMessageRow
{
public:
    enum class Kind { own, external, answer };

    static constexpr int bubblePaddingH = 16;
    static constexpr int bubblePaddingV = 10;
    static constexpr int bubbleRadius = 16;
    static constexpr int externalBar = 4;
    static constexpr int labelGap = 4;
    static constexpr int badgeGap = 8;
    static constexpr int failureIconSize = 20;
    static constexpr int badgeIconSize = 14;
    static constexpr int cardGap = 12;
    // The part id of an answer's context card.
    static constexpr int cardPart = 0;

    explicit ChatMessageRow(ChatMessage message);

    const ChatMessage &message() const { return m_message; }
    Kind kind() const;
    // Takes a newer version of the message; false when nothing shown changed.
    bool setMessage(const ChatMessage &message);
    // Forgets everything laid out (a new theme, language or window width).
    void restyle();

    // The height at that list width, laid out when not known yet.
    int height(const ChatRowStyle &style, int width);
    std::optional<int> knownHeight(int width) const;
    // A guess without laying anything out, for rows not yet on screen.
    int estimate(const ChatRowStyle &style, int width) const;
    void paint(QPainter &painter, const ChatRowStyle &style, int width, const QRect &clip,
               RowPartLook cardLook = {});

    // The context card of an answer that carries one (its figure is set by the list).
    ContextCard *contextCard() const { return m_card.get(); }
    // The pressable parts at that width (the context card), in the row's coordinates.
    QList<RowPart> parts(const ChatRowStyle &style, int width);

    // What the content of an answer is: its failure, the unrecognised text, its body or nothing.
    enum class Content { failure, unrecognised, body, none };
    Content content() const;
    bool showsBadge() const;
    // An answer cut at the longest kept says so under its text.
    bool showsShortened() const;
    // The author shown over someone else's message.
    QString externalAuthor(const AppLocalizations &l10n) const;
    // The text the row shows, for assistive technology and tests.
    QString text(const AppLocalizations &l10n) const;
    // The answer's Markdown as laid out; none for other rows and before the first layout.
    const AnswerMarkdown *markdown() const { return m_markdown.get(); }
    // How many Markdown pieces the last layout read again (0 when none was needed).
    int lastReadPieces() const;

private:
    void layOut(const ChatRowStyle &style, int width);
    int layOutOwn(const ChatRowStyle &style, int width);
    int layOutExternal(const ChatRowStyle &style, int width);
    int layOutAnswer(const ChatRowStyle &style, int width);
    void paintOwn(QPainter &painter, const ChatRowStyle &style, int width);
    void paintExternal(QPainter &painter, const ChatRowStyle &style);
    void paintAnswer(QPainter &painter, const ChatRowStyle &style, const QRect &clip);
    QString markdownText(const AppLocalizations &l10n) const;
    // An answer's body or the unrecognised text is shown, also above a failure.
    bool showsMarkdown() const;

    ChatMessage m_message;
    QHash<int, int> m_heights; // by width
    int m_laidOutWidth = -1;
    bool m_stale = true; // text layouts to be made again

    // Laid out parts, by kind.
    std::unique_ptr<PlainTextLayout> m_body;
    std::unique_ptr<PlainTextLayout> m_author;
    std::unique_ptr<PlainTextLayout> m_note;
    std::unique_ptr<PlainTextLayout> m_label;
    std::unique_ptr<PlainTextLayout> m_failure;
    std::unique_ptr<PlainTextLayout> m_shortened;
    std::unique_ptr<PlainTextLayout> m_badge;
    std::unique_ptr<AnswerMarkdown> m_markdown;
    std::unique_ptr<ContextCard> m_card;
    QRect m_cardRect;
    QRect m_bubble;
    int m_contentTop = 0;
    int m_failureTop = 0;
    int m_shortenedTop = 0;
    int m_badgeTop = 0;
};

} // namespace tavrik
