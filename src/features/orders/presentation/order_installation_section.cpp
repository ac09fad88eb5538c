#include "features/orders/presentation/order_installation_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/design/theme/app_theme.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_installation_actions.h"
#include "features/orders/presentation/command_button.h"
#include "features/orders/presentation/section_dialog.h"
#include "features/orders/presentation/section_parts.h"
#include "features/orders/presentation/staff_picker.h"
#include "features/team/application/team_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr char32_t scheduleIcon = 59512;
constexpr char32_t completeIcon = 58826;
constexpr char32_t calendarIcon = 60364;
constexpr int notesLines = 3;

CommandButton *filledButton(char32_t icon, const QString &label, const char *name)
{
    auto *button = new CommandButton(
        icon, label, "filled", [](const AppTheme &theme) { return theme.colors().onPrimary; });
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString labelled(const QString &label, const QString &value)
{
    return label + QStringLiteral(": ") + value;
}

} // namespace

OrderInstallationCard::OrderInstallationCard(Container &container, QString order, QWidget *parent)
    : SectionCard(container, parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderInstallationCard"));
}

void OrderInstallationCard::setInstallation(const OrderInstallation &installation,
                                            double perDelivered)
{
    m_installation = installation;
    m_perDelivered = perDelivered;
    if (m_installation.status != OrderInstallationStatus::notScheduled)
        m_formOpen = false;
    redraw();
}

void OrderInstallationCard::openForm()
{
    m_formOpen = true;
    redraw();
    if (auto *choice = findChild<QWidget *>(QStringLiteral("staffPickerChoice")))
        choice->setFocus(Qt::OtherFocusReason);
    else if (auto *typed = findChild<QWidget *>(QStringLiteral("staffPickerText")))
        typed->setFocus(Qt::OtherFocusReason);
}

QWidget *OrderInstallationCard::buildContent()
{
    m_l10n = scope().watch(appLocalizationsProvider);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const QDateTime now = scope().watch(clockProvider)();
    scope().watch(teamMembersProvider);
    const AppLocalizations &l10n = *m_l10n;

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    const bool late = m_installation.isLateAt(now);
    auto *chip = late ? new StatusChip(l10n.orderSectionOverdue(), StatusIntent::danger)
                      : new StatusChip(orderInstallationStatusLabel(m_installation.status, l10n),
                                       intentOf(m_installation.status));
    layout->addWidget(section::headerRow(l10n.orderInstallationTitle(), chip));
    if (errorText())
        layout->addWidget(section::errorNotice(errorText()));

    switch (m_installation.status) {
    case OrderInstallationStatus::notScheduled:
        if (m_perDelivered <= 0) {
            // Nothing shipped yet: a crew would arrive without furniture.
            layout->addWidget(section::noticeBox(l10n.orderInstallationShipFirst()));
        } else if (m_formOpen) {
            layout->addWidget(scheduleForm(l10n));
        } else {
            layout->addWidget(section::mutedText(l10n.orderInstallationIntro()));
            auto *schedule =
                filledButton(scheduleIcon, l10n.orderInstallationSchedule(), "installOpenForm");
            connect(schedule, &QPushButton::clicked, this, &OrderInstallationCard::openForm);
            layout->addWidget(schedule, 0, Qt::AlignLeft);
        }
        break;
    case OrderInstallationStatus::scheduled:
        layout->addWidget(scheduledBody(l10n, now));
        break;
    case OrderInstallationStatus::completed:
        layout->addWidget(completedBody(l10n));
        break;
    }
    return content;
}

