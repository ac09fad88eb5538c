#include "features/approvals/presentation/reject_reason_dialog.h"

#include "core/async/next_signal.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>

namespace tavrik {

RejectReasonDialog::RejectReasonDialog(QWidget *parent, const PendingAction &action,
                                       const AppLocalizations &l10n)
    : ModalPanel(parent)
    , m_field(new QPlainTextEdit)
    , m_cancel(new QPushButton(l10n.approvalsCancel()))
    , m_reject(new QPushButton(l10n.approvalsReject()))
{
    setAccessibleName(l10n.approvalsRejectTitle());
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(l10n.approvalsRejectTitle(), TextRole::headlineSmall));
    column->addSpacing(16);
    if (const std::optional<QString> entity = action.entityLine()) {
        auto *line = new TextBlock(*entity, TextRole::bodyMedium);
        line->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(line);
        column->addSpacing(12);
    }
    m_field->setPlaceholderText(l10n.approvalsReasonHint());
    m_field->setAccessibleName(l10n.approvalsReasonHint());
    m_field->setTabChangesFocus(true);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_field);
    column->addSpacing(24);

    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_reject->setProperty(design::buttonVariant, QStringLiteral("danger"));
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_reject);
    column->addLayout(actions);

    connect(m_cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    connect(m_reject, &QPushButton::clicked, this, &ModalPanel::accept);
    connect(m_field, &QPlainTextEdit::textChanged, this, &RejectReasonDialog::fitField);
    // The hint's lines follow the field's width, known once the dialog is laid out.
    m_field->viewport()->installEventFilter(this);
    connect(this, &ModalPanel::finished, this, [this](int result) {
        answer(result == ModalPanel::Accepted ? std::optional(m_field->toPlainText().trimmed())
                                              : std::nullopt);
    });
    fitField();
}

RejectReasonDialog::~RejectReasonDialog()
{
    answer(std::nullopt);
}

void RejectReasonDialog::fitField()
{
    // One line to begin with, growing with the text up to three, then scrolling. Measured in
    // the theme's field type and around its padding and border (one pixel wider while focused),
    // which the field has only once polished.
    m_field->ensurePolished();
    const QFontMetricsF metrics(m_field->font());
    int lines = 0;
    if (m_field->document()->isEmpty()) {
        // The hint wraps as the field draws it, at the width inside its margins: all of it
        // stays in view (a long Russian or Kazakh hint in a narrow window takes two lines).
        const qreal margin = m_field->document()->documentMargin();
        const qreal room = m_field->viewport()->width() - 2 * margin;
        if (room > 0)
            lines = int(std::ceil(metrics
                                      .boundingRect(QRectF(0, 0, room, 1e6),
                                                    Qt::AlignTop | Qt::TextWordWrap,
                                                    m_field->placeholderText())
                                      .height() /
                                  metrics.lineSpacing()));
    } else
        for (QTextBlock block = m_field->document()->begin(); block.isValid(); block = block.next())
            lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, maxLines);
    const int frame =
        int(m_field->document()->documentMargin() * 2) + 2 * (tokens::fieldVerticalPadding + 2);
    m_field->setFixedHeight(int(std::ceil(lines * metrics.lineSpacing())) + frame);
}

bool RejectReasonDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: nothing of the field is asked while it is being taken down.
    if (event->type() == QEvent::Resize && watched == m_field->viewport() &&
        static_cast<QResizeEvent *>(event)->oldSize().width() !=
            static_cast<QResizeEvent *>(event)->size().width())
        fitField();
    return ModalPanel::eventFilter(watched, event);
}

void RejectReasonDialog::answer(std::optional<QString> reason)
{
    if (m_answered)
        return;
    m_answered = true;
    Q_EMIT answered(std::move(reason));
}

QCoro::Task<std::optional<QString>> askRejectReason(QWidget *parent, PendingAction action,
                                                    const AppLocalizations &l10n)
{
    auto *dialog = new RejectReasonDialog(parent, action, l10n);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->field()->setFocus();
    NextSignal answer(dialog, &RejectReasonDialog::answered);
    co_return co_await answer;
}

} // namespace tavrik
