#pragma once

#include "core/design/theme/theme_color.h"

#include <QPushButton>

#include <optional>

namespace tavrik {

// The push button a write runs from (bound to its WriteRun): while busy it is disabled, keeps
// the size of its label, and an indicator shows that the press is being worked on. The theme's
// variant (filled unless given), the leading glyph and the indicator are its look; everything
// else is the same for every such button.
class BusyButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Indicator {
        dots,       // the three-dot busy indicator (20) in place of the label
        ring,       // a progress ring in place of the label
        ringAtGlyph // a progress ring in the leading glyph's place; the label stays
    };

    struct Look
    {
        Indicator indicator = Indicator::dots;
        const char *variant = nullptr;
        std::optional<char32_t> glyph;
        int glyphSize = 18;
        int ringSize = 20;
        // The ring's colour; the ring's own (primary) when empty.
        ThemeColor ringColor;

        // A dialog's confirming button: the ring stands in for the label.
        static Look confirming();
        // A form's saving button: a 20 px ring over the glyph, in the muted text colour that
        // stands out on the disabled fill in both themes.
        static Look saving(std::optional<char32_t> glyph);
        // A record's command (filled or outlined): a 14 px ring over the 20 px glyph, in the
        // disabled label's colour.
        static Look command(char32_t glyph, const char *variant);
    };

    explicit BusyButton(const QString &label = {}, const char *variant = nullptr,
                        QWidget *parent = nullptr);
    BusyButton(const QString &label, Look look, QWidget *parent = nullptr);

    // A record's command, named `objectName`.
    static BusyButton *filled(char32_t glyph, const QString &label, const char *objectName);
    static BusyButton *outlined(char32_t glyph, const QString &label, const char *objectName);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // An icon of the icon font before the label.
    void setGlyph(char32_t glyph);
    // What shows the busy state: an AppBusyIndicator or a CircularProgress.
    QWidget *indicator() const { return m_indicator; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool keepsLabel() const { return m_look.indicator == Indicator::ringAtGlyph; }
    void followTheme();
    void showGlyph();
    void place();

    Look m_look;
    QString m_label;
    bool m_busy = false;
    QSize m_labelHint;
    QWidget *m_indicator;
};

} // namespace tavrik
