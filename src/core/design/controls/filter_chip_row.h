#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

class QLayout;

namespace tavrik {

class FilterChip;

// A row of filter chips in groups that scrolls sideways when the window is narrower than the
// row, or wraps onto further lines (for a few chips that must all be seen, counts included);
// chips added to a shown row (a group that comes with a choice) are scrolled into view. The
// owner describes every chip again whenever its filter changes; a chip keeps its widget (and with
// it the keyboard focus) as long as its key stays in the row, so the row can be described on every
// build. The key is the chip's object name.
class FilterChipRow : public QScrollArea
{
    Q_OBJECT
public:
    struct Chip
    {
        QString key;
        QString label;
        std::optional<char32_t> icon;
        bool selected = false;
        // Runs with the state the user asks for: true to turn the chip on, false to turn it off.
        std::function<void(bool on)> onToggled;
    };
    using Group = QList<Chip>;
    // What the row does with chips that do not fit its width.
    enum class Overflow { scroll, wrap };

    explicit FilterChipRow(int chipGap = 8, int groupGap = 12, QWidget *parent = nullptr,
                           Overflow overflow = Overflow::scroll);

    void setGroups(const QList<Group> &groups);

    // The chip of that key, or null when the row has none.
    FilterChip *chip(const QString &key) const;
    QStringList keys() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    void showAdded(const QList<QPointer<FilterChip>> &added);
    void addGap(int width);
    void addStretch();

    int m_chipGap;
    int m_groupGap;
    Overflow m_overflow;
    QWidget *m_strip;
    QLayout *m_layout;
    QList<FilterChip *> m_chips; // in the order shown
    QHash<FilterChip *, std::function<void(bool)>> m_actions;
};

} // namespace tavrik
