/*
 * Opens a filter sheet that deletes itself when closed, and completes with the index the sheet
 * reports.
 */
#include "core/design/lists/show_filter_sheet.h"

#include "core/async/next_signal.h"
#include "core/design/lists/filter_sheet.h"

namespace tavrik {

QCoro::Task<int> openFilterSheet(QWidget *parent, QString title, QString closeLabel,
                                 QStringList labels, QList<bool> selected)
{
    auto *sheet = new FilterSheet(parent, title, closeLabel, labels, selected);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Made before open(), so it is in place once the sheet shows.
    NextSignal choice(sheet, &FilterSheet::chosen);
    sheet->open();
    co_return co_await choice;
}

} // namespace tavrik
