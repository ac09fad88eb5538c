#pragma once

#include "core/status/status_intent.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace tavrik {

// A status as a small pill in its intent's colour: the colour at 12 % behind the intent's icon
// and the label. Read by assistive technology as one node, "Status: " and the label. Given less
// room than its label needs (a state beside a text from outside, TextWithStateLayout), it cuts
// the label with an ellipsis and shows it whole in its tool tip.
class StatusChip : public QWidget
{
    Q_OBJECT
public:
    StatusChip(const QString &label, StatusIntent intent, bool hideIcon = false,
               QWidget *parent = nullptr);

    QString label() const { return m_label; }
    StatusIntent intent() const { return m_intent; }
    bool showsIcon() const { return !m_hideIcon; }
    // Another icon in place of the intent's own (a severity with an icon of its own).
    void setIcon(char32_t icon);
    char32_t icon() const;

    // The size and look of a chip, for painted rows that draw one without a widget.
    static QSize sizeFor(const QString &label, bool hideIcon = false);
    static void paint(QPainter &painter, const QRectF &rect, const QString &label,
                      StatusIntent intent, bool hideIcon = false);
    static void paintWithIcon(QPainter &painter, const QRectF &rect, const QString &label,
                              StatusIntent intent, std::optional<char32_t> icon);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_label;
    StatusIntent m_intent;
    bool m_hideIcon;
    std::optional<char32_t> m_icon;
};

} // namespace tavrik
