#pragma once

#include "features/assistant/domain/chat_message.h"
#include "features/assistant/presentation/chat_row_style.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrik {

class ChatMessageRow;

// The rows of the open conversation, top to bottom, and where each stands: a row's height is
// measured at the list's row width, or estimated until it is, and the tops follow the heights.
// The rows are kept by message, so a message that changed is measured again and no other.
class ChatRowColumn
{
public:
    struct Entry
    {
        std::unique_ptr<ChatMessageRow> row;
        int height = 0;
        bool measured = false;
        bool changed = false; // to be measured again in the next frame
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;
    // Told of each row made, or whose message changed.
    using Watch = std::function<void(ChatMessageRow &)>;

    explicit ChatRowColumn(int topPadding);
    ~ChatRowColumn();

    // Another conversation's rows, standing at their estimates (when there is a style).
    void replace(const QList<ChatMessage> &messages, const std::optional<ChatRowStyle> &style,
                 int width, const Watch &watch);
    // The same conversation's messages: rows are kept by message; new and changed ones are marked
    // to be measured again. True when any row came, went or changed.
    bool update(const QList<ChatMessage> &messages, const std::optional<ChatRowStyle> &style,
                int width, const Watch &watch);
    // Takes the heights of the rows marked or not measured: the height known at this width, else
    // the estimate.
    void takeChanges(const ChatRowStyle &style, int width);
    // The rows styled anew and back at their estimates; with keepAnswers (only the window's
    // width changed, which changes only the bubbles) answers keep what they laid out.
    void restyle(const ChatRowStyle &style, int width, bool keepAnswers);
    // Measures the rows from the last one up until they fill `height` beyond `filled` pixels;
    // with `again`, also those measured before. How many it measured.
    int measureFromEnd(const ChatRowStyle &style, int width, int filled, int height, bool again);
    // Measures the rows not measured yet from `first` on while their tops (as they stand) are
    // above `bottom`. How many it measured.
    int measureDown(std::size_t first, int bottom, const ChatRowStyle &style, int width);
    // The tops again from the heights.
    void updateOffsets();

    // The top of each row, then the end of the last.
    const std::vector<int> &offsets() const { return m_offsets; }
    // The end of the last row (the top padding without rows).
    int bottom() const { return m_offsets.empty() ? m_topPadding : m_offsets.back(); }
    // The last row whose top is at or above y; -1 above the first (or past every row's top:
    // the row count).
    int rowAbove(int y) const;
    bool shows(std::size_t index, int viewTop, int viewBottom) const;

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const std::unique_ptr<Entry> &operator[](std::size_t index) const { return m_rows[index]; }
    const std::unique_ptr<Entry> &at(std::size_t index) const { return m_rows.at(index); }
    Entries::const_iterator begin() const { return m_rows.begin(); }
    Entries::const_iterator end() const { return m_rows.end(); }

private:
    std::unique_ptr<Entry> make(const ChatMessage &message,
                                const std::optional<ChatRowStyle> &style, int width,
                                const Watch &watch) const;

    int m_topPadding;
    Entries m_rows;
    std::vector<int> m_offsets;
};

} // namespace tavrik
