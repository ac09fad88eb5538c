/*
 * Keeps the rows of a conversation as entries whose heights begin as estimates and are replaced as
 * rows are laid out. Rows and heights change without moving the tops, so updateOffsets has to run
 * before rowAbove, shows or measureDown can rely on them. An update only marks entries;
 * takeChanges then settles their heights, and the two measuring methods lay out those that are
 * needed.
 */
#include "features/assistant/presentation/chat_row_column.h"

#include "features/assistant/presentation/chat_message_row.h"

#include <algorithm>
#include <unordered_map>

namespace tavrik {

ChatRowColumn::ChatRowColumn(int topPadding)
    : m_topPadding(topPadding)
{
}

// Defaulted here because destroying the entries needs the complete ChatMessageRow, which the
// header only declares.
ChatRowColumn::~ChatRowColumn() = default;

std::unique_ptr<ChatRowColumn::Entry> ChatRowColumn::make(const ChatMessage &message,
                                                          const std::optional<ChatRowStyle> &style,
                                                          int width, const Watch &watch) const
{
    auto entry = std::make_unique<Entry>();
    entry->row = std::make_unique<ChatMessageRow>(message);
    // The watcher gets the row before it is in m_rows, so it can't look it up in the column yet.
    watch(*entry->row);
    if (style)
        entry->height = entry->row->estimate(*style, width);
    return entry;
}

void ChatRowColumn::replace(const QList<ChatMessage> &messages,
                            const std::optional<ChatRowStyle> &style, int width, const Watch &watch)
{
    m_rows.clear();
    for (const ChatMessage &message : messages)
        m_rows.push_back(make(message, style, width, watch));
}

bool ChatRowColumn::update(const QList<ChatMessage> &messages,
                           const std::optional<ChatRowStyle> &style, int width, const Watch &watch)
{
    std::unordered_map<QString, std::unique_ptr<Entry>> previous;
    for (auto &entry : m_rows) {
        const QString id = entry->row->message().id;
        previous.emplace(id, std::move(entry));
    }
    const std::size_t before = m_rows.size();
    m_rows.clear();
    // Unequal counts reveal rows that went even if all others are unchanged: A, B, C becoming A, B
    // compares 3 with 2. A swap of one row for another keeps the counts equal and is caught below,
    // where the new entry is marked.
    bool changed = previous.size() != std::size_t(messages.size()) || before != previous.size();
    for (const ChatMessage &message : messages) {
        auto found = previous.find(message.id);
        std::unique_ptr<Entry> entry;
        if (found != previous.end()) {
            entry = std::move(found->second);
            // Erased once taken, so a second message with the same id gets a row of its own
            // instead of the emptied pointer.
            previous.erase(found);
            if (entry->row->setMessage(message)) {
                entry->changed = true;
                watch(*entry->row);
            }
        } else {
            entry = make(message, style, width, watch);
            entry->changed = true;
        }
        // A mark left from an earlier update that takeChanges hasn't cleared counts as well.
        changed = changed || entry->changed;
        m_rows.push_back(std::move(entry));
    }
    return changed;
}

void ChatRowColumn::takeChanges(const ChatRowStyle &style, int width)
{
    for (const auto &entry : m_rows) {
        if (entry->changed || !entry->measured) {
            entry->changed = false;
            if (const auto known = entry->row->knownHeight(width)) {
                entry->height = *known;
                entry->measured = true;
            } else {
                entry->height = entry->row->estimate(style, width);
                entry->measured = false;
            }
        }
    }
}

void ChatRowColumn::restyle(const ChatRowStyle &style, int width, bool keepAnswers)
{
    for (const auto &entry : m_rows) {
        if (keepAnswers && entry->row->kind() == ChatMessageRow::Kind::answer)
            continue;
        entry->row->restyle();
        entry->measured = false;
        entry->height = entry->row->estimate(style, width);
    }
}

int ChatRowColumn::measureFromEnd(const ChatRowStyle &style, int width, int filled, int height,
                                  bool again)
{
    int measured = 0;
    for (auto it = m_rows.rbegin(); it != m_rows.rend() && filled < height; ++it) {
        if (again || !(*it)->measured) {
            (*it)->height = (*it)->row->height(style, width);
            (*it)->measured = true;
            ++measured;
        }
        // Rows measured earlier fill space too, though they aren't counted. With filled 0, height
        // 600 and rows of 200, the sum runs 224, 448, 672 and stops after three.
        filled += (*it)->height + ChatRowStyle::rowSpacing;
    }
    return measured;
}

int ChatRowColumn::measureDown(std::size_t first, int bottom, const ChatRowStyle &style, int width)
{
    int measured = 0;
    // The tops don't move while heights change in this loop, so the offsets must be updated again
    // afterwards.
    for (std::size_t i = first; i < m_rows.size() && m_offsets[i] < bottom; ++i) {
        Entry &entry = *m_rows[i];
        if (entry.measured)
            continue;
        entry.height = entry.row->height(style, width);
        entry.measured = true;
        ++measured;
    }
    return measured;
}

void ChatRowColumn::updateOffsets()
{
    m_offsets.resize(m_rows.size() + 1);
    int y = m_topPadding;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_offsets[i] = y;
        y += m_rows[i]->height + ChatRowStyle::rowSpacing;
    }
    // With padding 16 and heights 100 and 50 the offsets are 16, 140 and 214, the last including
    // the spacing below the final row.
    m_offsets[m_rows.size()] = y;
}

int ChatRowColumn::rowAbove(int y) const
{
    // Finds the first top beyond y and steps back one: for tops 16, 140 and an end of 214, y 10
    // gives -1, 140 gives 1 and 214 gives 2.
    const auto after = std::upper_bound(m_offsets.begin(), m_offsets.end(), y);
    return int(after - m_offsets.begin()) - 1;
}

bool ChatRowColumn::shows(std::size_t index, int viewTop, int viewBottom) const
{
    // Both comparisons are strict, so a row that merely touches an edge of the view isn't shown,
    // nor is one with only its spacing inside.
    return m_offsets[index] + m_rows[index]->height > viewTop && m_offsets[index] < viewBottom;
}

} // namespace tavrik
