#include "features/orders/presentation/order_design_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/design/theme/app_theme.h"
#include "core/navigation/location.h"
#include "core/navigation/router.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_design_actions.h"
#include "features/orders/presentation/command_button.h"
#include "features/orders/presentation/section_dialog.h"
#include "features/orders/presentation/section_parts.h"
#include "features/orders/presentation/staff_picker.h"
#include "features/team/application/team_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr char32_t assignIcon = 59390;
constexpr char32_t acceptIcon = 58086;
constexpr char32_t attachIcon = 57894;
constexpr char32_t bazisIcon = 59507;
constexpr char32_t calendarIcon = 60364;

const QString bazisImportPath = QStringLiteral("/bazis-import");
// Both the prefix of the offered file name and the link's label are the same in every language.
const QString fileNamePrefix = QStringLiteral("чертёж_");
const QString linkLabel = QStringLiteral("URL / Ссылка (опционально)");

ThemeColor onPrimary()
{
    return [](const AppTheme &theme) { return theme.colors().onPrimary; };
}

ThemeColor primaryColor()
{
    return [](const AppTheme &theme) { return theme.colors().primary; };
}

CommandButton *filledButton(char32_t icon, const QString &label, const char *name)
{
    auto *button = new CommandButton(icon, label, "filled", onPrimary());
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

CommandButton *outlinedButton(char32_t icon, const QString &label, const char *name)
{
    auto *button = new CommandButton(icon, label, "outlined", primaryColor());
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString labelled(const QString &label, const QString &value)
{
    return label + QStringLiteral(": ") + value;
}

} // namespace

OrderDesignCard::OrderDesignCard(Container &container, Router &router, QString order,
                                 QWidget *parent)
    : SectionCard(container, parent)
    , m_router(router)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderDesignCard"));
}

void OrderDesignCard::setDesign(const OrderDesign &design)
{
    m_design = design;
    // The form belongs to a design not yet assigned; once it moved on it is not shown again.
    if (m_design.status != OrderDesignStatus::notAssigned)
        m_formOpen = false;
    redraw();
}

void OrderDesignCard::openForm()
{
    m_formOpen = true;
    redraw();
    if (auto *choice = findChild<QWidget *>(QStringLiteral("staffPickerChoice")))
        choice->setFocus(Qt::OtherFocusReason);
    else if (auto *typed = findChild<QWidget *>(QStringLiteral("staffPickerText")))
        typed->setFocus(Qt::OtherFocusReason);
}

