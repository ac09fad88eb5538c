#include "core/design/layout/keyed_widgets.h"

#include "core/design/layout/focus_place.h"
#include "core/design/layout/retire_widget.h"

#include <QApplication>
#include <QBoxLayout>

namespace tavrik {

namespace {

bool holdsFocus(const QWidget *widget)
{
    QWidget *focused = QApplication::focusWidget();
    return widget && focused && (focused == widget || widget->isAncestorOf(focused));
}

// The control of `drawn` that stands where `focused` stood in `old`: `drawn` itself for `old`,
// else the one control of the same name inside it.
QWidget *counterpart(const QWidget *focused, const QWidget *old, QWidget *drawn)
{
    if (focused == old)
        return FocusPlace::isTabStop(drawn) ? drawn : nullptr;
    if (focused->objectName().isEmpty())
        return nullptr;
    const auto named = drawn->findChildren<QWidget *>(focused->objectName());
    return named.size() == 1 && FocusPlace::isTabStop(named.first()) ? named.first() : nullptr;
}

} // namespace

void retireKeyedWidgets(const QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> &replaced,
                        const QList<QPointer<QWidget>> &gone, QWidget *keeper)
{
    for (const auto &[old, drawn] : replaced) {
        if (holdsFocus(old)) {
            QWidget *focused = QApplication::focusWidget();
            QWidget *next = drawn ? counterpart(focused, old, drawn) : nullptr;
            if (!next)
                next = FocusPlace::waitingPlace(focused, keeper);
            if (next)
                next->setFocus(Qt::OtherFocusReason);
        }
        retireWidget(old);
    }
    for (const QPointer<QWidget> &widget : gone) {
        if (holdsFocus(widget)) {
            if (QWidget *wait = FocusPlace::waitingPlace(QApplication::focusWidget(), keeper))
                wait->setFocus(Qt::OtherFocusReason);
        }
        retireWidget(widget);
    }
}

void arrangeWidgets(QBoxLayout *column, const QList<QWidget *> &widgets, int trailing)
{
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *widget = widgets[i];
        QLayoutItem *standing = i < column->count() - trailing ? column->itemAt(i) : nullptr;
        if (standing && standing->widget() == widget)
            continue;
        if (const int at = column->indexOf(widget); at >= 0)
            delete column->takeAt(at);
        column->insertWidget(i, widget);
        widget->show();
    }
    while (column->count() - trailing > widgets.size())
        delete column->takeAt(static_cast<int>(widgets.size()));
}

} // namespace tavrik
