#pragma once

#include <QPushButton>

namespace tavrik {

class AppBusyIndicator;

// A push button of the theme (filled unless a variant is given) that, while busy, is disabled
// and shows the three-dot busy indicator (size 20) in place of its label.
class BusyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BusyButton(const QString &label = {}, const char *variant = nullptr,
                        QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // An icon of the icon font before the label, hidden with the label while busy.
    void setGlyph(char32_t glyph);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void showGlyph();

    QString m_label;
    bool m_busy = false;
    char32_t m_glyph = 0;
    QSize m_labelHint;
    AppBusyIndicator *m_indicator;
};

} // namespace tavrik
