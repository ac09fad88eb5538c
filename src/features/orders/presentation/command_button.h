#pragma once

#include "core/design/theme/theme_color.h"

#include <QPushButton>

namespace tavrik {

class CircularProgress;

// A push button with a leading icon of the icon font (20 px) that, while busy, is disabled and
// shows a 14 px progress ring in the icon's place.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    // variant: the theme's button variant ("filled", "outlined"); ringColor: the ring's colour.
    CommandButton(char32_t icon, const QString &label, const char *variant, ThemeColor iconColor,
                  QWidget *parent = nullptr);

    // The two kinds the order sections use, named `objectName`: a filled button with its glyph
    // in the on-primary colour, an outlined one with its glyph in the primary colour.
    static CommandButton *filled(char32_t icon, const QString &label, const char *objectName);
    static CommandButton *outlined(char32_t icon, const QString &label, const char *objectName);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    CircularProgress *ring() const { return m_ring; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void paintIconGlyph();
    void placeRing();

    char32_t m_icon;
    ThemeColor m_iconColor;
    CircularProgress *m_ring;
    bool m_busy = false;
};

} // namespace tavrik
