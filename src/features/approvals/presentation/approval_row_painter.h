#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/time/clock_provider.h"
#include "features/approvals/domain/pending_action.h"

#include <QFont>

#include <functional>
#include <memory>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// The card of one pending action, painted: the agent's skill (two lines at most) with its status
// chip, the record it is about (beside the chip when there is no skill), the preview box (labels
// in a column as wide as the widest), the expiry line, and, while the action is pending and not
// expired, "Reject" and "Approve" as two pressable parts of equal width. Expiry is judged with
// the clock at every measure and paint. The busy state of an action lives outside the row (by
// its name): both buttons are disabled and the approve button shows the busy dots at the phase
// given.
class ApprovalRowPainter : public ListRowPainter<PendingAction>
{
public:
    enum Part { rejectPart = 0, approvePart = 1 };

    struct Context
    {
        std::shared_ptr<const AppLocalizations> l10n;
        std::shared_ptr<const DisplayFormats> formats;
        Clock clock;
        std::function<bool(const QString &name)> isBusy;
        std::function<double()> busyPhase; // 0 … 1 through the dots' cycle; <0: dots at rest
    };

    static constexpr int padding = 16;
    static constexpr int gap = 8;
    static constexpr int titleLines = 2;
    static constexpr int previewPadding = 12;
    static constexpr int labelGap = 16;
    static constexpr int expiryIconSize = 16;
    static constexpr int buttonGap = 8;

    explicit ApprovalRowPainter(Context context);

    int height(const PendingAction &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const PendingAction &row,
               const RowPaintState &state) const override;
    QString accessibleText(const PendingAction &row) const override;
    QList<RowPart> parts(const PendingAction &row, const QRect &rect) const override;

    // The chip's label and whether the action counts as expired now.
    QString chipLabel(const PendingAction &row) const;
    bool isExpired(const PendingAction &row) const;
    // "Expires: Jan 5 14:30" or "Expired: …"; empty without expiry.
    QString expiryText(const PendingAction &row) const;
    // A preview value as shown: a number in the language's decimal pattern ("11 545 000", "—"
    // beyond the range of figures), any other value as its text, trimmed.
    QString shownValue(const ActionPreviewField &field) const;

private:
    struct Layout;
    Layout layOut(const PendingAction &row, const QRect &rect) const;
    void paintButton(QPainter &painter, const QRect &rect, Part part, bool enabled,
                     RowPartLook look, bool busy) const;

    Context m_context;
};

} // namespace tavrik
