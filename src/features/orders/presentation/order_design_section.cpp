/*
 * Draws the design block of an order and sends its commands. OrderDesignSection watches the
 * order's design and passes a reading to its card, which it reuses from one reading to the next;
 * setDesign stores the reading and redraws, and buildContent chooses the body by the design's
 * status. The buttons lead back into the card's own methods, which call the order design actions.
 * Accepting and attaching run under separate names, and the attach button looks up its busy state
 * by that name.
 */
#include "features/orders/presentation/order_design_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/navigation/location.h"
#include "core/navigation/router.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_design_actions.h"
#include "features/orders/presentation/section_dialog.h"
#include "features/orders/presentation/section_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString bazisImportPath = QStringLiteral("/bazis-import");
// Both the prefix of the offered file name and the link's label are the same in every language.
const QString fileNamePrefix = QStringLiteral("чертёж_");
const QString linkLabel = QStringLiteral("URL / Ссылка (опционально)");

} // namespace

OrderDesignCard::OrderDesignCard(Container &container, Router &router, QString order,
                                 QWidget *parent)
    : StaffDayCard(container, parent)
    , m_router(router)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderDesignCard"));
}

void OrderDesignCard::setDesign(const OrderDesign &design)
{
    // Stored first: the status test below and buildContent read the member, not the argument.
    m_design = design;
    // The form belongs to a design not yet assigned; once it moved on it is not shown again.
    if (m_design.status != OrderDesignStatus::notAssigned)
        setFormOpen(false);
    redraw();
}

QWidget *OrderDesignCard::buildContent()
{
    // One moment serves the whole drawing, so the chip in the header and the due-date row cannot
    // disagree about whether the design is late.
    const QDateTime now = watchCommon();
    const AppLocalizations &l10n = this->l10n();

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    // Being late takes the place of the status in the chip: a late design reads as overdue, and
    // the body below still tells which step it is at.
    const bool late = m_design.isLateAt(now);
    auto *chip = late ? new StatusChip(l10n.orderSectionOverdue(), StatusIntent::danger)
                      : new StatusChip(orderDesignStatusLabel(m_design.status, l10n),
                                       intentOf(m_design.status));
    layout->addWidget(section::headerRow(l10n.orderDesignTitle(), chip));
    if (errorText())
        layout->addWidget(section::errorNotice(errorText()));

    // Only the body depends on the status; the header and the error notice above are drawn for all
    // three. There is no default, so a status added to the enum needs a case here or its card ends
    // after the header.
    switch (m_design.status) {
    case OrderDesignStatus::notAssigned:
        if (isFormOpen()) {
            layout->addWidget(staffDayForm());
        } else {
            layout->addWidget(section::mutedText(l10n.orderDesignIntro()));
            BusyButton *assign =
                button(&BusyButton::filled, glyph::personAdd, l10n.orderDesignAssign(),
                       "designOpenForm", [this] { openForm(); });
            layout->addWidget(assign, 0, Qt::AlignLeft);
        }
        break;
    case OrderDesignStatus::assigned:
        layout->addWidget(assignedBody(l10n, now));
        break;
    case OrderDesignStatus::delivered:
        layout->addWidget(deliveredBody(l10n));
        break;
    }
    return content;
}

// The values are matched to the members of FormLook by position. A member added or moved there
// needs the same change here, and most of these are strings, so a swap of two would still compile.
StaffDayCard::FormLook OrderDesignCard::formLook() const
{
    const AppLocalizations &l10n = this->l10n();
    return {l10n.orderDesignDesigner(), l10n.orderDesignDueDate(), l10n.orderDesignSpecifyDueDate(),
            glyph::personAdd,           l10n.orderDesignAssign(),  "designDueDate",
            "designPickDate",           "designCancelForm",        "designSubmitAssign",
            "designDatePicker"};
}

// The heading carries the number of drawings. With two of them it ends in "(2)" when the attach
// button stands beside it, and in "(2):" when the list follows without a button. The heading takes
// the stretch, which pushes the button to the far edge.
QWidget *OrderDesignCard::filesHeading(const AppLocalizations &l10n, bool withButton)
{
    const QString count = QString::number(m_design.attachments.size());
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *heading = new TextBlock(l10n.orderDesignAttachedFiles() + QStringLiteral(" (") + count +
                                      (withButton ? QStringLiteral(")") : QStringLiteral("):")),
                                  TextRole::bodyMedium);
    heading->setWeight(700);
    heading->setObjectName(QStringLiteral("designFilesHeading"));
    layout->addWidget(heading, 1);
    if (withButton)
        layout->addWidget(attachButton(l10n), 0, Qt::AlignVCenter);
    return row;
}

QWidget *OrderDesignCard::assignedBody(const AppLocalizations &l10n, const QDateTime &now)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    addAssigneeRows(layout, m_design.assignedTo, m_design.dueDate, m_design.isLateAt(now));
    layout->addSpacing(4);
    layout->addWidget(filesHeading(l10n, true));
    // With no drawing yet, a notice stands where the list would be; the accept button below is
    // offered in both cases.
    if (m_design.attachments.isEmpty()) {
        layout->addWidget(section::noticeBox(l10n.orderDesignDrawingExpected()));
    } else {
        for (const OrderDesignAttachment &attachment : m_design.attachments)
            layout->addWidget(section::attachmentTile(attachment.fileName));
    }
    BusyButton *accept =
        commandButton(&BusyButton::filled, glyph::taskAlt, l10n.orderDesignAccept(), "designAccept",
                      [this] { submitDeliver(); });
    // The button is made anew with the body, so its busy state has to be set from the runs here;
    // otherwise a redraw during a command would show it ready to press.
    accept->setBusy(isBusy());
    layout->addSpacing(4);
    layout->addWidget(accept, 0, Qt::AlignLeft);
    return body;
}

