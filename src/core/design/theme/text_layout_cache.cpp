/*
 * Answers three kinds of question through one store: each builds a key, looks it up with find, and
 * on a miss computes the result and hands it to add. The function pointers in the key keep the
 * kinds apart, as a shaped line has neither. Results are returned by value, so callers hold
 * nothing that a later add could move or drop.
 */
#include "core/design/theme/text_layout_cache.h"

#include <QTextOption>

namespace tavrik {

size_t qHash(const TextLayoutCache::Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.width, key.maxLines,
                      reinterpret_cast<quintptr>(key.layOut),
                      reinterpret_cast<quintptr>(key.measure), int(key.direction), key.dpi);
}

TextLayoutCache &TextLayoutCache::shared()
{
    static TextLayoutCache cache;
    return cache;
}

void TextLayoutCache::clear()
{
    m_current.clear();
    m_older.clear();
}

TextLayoutCache::Entry *TextLayoutCache::find(const Key &key)
{
    if (const auto kept = m_current.find(key); kept != m_current.end())
        return &kept.value();
    const auto older = m_older.find(key);
    if (older == m_older.end())
        return nullptr;
    // Taken out of the older generation before add runs, because add replaces that whole
    // generation when the current one is full.
    Entry entry = std::move(older.value());
    m_older.erase(older);
    return &add(key, std::move(entry));
}

TextLayoutCache::Entry &TextLayoutCache::add(Key key, Entry entry)
{
    // Checked before inserting, so a generation never passes 1024 entries and both together never
    // pass 2048. Moving the full one over the older one drops what was left there.
    if (m_current.size() >= generationSize) {
        m_older = std::move(m_current);
        m_current = {};
    }
    return m_current.insert(std::move(key), std::move(entry)).value();
}

QStringList TextLayoutCache::lines(LayOutLines layOut, const QString &text, const QFont &font,
                                   double width, int maxLines)
{
    Key key{layOut, nullptr, text, font, width, maxLines};
    if (const Entry *kept = find(key))
        return kept->lines;
    Entry entry;
    entry.lines = layOut(text, font, width, maxLines);
    return add(std::move(key), std::move(entry)).lines;
}

double TextLayoutCache::advance(Measure measure, const QString &text, const QFont &font)
{
    Key key{nullptr, measure, text, font};
    if (const Entry *kept = find(key))
        return kept->advance;
    Entry entry;
    entry.advance = measure(text, font);
    return add(std::move(key), std::move(entry)).advance;
}

QStaticText TextLayoutCache::shapedLine(const QString &text, const QFont &font,
                                        Qt::LayoutDirection direction, int dpi)
{
    Key key{nullptr, nullptr, text, font, 0.0, 1, direction, dpi};
    if (const Entry *kept = find(key))
        return kept->shaped;
    Entry entry;
    entry.shaped.setText(text);
    entry.shaped.setTextFormat(Qt::PlainText);
    // Absolute alignment keeps right-to-left text at the left edge instead of mirroring it.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    entry.shaped.setTextOption(option);
    // Shaped before it is stored, so the copies handed out already carry the glyphs.
    entry.shaped.prepare(QTransform(), font);
    return add(std::move(key), std::move(entry)).shaped;
}

} // namespace tavrik
