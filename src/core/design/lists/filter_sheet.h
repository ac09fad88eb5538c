#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QList>
#include <QStringList>

namespace tavrik {

class FilterTile;
class IconButton;

// The bottom sheet of one filter: the title with a close button, then one tile per choice
// ("All" first), scrolling within the sheet when they do not fit. chosen() is emitted exactly
// once: with the index of the tapped tile, or -1 when the sheet was closed without a choice
// (the close button, a click outside, Esc, or the sheet going away).
class FilterSheet : public ModalPanel
{
    Q_OBJECT
public:
    FilterSheet(QWidget *parent, const QString &title, const QString &closeLabel,
                const QStringList &labels, const QList<bool> &selected);
    ~FilterSheet() override;

    const QList<FilterTile *> &tiles() const { return m_tiles; }
    IconButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void chosen(int index);

private:
    void choose(int index);

    QList<FilterTile *> m_tiles;
    IconButton *m_close;
    bool m_chosen = false;
};

} // namespace tavrik
