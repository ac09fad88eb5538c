/*
 * Builds a modal bottom sheet with a heading, a close button and a scrolling column of tiles, and
 * reports the outcome through one signal. A tile click, a rejection and destruction all end in
 * choose(), where m_chosen lets the first through and drops the rest.
 */
#include "core/design/lists/filter_sheet.h"

#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

FilterSheet::FilterSheet(QWidget *parent, const QString &title, const QString &closeLabel,
                         const QStringList &labels, const QList<bool> &selected)
    : ModalPanel(parent, Placement::bottom)
    , m_close(new IconButton(glyph::close, closeLabel))
{
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 8, 12);
    auto *heading = new TextBlock(title, TextRole::titleLarge);
    header->addWidget(heading, 1, Qt::AlignVCenter);
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    connect(m_close, &QToolButton::clicked, this, &ModalPanel::reject);

    auto *list = new QWidget;
    auto *tiles = new QVBoxLayout(list);
    tiles->setContentsMargins(0, 0, 0, 16);
    tiles->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        // value() gives false past the end, so a selected list shorter than labels leaves the
        // remaining tiles unselected. With {false, false, true} the default button ends on tile 2;
        // with several selected, the last one keeps it.
        auto *tile = new FilterTile(labels.at(i), selected.value(i));
        connect(tile, &FilterTile::clicked, this, [this, i] { choose(i); });
        tiles->addWidget(tile);
        m_tiles.append(tile);
        // The sheet opens on the current choice (else "All"), which Enter keeps.
        if (selected.value(i) || !defaultButton())
            setDefaultButton(tile);
    }
    auto *scroll = new QScrollArea;
    makeFocusContainer(scroll);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // on the sheet's own surface
    // As high as the tiles need; the sheet's own limit makes the rest scroll.
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    scroll->setMaximumHeight(list->sizeHint().height());
    column->addWidget(scroll);

    connect(this, &ModalPanel::rejected, this, [this] { choose(-1); });
}

FilterSheet::~FilterSheet()
{
    // Connected slots can still hear the -1 here, before the base classes are destroyed.
    choose(-1);
}

void FilterSheet::choose(int index)
{
    if (m_chosen)
        return;
    // Set before the signal, so a slot that closes the sheet cannot cause a second emission.
    m_chosen = true;
    Q_EMIT chosen(index);
    // -1 comes from a rejection or the destructor, when the sheet is already going away.
    if (index >= 0)
        accept();
}

} // namespace tavrik
