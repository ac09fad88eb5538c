#pragma once

#include "core/state/container.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QPushButton;

namespace tavrik {

class AppIcon;
class TextBlock;
class WatchScope;

// The strip above the branch pages while an update is available: the headline, the release
// notes, and an "Update" button (the percentage while the package downloads). A click anywhere
// on it opens the update dialog. Takes no space while there is no update; a mandatory update
// is tinted in the danger colour, any other in the info colour.
class UpdateBanner : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateBanner(Container &container, QWidget *parent = nullptr);

    // The tint being painted now (the intent colour at 12 %, or on its way to it).
    QColor tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();
    void tintTowards(const QColor &intent);
    void openDialog();

    Container &m_container;
    WatchScope *m_scope;
    AppIcon *m_icon;
    TextBlock *m_headline;
    TextBlock *m_notes;
    QPushButton *m_button;
    TextBlock *m_percentage;
    QColor m_tint;
    QColor m_intent;
    QVariantAnimation m_tintAnimation;
};

} // namespace tavrik
