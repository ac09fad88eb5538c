#pragma once

#include "core/design/theme/app_typography.h"
#include "core/design/theme/status_colors.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrik {

// The content of a card of the order's blocks (a work order, a delivery note), drawn in one
// widget: a title of one line with an optional status chip at its end, then lines of one line
// each, cut with an ellipsis. Its height follows from the number of lines alone, so a block of a
// hundred cards is laid out without measuring any text.
class OrderLinesCard : public QWidget
{
    Q_OBJECT
public:
    struct Chip
    {
        QString label;
        StatusIntent intent = StatusIntent::neutral;
    };
    struct Line
    {
        QString text;
        char32_t icon = 0;   // none: the text starts at the indent
        bool danger = false; // icon and text in the error colour, else muted
        TextRole role = TextRole::bodyMedium;
        int indent = 0;
    };

    OrderLinesCard(QString title, std::optional<Chip> chip, QList<Line> lines, int spacing,
                   QWidget *parent = nullptr);

    // Shows another reading of the same record in place: the card around it keeps the focus.
    void setContent(QString title, std::optional<Chip> chip, QList<Line> lines);

    const QString &title() const { return m_title; }
    const std::optional<Chip> &chip() const { return m_chip; }
    const QList<Line> &lines() const { return m_lines; }
    // The title and every line, as shown.
    QStringList texts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int titleHeight() const;
    int lineHeight(const Line &line) const;
    int contentHeight() const;

    QString m_title;
    std::optional<Chip> m_chip;
    QList<Line> m_lines;
    int m_spacing;
};

} // namespace tavrik
