#include "core/design/controls/readable_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tavrik {

namespace {
// The label is drawn a little inside the field the style reports.
constexpr int comboLabelInset = 4;
} // namespace

ReadableComboBox::ReadableComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, &ReadableComboBox::followText);
}

int ReadableComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return std::max(0, field.width() - comboLabelInset);
}

bool ReadableComboBox::isTextCut() const
{
    return fontMetrics().horizontalAdvance(currentText()) > textRoom();
}

void ReadableComboBox::followText()
{
    setToolTip(isTextCut() ? currentText() : QString());
}

void ReadableComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the chosen text cut in the middle.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable())
        option.currentText = shownText(option.currentText);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString ReadableComboBox::shownText(const QString &text) const
{
    const QFontMetrics metrics = fontMetrics();
    const int room = textRoom();
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    // A choice ending in its code, "Name (CODE)", keeps the code whole and cuts the name.
    const qsizetype codeStart =
        text.endsWith(QLatin1Char(')')) ? text.lastIndexOf(QLatin1String(" (")) : -1;
    if (codeStart > 0) {
        const QString code = text.mid(codeStart);
        const int nameRoom = room - metrics.horizontalAdvance(code);
        if (nameRoom > metrics.horizontalAdvance(QStringLiteral("W…")))
            return metrics.elidedText(text.left(codeStart), Qt::ElideRight, nameRoom) + code;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, room);
}

void ReadableComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    followText();
}

} // namespace tavrik
