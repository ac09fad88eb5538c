#pragma once

#include "features/admin_stats/domain/admin_stats.h"

#include <QList>
#include <QWidget>

namespace tavrik {

class AppLocalizations;
class KpiTile;

// The four key figures of the period: one row from 600 px of width, else two rows of two; each
// row as high as a key-figure tile needs at the text scale.
class FunnelGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int oneRowWidth = 600;

    FunnelGrid(const AppLocalizations &l10n, const AdminStats &stats, QWidget *parent = nullptr);

    bool isOneRow() const { return m_oneRow; }
    const QList<KpiTile *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    int columnsAt(int width) const;
    int tileWidthAt(int width) const;
    // Each line of tiles is as tall as its tallest tile (a label may wrap at a narrow width).
    QList<int> lineHeightsAt(int width) const;

    QList<KpiTile *> m_tiles;
    bool m_oneRow = true;
};

// What the statistics say: the empty state when nothing was caught, else the verdict banner,
// "My work" with the key figures and the summary for the hiring decision.
QWidget *adminStatsContent(const AppLocalizations &l10n, const AdminStats &stats);

} // namespace tavrik
