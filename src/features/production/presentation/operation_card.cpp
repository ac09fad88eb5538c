/*
 * Shows an operation in two parts: a block of plain lines built anew for each reading, and below
 * it an action row whose button lives on from one reading to the next. The constructor leaves both
 * empty, so a card shows nothing of its operation until setOperation() has run. That method swaps
 * in the block made by facts() and then has placeButton() create, update or retire the button,
 * depending on whether the operation can still be completed.
 */
#include "features/production/presentation/operation_card.h"

#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/focus_place.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/production/presentation/complete_operation_button.h"
#include "features/production/presentation/work_order_field.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The small "Op #" tag of an operation's step number, on the highest surface container.
class SequenceTag : public QLabel
{
public:
    explicit SequenceTag(const QString &text)
        : QLabel(text)
    {
        // QLabel otherwise guesses the format and could take a text that looks like markup as rich
        // text.
        setTextFormat(Qt::PlainText);
        setObjectName(QStringLiteral("operationSequence"));
        setContentsMargins(6, 2, 6, 2);
        setFont(ThemeHost::current().font(TextRole::labelSmall));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        // The base class opens its own painter on this widget to draw the text, and a widget takes
        // only one active painter at a time. The background comes first so that the text lies on
        // top of it.
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

OperationCard::OperationCard(Context context, WriteRun *run, QWidget *parent)
    : AppCard(new QWidget, {}, {16, 16, 16, 16}, false, parent)
    , m_context(std::move(context))
    , m_run(run)
    , m_layout(new QVBoxLayout(child()))
    , m_action(new QWidget)
{
    setObjectName(QStringLiteral("operationCard"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *action = new QHBoxLayout(m_action);
    action->setContentsMargins(0, 12, 0, 0);
    action->addStretch(1);
    // The row carries a top margin of 12, so it is hidden as a whole while there is no button;
    // otherwise the gap would remain under the lines.
    m_action->hide();
    m_layout->addWidget(m_action);
    if (m_run)
        m_run->bind(this, [](bool) {});
}

void OperationCard::setOperation(const WorkOrder &order, const WorkOrderOperation &operation)
{
    // The lines hold no control: drawn anew, nothing of the focus goes with them.
    QWidget *lines = facts(operation);
    if (m_facts) {
        // replaceWidget() hands back the layout item of the old block, which the caller owns.
        // Deleting it does not delete the widget, which is retired separately.
        delete m_layout->replaceWidget(m_facts, lines);
        retireWidget(m_facts);
    } else {
        m_layout->insertWidget(0, lines);
    }
    m_facts = lines;
    placeButton(order, operation);
}

// Returns a widget without a parent; the layout that setOperation() puts it in takes it over. The
// completed quantity is shown even at 0, while scrap and planned minutes appear only above 0, and
// the step number and workstation only when the operation has them.
QWidget *OperationCard::facts(const WorkOrderOperation &operation) const
{
    const AppLocalizations &l10n = *m_context.l10n;
    const DisplayFormats &formats = *m_context.formats;
    auto *lines = new QWidget;
    auto *layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    if (operation.sequence)
        top->addWidget(
            new SequenceTag(l10n.workOrderOpNumber(QString::number(*operation.sequence))), 0,
            Qt::AlignTop);
    auto *title = new TextBlock(operation.title(), TextRole::titleSmall);
    title->setMaxLines(2);
    top->addWidget(title, 1);
    const WorkOrderOperationStatus status = operation.statusEnum();
    top->addWidget(
        new StatusChip(workOrderOperationStatusLabel(status, l10n), intentOf(status), true), 0,
        Qt::AlignTop);
    layout->addLayout(top);
    layout->addSpacing(8);
    if (operation.workstation)
        layout->addWidget(
            workOrderField(glyph::build, l10n.workOrderWorkstation(*operation.workstation)));
    layout->addWidget(workOrderField(
        glyph::check, l10n.workOrderCompletedQty(formats.decimal(operation.completedQty))));
    if (operation.scrapQty > 0)
        layout->addWidget(
            workOrderField(glyph::deleteLegacy,
                           l10n.workOrderScrapQty(formats.decimal(operation.scrapQty)), true));
    if (operation.plannedMinutes > 0)
        layout->addWidget(workOrderField(
            glyph::timer, l10n.workOrderPlannedMinutes(formats.measure(operation.plannedMinutes))));
    return lines;
}

void OperationCard::placeButton(const WorkOrder &order, const WorkOrderOperation &operation)
{
    if (!operation.canComplete()) {
        if (m_button) {
            // Its focus waits on the card: Qt would hand it on down the chain, to another
            // operation's button, and scroll the page to it.
            if (m_button->hasFocus())
                setFocus(Qt::OtherFocusReason);
            retireWidget(m_button);
        }
        m_action->hide();
        return;
    }
    if (m_button) {
        // The button is updated in place with the order's quantity as well, since a new reading
        // may have changed what is still open.
        m_button->setOperation(operation, order.qty);
    } else {
        m_button = new CompleteOperationButton(*m_context.container, order.name, operation,
                                               order.qty, m_context.onCompleted, m_run);
        m_action->layout()->addWidget(m_button);
        // A card without a parent has no place in the window's Tab order yet; OperationCardColumn
        // places its cards itself after adding new ones.
        if (parentWidget())
            FocusPlace::placeInTabOrder(m_action);
    }
    m_action->show();
}

} // namespace tavrik