// The body of an accepted design. Drawings can still be attached from here, but there is no notice
// for an empty list: the heading then just reads "(0):".
QWidget *OrderDesignCard::deliveredBody(const AppLocalizations &l10n)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    layout->addWidget(section::doneBox(l10n.orderDesignAcceptedNote()));
    addAssigneeLines(layout, m_design.assignedTo, m_design.dueDate);
    layout->addWidget(filesHeading(l10n, false));
    for (const OrderDesignAttachment &attachment : m_design.attachments)
        layout->addWidget(section::attachmentTile(attachment.fileName));
    auto *buttons = new QWidget;
    auto *wrap = new WrapLayout(8, 8, buttons);
    wrap->setContentsMargins(0, 4, 0, 0);
    wrap->addWidget(attachButton(l10n));
    wrap->addWidget(button(&BusyButton::outlined, glyph::description, l10n.orderDesignBazis(),
                           "designBazis", [this] { openBazisImport(); }));
    layout->addWidget(buttons);
    return body;
}

BusyButton *OrderDesignCard::attachButton(const AppLocalizations &l10n)
{
    // Attaching runs on its own: it stays open while the acceptance runs.
    BusyButton *attach =
        commandButton(&BusyButton::outlined, glyph::attachFile, l10n.orderDesignAttach(),
                      "designAttach", [this] { showAttachDialog(); });
    attach->setBusy(isBusy(QStringLiteral("designAttach")));
    return attach;
}

// Hands submitForm the call to make with the designer and day from the form. The actions are read
// from the container when that call is made, and the day is sent as the text taskDayText gives.
void OrderDesignCard::submitAssign()
{
    submitForm([this](const QString &designer, const QDate &dueDate) {
        const auto actions = container().read(orderDesignActionsProvider);
        return actions.assign(designer, taskDayText(dueDate), m_order);
    });
}

void OrderDesignCard::submitDeliver()
{
    // The name of the run is the one given to the accept button in assignedBody; keep the two
    // equal.
    run<QJsonObject>(QStringLiteral("designAccept"), [this] {
        return container().read(orderDesignActionsProvider).deliver(m_order);
    });
}

void OrderDesignCard::showAttachDialog()
{
    // Its confirmation could not start while an attachment is sent: it would be lost.
    if (isBusy(QStringLiteral("designAttach")))
        return;
    const AppLocalizations &l10n = this->l10n();
    auto *dialog = new SectionDialog(this, l10n.orderDesignAttachTitle(), l10n.orderSectionCancel(),
                                     l10n.orderDesignAttachFile());
    dialog->setObjectName(QStringLiteral("designAttachDialog"));
    // Made for this press only: once closed it is deleted, never left to take keys.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *fileName = new FormField;
    fileName->setLabel(l10n.orderDesignFileName());
    fileName->setHint(l10n.orderDesignFileNameHint());
    // The offered name is built from the order's: for an order "A-1" it is "чертёж_A-1.dxf". It is
    // a suggestion that the user can overwrite.
    fileName->setText(fileNamePrefix + m_order + QStringLiteral(".dxf"));
    fileName->edit()->setObjectName(QStringLiteral("designFileName"));
    auto *link = new FormField;
    link->setLabel(linkLabel);
    link->edit()->setObjectName(QStringLiteral("designFileLink"));
    dialog->body()->addWidget(fileName);
    dialog->body()->addWidget(link);
    QPointer<OrderDesignCard> self(this);
    // The two fields belong to the dialog, which is deleted on closing, so their texts are read
    // here at once and the run gets copies.
    connect(dialog, &ModalPanel::accepted, this, [self, fileName, link] {
        if (!self)
            return;
        const QString name = fileName->text().trimmed();
        // A name of spaces alone is empty after trimming, and nothing is sent for it. The link is
        // optional and may go out empty.
        if (name.isEmpty())
            return;
        const QString url = link->text().trimmed();
        self->run<OrderDesignAttachment>(QStringLiteral("designAttach"), [self, name, url] {
            return self->container()
                .read(orderDesignActionsProvider)
                .attachFile(name, url, self->m_order);
        });
    });
    dialog->open();
    fileName->edit()->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, the first key typed replaces the suggestion.
    fileName->edit()->selectAll();
}

// The three days come from a single reading of the application's clock, so they cannot straddle
// midnight. On 10 March 2025 the picker runs from that day to 10 March 2026 and opens on 13 March
// 2025.
void OrderDesignCard::pickDueDate()
{
    const QDate today = container().read(clockProvider)().date();
    pickDay({firstDueDay(today), initialDueDay(today), lastDueDay(today)});
}

void OrderDesignCard::openBazisImport()
{
    // The order's name travels as an encoded query value: a name with "&", "#" or "?" arrives
    // whole.
    const Location target{bazisImportPath, {{QStringLiteral("sales_order"), m_order}}, {}};
    m_router.push(target.toString());
}

OrderDesignSection::OrderDesignSection(Container &container, Router &router,
                                       const SalesOrder &order, QWidget *parent)
    : ProviderBlock<OrderDesign>(
          container, orderDesignProvider(order.name),
          [&container, &router, name = order.name](const OrderDesign &design, QWidget *shown) {
              // The cast gives null both when nothing is shown yet and when the widget shown is
              // not a card; a card is made then. Otherwise the same card takes the new reading,
              // which is what keeps its open form and its message.
              auto *card = qobject_cast<OrderDesignCard *>(shown);
              if (!card)
                  card = new OrderDesignCard(container, router, name);
              card->setDesign(design);
              return card;
          },
          Reload::keepShown, 24, parent)
{
    setObjectName(QStringLiteral("orderDesignSection"));
}

} // namespace tavrik
