#pragma once

#include "core/design/overlays/modal_panel.h"
#include "features/approvals/domain/pending_action.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tavrik {

class AppLocalizations;

// Asks why an action is rejected: the record it is about, then the reason field (focused, one
// line growing to three). "Reject" answers with the text trimmed (possibly empty); "Cancel",
// Esc or a click outside answer with none.
class RejectReasonDialog : public ModalPanel
{
    Q_OBJECT
public:
    static constexpr int maxLines = 3;

    RejectReasonDialog(QWidget *parent, const PendingAction &action, const AppLocalizations &l10n);
    ~RejectReasonDialog() override;

    QPlainTextEdit *field() const { return m_field; }
    QPushButton *rejectButton() const { return m_reject; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void answered(std::optional<QString> reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(std::optional<QString> reason);
    void fitField();

    QPlainTextEdit *m_field;
    QPushButton *m_cancel;
    QPushButton *m_reject;
    bool m_answered = false;
};

// Opens the dialog over the parent's window and waits for its answer.
QCoro::Task<std::optional<QString>> askRejectReason(QWidget *parent, PendingAction action,
                                                    const AppLocalizations &l10n);

} // namespace tavrik
