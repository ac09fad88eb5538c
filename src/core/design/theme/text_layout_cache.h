#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStringList>

namespace tavrik {

// The texts painted rows laid out lately: wrapped lines, elided lines, widths and shaped lines,
// each kept with everything its layout depends on: the way it was laid out, the text, the font
// (which follows the theme and the text scale), the width, the lines allowed and the direction.
// A row painted again with all of these the same shapes nothing anew; a change of any is another
// entry. Bounded: it keeps two generations, and a text not asked for during a whole generation is
// dropped with it, so memory stays the same however many rows a list holds or scrolls past.
class TextLayoutCache
{
public:
    using LayOutLines = QStringList (*)(const QString &text, const QFont &font, double width,
                                        int maxLines);
    using Measure = double (*)(const QString &text, const QFont &font);

    // How many texts one generation keeps before it becomes the older one.
    static constexpr int generationSize = 1024;

    // The one the painted rows share (the UI thread's).
    static TextLayoutCache &shared();

    QStringList lines(LayOutLines layOut, const QString &text, const QFont &font, double width,
                      int maxLines);
    double advance(Measure measure, const QString &text, const QFont &font);
    // The text on one line (unbounded, in that direction), shaped once to draw many times.
    // QPainter draws it from its kept glyphs on the raster engine and lays it out afresh on
    // any other device, where the text itself reaches the device.
    // dpi: the device's, which the font's glyphs are shaped for.
    QStaticText shapedLine(const QString &text, const QFont &font, Qt::LayoutDirection direction,
                           int dpi);

    // How many texts it keeps.
    int size() const { return int(m_current.size() + m_older.size()); }
    void clear();

    struct Key
    {
        LayOutLines layOut = nullptr;
        Measure measure = nullptr;
        QString text;
        QFont font;
        double width = 0.0;
        int maxLines = 0;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto; // of a shaped line
        int dpi = 0;                                             // of a shaped line

        friend bool operator==(const Key &, const Key &) = default;
    };

private:
    struct Entry
    {
        QStringList lines;
        double advance = 0.0;
        QStaticText shaped;
    };

    // The entry kept for key (moved up from the older generation when it is there), or null.
    Entry *find(const Key &key);
    Entry &add(Key key, Entry entry);

    QHash<Key, Entry> m_current;
    QHash<Key, Entry> m_older;
};

size_t qHash(const TextLayoutCache::Key &key, size_t seed = 0) noexcept;

} // namespace tavrik