QWidget *OrderInstallationCard::scheduleForm(const AppLocalizations &l10n)
{
    QWidget *form = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(form->layout());
    auto *picker = new StaffPicker(l10n, l10n.orderInstallationInstaller(),
                                   container().read(teamMembersProvider), m_installer);
    connect(picker, &StaffPicker::chosen, this,
            [this](const QString &value) { m_installer = value; });
    layout->addWidget(picker);

    auto *dateRow = new QWidget;
    auto *row = new QHBoxLayout(dateRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QWidget *texts = section::column(2);
    texts->layout()->addWidget(new TextBlock(l10n.orderInstallationDate(), TextRole::labelLarge));
    auto *value = new TextBlock(m_day ? m_formats->yearMonthDay(m_day->startOfDay())
                                      : l10n.orderInstallationSpecifyDate(),
                                TextRole::bodyLarge);
    value->setWeight(700);
    value->setColorRole(m_day ? TextColor::primary : TextColor::error);
    value->setObjectName(QStringLiteral("installDay"));
    texts->layout()->addWidget(value);
    row->addWidget(texts, 1);
    auto *select = new CommandButton(calendarIcon, l10n.orderSectionSelectDate(), "outlined",
                                     [](const AppTheme &theme) { return theme.colors().primary; });
    select->setObjectName(QStringLiteral("installPickDate"));
    connect(select, &QPushButton::clicked, this, &OrderInstallationCard::pickInstallDate);
    row->addWidget(select, 0, Qt::AlignVCenter);
    layout->addWidget(dateRow);

    auto *buttons = new QWidget;
    auto *actions = new QHBoxLayout(buttons);
    actions->setContentsMargins(0, 4, 0, 0);
    actions->setSpacing(8);
    auto *cancel = new QPushButton(l10n.orderSectionCancel());
    cancel->setProperty("variant", QStringLiteral("outlined"));
    cancel->setObjectName(QStringLiteral("installCancelForm"));
    cancel->setEnabled(!isBusy());
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_formOpen = false;
        redraw();
    });
    auto *schedule =
        filledButton(scheduleIcon, l10n.orderInstallationSchedule(), "installSubmitSchedule");
    schedule->setBusy(isBusy());
    connect(schedule, &QPushButton::clicked, this, &OrderInstallationCard::submitSchedule);
    actions->addWidget(cancel, 1);
    actions->addWidget(schedule, 1);
    layout->addWidget(buttons);
    return form;
}

QWidget *OrderInstallationCard::scheduledBody(const AppLocalizations &l10n, const QDateTime &now)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    if (m_installation.assignedTo)
        layout->addWidget(
            section::fieldRow(section::personIcon, labelled(l10n.orderInstallationInstaller(),
                                                            *m_installation.assignedTo)));
    if (m_installation.dueDate)
        layout->addWidget(section::fieldRow(
            section::dateIcon,
            labelled(l10n.orderInstallationDate(),
                     m_formats->yearMonthDay(m_installation.dueDate->at)),
            m_installation.isLateAt(now) ? StatusIntent::danger : StatusIntent::neutral));
    auto *complete =
        filledButton(completeIcon, l10n.orderInstallationComplete(), "installComplete");
    complete->setBusy(isBusy());
    connect(complete, &QPushButton::clicked, this, &OrderInstallationCard::showCompleteDialog);
    layout->addSpacing(4);
    layout->addWidget(complete, 0, Qt::AlignLeft);
    return body;
}

