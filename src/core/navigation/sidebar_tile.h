#pragma once

#include "core/design/theme/rounded_surface.h"

#include <QAbstractButton>
#include <QVariantAnimation>

#include <chrono>
#include <optional>

class QLabel;
class QHBoxLayout;

namespace tavrik {

class AppIcon;

// A row of the sidebar: an optional icon and a one-line label on a rounded surface that fills
// with the primary colour when selected. Focusable; Enter and Space choose it.
class SidebarTile : public QAbstractButton
{
    Q_OBJECT
public:
    // The fill blends over this time also when animations are switched off: a soft change of
    // tint, unlike the icon's fill, which then changes at once.
    static constexpr std::chrono::milliseconds fillDuration{200};

    // fillOpacity: the primary colour's opacity when selected (0.12 entries, 0.04 threads).
    SidebarTile(std::optional<char32_t> icon, double fillOpacity, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // A widget at the end of the row (the conversation menu).
    void setTrailing(QWidget *widget);
    // The space above and below the row's content: 12, less in a sidebar too short for that.
    void setInset(int inset);
    // The tile's height with that inset.
    int heightFor(int inset) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The colours follow the tile's state and theme once it is shown.
    void showEvent(QShowEvent *event) override;

private:
    void applyColors();
    QFont labelFont() const;
    void elide();

    AppIcon *m_icon = nullptr;
    QLabel *m_label;
    QHBoxLayout *m_row;
    QString m_fullLabel;
    double m_fillOpacity;
    bool m_selected = false;
    bool m_firstShow = true;
    int m_inset = 12;
    double m_fill = 0.0;
    QVariantAnimation m_animation;
    // The selected fill and the hover tint, each drawn at its strength from one picture.
    RoundedSurface m_fillSurface;
    RoundedSurface m_hoverSurface;
};

} // namespace tavrik
