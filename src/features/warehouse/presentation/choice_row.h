#pragma once

#include "features/warehouse/presentation/purchasing_texts.h"

#include <QAbstractButton>

namespace tavrik {

// One choice of a purchasing dialog: a radio mark, the title over the subtitle (each one line,
// cut with an ellipsis) and the amount at the right. Checkable; in an exclusive button group the
// arrow keys move the choice.
class ChoiceRow : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChoiceRow(ChoiceRowTexts texts, QWidget *parent = nullptr);

    const ChoiceRowTexts &texts() const { return m_texts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ChoiceRowTexts m_texts;
    bool m_hovered = false;
};

} // namespace tavrik