QWidget *OrderDesignCard::buildContent()
{
    m_l10n = scope().watch(appLocalizationsProvider);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const QDateTime now = scope().watch(clockProvider)();
    // The staff list is loaded with the card, so the form's picker is ready when it opens.
    scope().watch(teamMembersProvider);
    const AppLocalizations &l10n = *m_l10n;

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    const bool late = m_design.isLateAt(now);
    auto *chip = late ? new StatusChip(l10n.orderSectionOverdue(), StatusIntent::danger)
                      : new StatusChip(orderDesignStatusLabel(m_design.status, l10n),
                                       intentOf(m_design.status));
    layout->addWidget(section::headerRow(l10n.orderDesignTitle(), chip));
    if (errorText())
        layout->addWidget(section::errorNotice(errorText()));

    switch (m_design.status) {
    case OrderDesignStatus::notAssigned:
        if (m_formOpen) {
            layout->addWidget(assignForm(l10n));
        } else {
            layout->addWidget(section::mutedText(l10n.orderDesignIntro()));
            auto *assign = filledButton(assignIcon, l10n.orderDesignAssign(), "designOpenForm");
            connect(assign, &QPushButton::clicked, this, &OrderDesignCard::openForm);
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

QWidget *OrderDesignCard::assignForm(const AppLocalizations &l10n)
{
    QWidget *form = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(form->layout());
    auto *picker = new StaffPicker(l10n, l10n.orderDesignDesigner(),
                                   container().read(teamMembersProvider), m_designer);
    connect(picker, &StaffPicker::chosen, this,
            [this](const QString &value) { m_designer = value; });
    layout->addWidget(picker);

    auto *dateRow = new QWidget;
    auto *row = new QHBoxLayout(dateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QWidget *texts = section::column(2);
    auto *caption = new TextBlock(l10n.orderDesignDueDate(), TextRole::labelLarge);
    texts->layout()->addWidget(caption);
    auto *value = m_dueDate ? new TextBlock(m_formats->yearMonthDay(m_dueDate->startOfDay()),
                                            TextRole::bodyLarge)
                            : new TextBlock(l10n.orderDesignSpecifyDueDate(), TextRole::bodyLarge);
    value->setWeight(700);
    value->setColorRole(m_dueDate ? TextColor::primary : TextColor::error);
    value->setObjectName(QStringLiteral("designDueDate"));
    texts->layout()->addWidget(value);
    row->addWidget(texts, 1);
    auto *select = outlinedButton(calendarIcon, l10n.orderSectionSelectDate(), "designPickDate");
    connect(select, &QPushButton::clicked, this, &OrderDesignCard::pickDueDate);
    row->addWidget(select, 0, Qt::AlignVCenter);
    layout->addWidget(dateRow);

    auto *buttons = new QWidget;
    auto *actions = new QHBoxLayout(buttons);
    actions->setContentsMargins(0, 4, 0, 0);
    actions->setSpacing(8);
    auto *cancel = new QPushButton(l10n.orderSectionCancel());
    cancel->setProperty("variant", QStringLiteral("outlined"));
    cancel->setObjectName(QStringLiteral("designCancelForm"));
    cancel->setEnabled(!isBusy());
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_formOpen = false;
        redraw();
    });
    auto *assign = filledButton(assignIcon, l10n.orderDesignAssign(), "designSubmitAssign");
    assign->setBusy(isBusy());
    connect(assign, &QPushButton::clicked, this, &OrderDesignCard::submitAssign);
    actions->addWidget(cancel, 1);
    actions->addWidget(assign, 1);
    layout->addWidget(buttons);
    return form;
}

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
    if (withButton) {
        auto *attach = outlinedButton(attachIcon, l10n.orderDesignAttach(), "designAttach");
        connect(attach, &QPushButton::clicked, this, &OrderDesignCard::showAttachDialog);
        layout->addWidget(attach, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget *OrderDesignCard::assignedBody(const AppLocalizations &l10n, const QDateTime &now)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    if (m_design.assignedTo)
        layout->addWidget(section::fieldRow(
            section::personIcon, labelled(l10n.orderDesignDesigner(), *m_design.assignedTo)));
    if (m_design.dueDate)
        layout->addWidget(section::fieldRow(
            section::dateIcon,
            labelled(l10n.orderDesignDueDate(), m_formats->yearMonthDay(m_design.dueDate->at)),
            m_design.isLateAt(now) ? StatusIntent::danger : StatusIntent::neutral));
    layout->addSpacing(4);
    layout->addWidget(filesHeading(l10n, true));
    if (m_design.attachments.isEmpty()) {
        layout->addWidget(section::noticeBox(l10n.orderDesignDrawingExpected()));
    } else {
        for (const OrderDesignAttachment &attachment : m_design.attachments)
            layout->addWidget(section::attachmentTile(attachment.fileName));
    }
    auto *accept = filledButton(acceptIcon, l10n.orderDesignAccept(), "designAccept");
    accept->setBusy(isBusy());
    connect(accept, &QPushButton::clicked, this, &OrderDesignCard::submitDeliver);
    layout->addSpacing(4);
    layout->addWidget(accept, 0, Qt::AlignLeft);
    return body;
}

QWidget *OrderDesignCard::deliveredBody(const AppLocalizations &l10n)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    layout->addWidget(section::doneBox(l10n.orderDesignAcceptedNote()));
    const auto plainLine = [](const QString &text) {
        auto *line = new TextBlock(text, TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("sectionLine"));
        return line;
    };
    if (m_design.assignedTo)
        layout->addWidget(plainLine(labelled(l10n.orderDesignDesigner(), *m_design.assignedTo)));
    if (m_design.dueDate)
        layout->addWidget(plainLine(
            labelled(l10n.orderDesignDueDate(), m_formats->yearMonthDay(m_design.dueDate->at))));
    layout->addWidget(filesHeading(l10n, false));
    for (const OrderDesignAttachment &attachment : m_design.attachments)
        layout->addWidget(section::attachmentTile(attachment.fileName));
    auto *buttons = new QWidget;
    auto *wrap = new WrapLayout(8, 8, buttons);
    wrap->setContentsMargins(0, 4, 0, 0);
    auto *attach = outlinedButton(attachIcon, l10n.orderDesignAttach(), "designAttach");
    connect(attach, &QPushButton::clicked, this, &OrderDesignCard::showAttachDialog);
    auto *bazis = outlinedButton(bazisIcon, l10n.orderDesignBazis(), "designBazis");
    connect(bazis, &QPushButton::clicked, this, &OrderDesignCard::openBazisImport);
    wrap->addWidget(attach);
    wrap->addWidget(bazis);
    layout->addWidget(buttons);
    return body;
}

void OrderDesignCard::submitAssign()
{
    if (isBusy())
        return;
    const AppLocalizations &l10n = *m_l10n;
    QString designer = m_designer.value_or(QString());
    if (designer.trimmed().isEmpty())
        designer = firstEnabledEmail(container().read(teamMembersProvider)).value_or(QString());
    if (designer.trimmed().isEmpty()) {
        setErrorText(l10n.orderDesignDesigner());
        return;
    }
    if (!m_dueDate) {
        setErrorText(l10n.orderDesignSpecifyDueDate());
        return;
    }
    const auto actions = container().read(orderDesignActionsProvider);
    QCoro::Task<QJsonObject> assigning = actions.assign(designer, taskDayText(*m_dueDate), m_order);
    run<QJsonObject>(std::move(assigning), [this](const QJsonObject &) { m_formOpen = false; });
}

void OrderDesignCard::submitDeliver()
{
    if (isBusy())
        return;
    const auto actions = container().read(orderDesignActionsProvider);
    QCoro::Task<QJsonObject> delivering = actions.deliver(m_order);
    run<QJsonObject>(std::move(delivering));
}

void OrderDesignCard::showAttachDialog()
{
    const AppLocalizations &l10n = *m_l10n;
    auto *dialog = new SectionDialog(this, l10n.orderDesignAttachTitle(), l10n.orderSectionCancel(),
                                     l10n.orderDesignAttachFile());
    dialog->setObjectName(QStringLiteral("designAttachDialog"));
    auto *fileName = new FormField;
    fileName->setLabel(l10n.orderDesignFileName());
    fileName->setHint(l10n.orderDesignFileNameHint());
    fileName->setText(fileNamePrefix + m_order + QStringLiteral(".dxf"));
    fileName->edit()->setObjectName(QStringLiteral("designFileName"));
    auto *link = new FormField;
    link->setLabel(linkLabel);
    link->edit()->setObjectName(QStringLiteral("designFileLink"));
    dialog->body()->addWidget(fileName);
    dialog->body()->addWidget(link);
    QPointer<OrderDesignCard> self(this);
    connect(dialog, &ModalPanel::accepted, this, [self, fileName, link] {
        if (!self)
            return;
        const QString name = fileName->text().trimmed();
        if (name.isEmpty())
            return;
        const auto actions = self->container().read(orderDesignActionsProvider);
        QCoro::Task<OrderDesignAttachment> attaching =
            actions.attachFile(name, link->text().trimmed(), self->m_order);
        self->run<OrderDesignAttachment>(std::move(attaching));
    });
    dialog->open();
    fileName->edit()->setFocus(Qt::OtherFocusReason);
    fileName->edit()->selectAll();
}

void OrderDesignCard::pickDueDate()
{
    const QDate today = scope().container().read(clockProvider)().date();
    auto *picker = new DatePickerPanel(
        this, m_l10n->orderDesignDueDate(),
        {firstDueDay(today), initialDueDay(today), lastDueDay(today)}, m_l10n->orderSectionCancel(),
        m_l10n->orderSectionSelectDate(), QLocale(m_l10n->localeName()));
    picker->setObjectName(QStringLiteral("designDatePicker"));
    connect(picker, &DatePickerPanel::picked, this, [this](const QDate &day) {
        m_dueDate = day;
        redraw();
    });
    picker->open();
    picker->calendar()->setFocus(Qt::OtherFocusReason);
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
