/*
 * Opens a filter sheet and suspends the calling coroutine until an index is chosen, which it
 * returns.
 */
#include "core/design/show_filter_sheet.h"

#include "core/design/answer_relay.h"
#include "core/design/filter_sheet.h"

#include <QCoro/QCoroSignal>

namespace tavrik {

QCoro::Task<int> openFilterSheet(QWidget *parent, QString title, QString closeLabel,
                                 QStringList labels, QList<bool> selected)
{
    // Lives in the coroutine's frame, so it outlasts the suspension below, while the sheet deletes
    // itself on closing.
    AnswerRelay relay;
    auto *sheet = new FilterSheet(parent, title, closeLabel, labels, selected);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(sheet, &FilterSheet::chosen, &relay, &AnswerRelay::relay);
    sheet->open();
    const int index = co_await qCoro(&relay, &AnswerRelay::answered);
    co_return index;
}

} // namespace tavrik
