#pragma once

#include "features/bazis/domain/bazis_product.h"

#include <QList>
#include <QWidget>

#include <map>
#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// One list of a product (its parts, materials or operations) drawn in full as a single painted
// widget as tall as its rows, with dividers between them: an export may hold thousands of
// rows, and no row is a widget of its own. Only the rows in view are painted.
class BazisRowsView : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { parts, materials, operations };
    struct Piece;    // one text or chip of a row, placed
    struct Measures; // the rows' fonts and the sizes of their texts

    BazisRowsView(std::shared_ptr<const BazisProduct> product, Kind kind,
                  std::shared_ptr<const AppLocalizations> l10n, QWidget *parent = nullptr);
    ~BazisRowsView() override;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    int rowCount() const;
    // The text lines of a row as they are drawn (for the keyboard's readers and tests).
    QStringList rowTexts(int row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The rows' tops at a width, one more entry for the bottom.
    QList<int> topsFor(int width) const;
    Measures &measures() const;
    QList<Piece> pieces(int row, int width, int *height) const;

    std::shared_ptr<const BazisProduct> m_product;
    Kind m_kind;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    mutable std::unique_ptr<Measures> m_measures;
    // The rows' tops at the few widths a settling layout asks for in turn (with and without the
    // scroll bar, before and after the column takes its width): each is laid out once.
    mutable std::map<int, QList<int>> m_topsByWidth;
    mutable int m_lastWidth = -1;
};

} // namespace tavrik
