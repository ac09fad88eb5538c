#pragma once

#include "core/design/theme/text_color.h"

#include <QColor>
#include <QRectF>
#include <QToolButton>

#include <optional>

class QPainter;

namespace tavrik {

class AppTheme;

// A round 40 px button showing one glyph of the icon font, with a tool tip that also names it
// for assistive technology. The tool tip is shown as plain text (it may name a record).
class IconButton : public QToolButton
{
    Q_OBJECT
public:
    IconButton(char32_t icon, const QString &toolTip, int iconSize = 24, QWidget *parent = nullptr);

    char32_t icon() const { return m_icon; }
    // Shows another glyph (a button that toggles between two faces).
    void setGlyph(char32_t icon);
    // The glyph's colour role; onSurfaceVariant unless set.
    void setIconColor(TextColor role);
    // A small dot at the icon's top right corner, in the error colour (a filter that is set).
    void setBadgeVisible(bool visible);
    bool isBadgeVisible() const { return m_badge; }
    // A count on the icon's top right corner (unread notifications): nothing at 0 or below,
    // "999+" above 999. The count is also told to assistive technology with the tool tip.
    void setBadgeCount(int count);
    int badgeCount() const { return m_count; }
    // The text a count badge shows; empty when it shows none.
    static QString badgeText(int count);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int buttonSize = 40;
    static constexpr double countHeight = 16.0;
    static constexpr double countPadding = 4.0;

    static QRectF countPill(const QString &text);
    void paintCount(QPainter &painter, const QString &text, const AppTheme &theme) const;

    char32_t m_icon;
    int m_iconSize;
    TextColor m_role = TextColor::onSurfaceVariant;
    bool m_badge = false;
    int m_count = 0;
    QString m_label; // the tool tip as given: toolTip() holds it escaped when it looks like HTML
};

} // namespace tavrik