QWidget *OrderInstallationCard::completedBody(const AppLocalizations &l10n)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    layout->addWidget(section::doneBox(l10n.orderInstallationCompletedNote()));
    const auto plainLine = [](const QString &text) {
        auto *line = new TextBlock(text, TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("sectionLine"));
        return line;
    };
    if (m_installation.assignedTo)
        layout->addWidget(
            plainLine(labelled(l10n.orderInstallationInstaller(), *m_installation.assignedTo)));
    if (m_installation.dueDate)
        layout->addWidget(plainLine(labelled(l10n.orderInstallationDate(),
                                             m_formats->yearMonthDay(m_installation.dueDate->at))));
    if (m_installation.crewNotes) {
        auto *box = new section::TintedBox(
            [](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
        box->setObjectName(QStringLiteral("installNotes"));
        auto *notes = new QVBoxLayout(box);
        notes->setContentsMargins(12, 10, 12, 10);
        notes->setSpacing(4);
        auto *headingRow = new QHBoxLayout;
        headingRow->setSpacing(6);
        auto *icon = new AppIcon(section::notesIcon, 14);
        icon->setColorRole(TextColor::onSurfaceVariant);
        auto *heading = new TextBlock(l10n.orderInstallationCrewNotes(), TextRole::labelMedium);
        heading->setWeight(700);
        headingRow->addWidget(icon);
        headingRow->addWidget(heading, 1);
        notes->addLayout(headingRow);
        auto *text = new TextBlock(*m_installation.crewNotes, TextRole::bodyMedium);
        text->setObjectName(QStringLiteral("installNotesText"));
        notes->addWidget(text);
        layout->addWidget(box);
    }
    return body;
}

void OrderInstallationCard::submitSchedule()
{
    if (isBusy())
        return;
    const AppLocalizations &l10n = *m_l10n;
    QString installer = m_installer.value_or(QString());
    if (installer.trimmed().isEmpty())
        installer = firstEnabledEmail(container().read(teamMembersProvider)).value_or(QString());
    if (installer.trimmed().isEmpty()) {
        setErrorText(l10n.orderInstallationInstaller());
        return;
    }
    if (!m_day) {
        setErrorText(l10n.orderInstallationSpecifyDate());
        return;
    }
    const auto actions = container().read(orderInstallationActionsProvider);
    QCoro::Task<QJsonObject> scheduling = actions.schedule(taskDayText(*m_day), installer, m_order);
    run<QJsonObject>(std::move(scheduling), [this](const QJsonObject &) { m_formOpen = false; });
}

void OrderInstallationCard::showCompleteDialog()
{
    if (isBusy())
        return;
    const AppLocalizations &l10n = *m_l10n;
    auto *dialog = new SectionDialog(this, l10n.orderInstallationCompleteTitle(),
                                     l10n.orderSectionCancel(), l10n.orderInstallationComplete());
    dialog->setObjectName(QStringLiteral("installCompleteDialog"));
    auto *caption = new TextBlock(l10n.orderInstallationCrewNotes(), TextRole::labelLarge);
    caption->setColorRole(TextColor::onSurfaceVariant);
    auto *notes = new QPlainTextEdit;
    notes->setObjectName(QStringLiteral("installNotesEdit"));
    notes->setPlaceholderText(l10n.orderInstallationNotesHint());
    notes->setAccessibleName(l10n.orderInstallationCrewNotes());
    notes->setTabChangesFocus(true);
    const int lineHeight = notes->fontMetrics().lineSpacing();
    notes->setFixedHeight(lineHeight * notesLines + 2 * 12);
    dialog->body()->addWidget(caption);
    dialog->body()->addWidget(notes);
    QPointer<OrderInstallationCard> self(this);
    connect(dialog, &ModalPanel::accepted, this, [self, notes] {
        if (!self)
            return;
        const QString text = notes->toPlainText().trimmed();
        const std::optional<QString> given =
            text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        const auto actions = self->container().read(orderInstallationActionsProvider);
        QCoro::Task<QJsonObject> completing = actions.complete(given, self->m_order);
        self->run<QJsonObject>(std::move(completing));
    });
    dialog->open();
    notes->setFocus(Qt::OtherFocusReason);
}

void OrderInstallationCard::pickInstallDate()
{
    const QDate today = container().read(clockProvider)().date();
    auto *picker = new DatePickerPanel(
        this, m_l10n->orderInstallationDate(),
        {firstInstallDay(today), initialInstallDay(today), lastInstallDay(today)},
        m_l10n->orderSectionCancel(), m_l10n->orderSectionSelectDate(),
        QLocale(m_l10n->localeName()));
    picker->setObjectName(QStringLiteral("installDatePicker"));
    connect(picker, &DatePickerPanel::picked, this, [this](const QDate &day) {
        m_day = day;
        redraw();
    });
    picker->open();
    picker->calendar()->setFocus(Qt::OtherFocusReason);
}

OrderInstallationSection::OrderInstallationSection(Container &container, const SalesOrder &order,
                                                   QWidget *parent)
    : ProviderBlock<OrderInstallation>(
          container, orderInstallationProvider(order.name),
          [&container, name = order.name,
           shipped = order.perDelivered](const OrderInstallation &installation, QWidget *shown) {
              auto *card = qobject_cast<OrderInstallationCard *>(shown);
              if (!card)
                  card = new OrderInstallationCard(container, name);
              card->setInstallation(installation, shipped);
              return card;
          },
          Reload::keepShown, 24, parent)
{
    setObjectName(QStringLiteral("orderInstallationSection"));
}

} // namespace tavrik
