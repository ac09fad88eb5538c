#pragma once

#include "core/design/lists/row_parts.h"
#include "features/assistant/domain/chat_message.h"
#include "features/assistant/presentation/chat_card_input.h"
#include "features/assistant/presentation/chat_list_trail.h"
#include "features/assistant/presentation/chat_message_entrances.h"
#include "features/assistant/presentation/chat_row_column.h"
#include "features/assistant/presentation/chat_row_style.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>
#include <QVariantAnimation>

#include <optional>

namespace tavrik {

class ChatMessageRow;
class ChatTypingIndicator;

// The messages of the open conversation, and the typing indicator under them while the
// assistant works on this conversation. One scroll area draws every message itself (no widget
// per message); only the typing indicator is a widget. Rows not yet on screen have an estimated
// height, so a conversation of hundreds of answers opens at its end having laid out only what
// shows. Heights are kept per message and width.
//
// Changes are taken at most once per frame: the deltas of a streaming answer that arrive within
// one frame are merged, and only the rows that changed are measured again. The list keeps the
// row at its top where it is while rows change height, so it never follows a growing answer.
//
// An answer's context card is a pressable part of its painted row: the pointer presses it, and
// Tab moves the keyboard among the cards on screen, then on to what follows the list: the
// confirmation card's decisions when it shows (the row after the messages, a widget like the
// typing indicator under it), then the composer.
class ChatMessageList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int sidePadding = 16;
    static constexpr int topPadding = 16;
    static constexpr int frameMs = 16;
    // Further than this from the end, the jump-to-latest button shows.
    static constexpr int nearEndDistance = 240;

    explicit ChatMessageList(QWidget *parent = nullptr);
    ~ChatMessageList() override;

    // The conversation's messages. Another conversation (or the first message of a new one)
    // shows from its end; the same one changes only the rows whose message changed.
    void setMessages(const QString &conversationId, const QList<ChatMessage> &messages);
    // Shows the typing indicator as the last row, with the tool's label (none: "Thinking").
    void setTyping(bool shown, const std::optional<QString> &activity);
    // Measures and draws every row again: theme, language, text scale or window width changed.
    void setStyle(const ChatRowStyle &style);
    // The strip kept clear of rows on the end side (at least the side padding): what floats
    // over the list there (the jump-to-latest button) never covers a row's text or controls.
    void setEndRoom(int room);
    // The figures the context cards show; none while loading or failed ("—").
    void setSummary(const std::optional<DashboardSummary> &summary);
    // The confirmation card's widget (the list takes it) and whether it shows.
    void setConfirmationCard(QWidget *card);
    void setConfirmationShown(bool shown);
    bool isConfirmationShown() const { return m_trail.isConfirmationShown(); }
    RowPartsInput &parts() const { return *m_parts; }
    // The pressable parts of a row in viewport coordinates (measuring it when needed).
    QList<RowPart> partsInView(int index);

    // Animates to the end as it is measured now, over motionOf(300 ms); a jump without motion.
    void scrollToEnd();
    bool isFarFromEnd() const { return m_farFromEnd; }

    int rowCount() const;
    int messageCount() const { return int(m_rows.size()); }
    const ChatMessageRow &row(int index) const;
    ChatTypingIndicator *typingIndicator() const { return m_trail.typing(); }
    // The rows' top in content coordinates, and whether the row has been measured.
    int rowTop(int index) const;
    bool isMeasured(int index) const;
    // Whether a frame with changes is waiting.
    bool hasPendingFrame() const { return m_frame.isActive(); }
    // Takes a waiting frame's changes now rather than when its timer fires.
    void takePendingFrame();
    // How many rows the last frame measured.
    int lastMeasuredRows() const { return m_lastMeasured; }
    // 0 … 1: how far the message's entrance has come.
    double entranceProgress(const QString &messageId) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void farFromEndChanged(bool far);
    // An answer's context card was pressed.
    void cardActivated(ContextCardKind kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class ChatCardInput;

    // Where rows begin in the viewport, and how wide they are.
    int rowLeft() const;
    int rowWidth() const;
    int contentHeight() const;
    void scheduleFrame();
    void runFrame();
    // Measures what changed and what shows, keeps the top row in place, and updates the range.
    void layOutRows();
    void measureVisible();
    void updateRange();
    // The row under a point of the viewport, or -1.
    int rowAt(QPoint position) const;
    QList<RowPart> rowParts(int index);
    void watchCard(ChatMessageRow &row);
    void onPartActivated(int row, int id);
    void checkFarFromEnd();
    void startEntrances();

    ChatRowColumn m_rows{topPadding};
    QString m_conversationId;
    std::optional<ChatRowStyle> m_style;
    ChatListTrail m_trail;
    RowPartsInput *m_parts;
    ChatCardInput m_cards;
    std::optional<DashboardSummary> m_summary;
    QTimer m_frame;
    QElapsedTimer m_sinceFrame;
    bool m_openAtEnd = false;
    bool m_layingOut = false;
    bool m_farFromEnd = false;
    int m_endRoom = sidePadding;
    int m_lastMeasured = 0;
    QVariantAnimation m_scroll;
    ChatMessageEntrances m_entrances;
};

} // namespace tavrik
