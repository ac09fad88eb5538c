#pragma once

#include "features/warehouse/presentation/purchasing_texts.h"

#include <QAbstractButton>

namespace tavrik {

// One choice of a purchasing dialog: a radio mark, the title over the subtitle (each wrapped onto
// as many lines as it needs) and the amount at the right. Checkable; in an exclusive button group
// the arrow keys move the choice.
class ChoiceRow : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChoiceRow(ChoiceRowTexts texts, QWidget *parent = nullptr);

    const ChoiceRowTexts &texts() const { return m_texts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    double trailingWidth() const;
    // The width the title and subtitle wrap at in a row that wide.
    double textWidthAt(int width) const;

    ChoiceRowTexts m_texts;
    bool m_hovered = false;
};

} // namespace tavrik
