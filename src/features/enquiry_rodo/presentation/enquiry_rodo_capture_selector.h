#pragma once

#include "features/enquiry_rodo/domain/capture_summary.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;

namespace tavrik {

class AppLocalizations;

// The choice of capture above the pipeline: a label and a drop-down of the captures.
class EnquiryRodoCaptureSelector : public QWidget
{
public:
    struct Entry
    {
        QString name;
        QString text;
    };

    // One entry per loaded capture; a chosen capture the list does not hold (a link to an older
    // one, or one a reload dropped) stays listed first, so the selector always shows it, worded
    // from `chosenRead` when that is the chosen capture as read.
    static QList<Entry> entriesFor(const QList<CaptureSummary> &captures,
                                   const std::optional<QString> &chosen,
                                   const CaptureSummary *chosenRead);
    // Changes whenever the entries or the choice do.
    static QString keyOf(const QList<Entry> &entries, const std::optional<QString> &chosen);

    // Made into the page already in place, at the top of `into`: a drop-down brings its whole
    // pop-up along, which every move into a new parent would style again. `choose` hears of a
    // capture the user picked.
    EnquiryRodoCaptureSelector(const AppLocalizations &l10n, QBoxLayout *into,
                               std::function<void(const QString &)> choose);

    // Lists the entries with `chosen` current; shown only while there is a choice.
    void showEntries(const QList<Entry> &entries, const std::optional<QString> &chosen);

private:
    QComboBox *m_box;
};

} // namespace tavrik
