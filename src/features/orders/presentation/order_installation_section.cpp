/*
 * Draws an order's installation card and sends its two commands: scheduling a day with an
 * installer, and completing with optional notes. The section reads the installation by the order's
 * name and passes each reading to the card along with the order's delivered share. That share sits
 * in a double shared by the section and its builder function, so a share that arrives before the
 * card exists still reaches it. The card stores what it gets and redraws; its content is then
 * chosen by status, delivered share and whether the form is open.
 */
#include "features/orders/presentation/order_installation_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_installation_actions.h"
#include "features/orders/presentation/section_dialog.h"
#include "features/orders/presentation/section_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Text lines the notes field of the completion dialog has room for; its fixed height is computed
// from this.
constexpr int notesLines = 3;

} // namespace

// Until setInstallation() is called the card holds a default installation and a share of 0, so the
// section's builder calls it right after construction.
OrderInstallationCard::OrderInstallationCard(Container &container, QString order, QWidget *parent)
    : StaffDayCard(container, parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderInstallationCard"));
}

// Both values are stored before the single redraw, so the card is not drawn with a new
// installation beside an old share.
void OrderInstallationCard::setInstallation(const OrderInstallation &installation,
                                            double perDelivered)
{
    m_installation = installation;
    m_perDelivered = perDelivered;
    // The form belongs to the unscheduled state alone. A reading that is still notScheduled leaves
    // an open form as it is; one that is scheduled or completed closes it.
    if (m_installation.status != OrderInstallationStatus::notScheduled)
        setFormOpen(false);
    redraw();
}

void OrderInstallationCard::setDelivered(double perDelivered)
{
    // An unchanged share skips the redraw. Exact comparison is enough here, since the value is
    // only copied from the order, not calculated.
    if (perDelivered == m_perDelivered)
        return;
    m_perDelivered = perDelivered;
    redraw();
}

// Stacks the header, the error of a failed command if there is one, and one body picked by status.
// The time is taken once and handed on to scheduledBody(), so the chip and the rows below it judge
// lateness by the same moment.
QWidget *OrderInstallationCard::buildContent()
{
    const QDateTime now = watchCommon();
    const AppLocalizations &l10n = this->l10n();

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    // Lateness takes the place of the status in the chip: a late installation reads as overdue in
    // the danger colour, not as scheduled.
    const bool late = m_installation.isLateAt(now);
    auto *chip = late ? new StatusChip(l10n.orderSectionOverdue(), StatusIntent::danger)
                      : new StatusChip(orderInstallationStatusLabel(m_installation.status, l10n),
                                       intentOf(m_installation.status));
    layout->addWidget(section::headerRow(l10n.orderInstallationTitle(), chip));
    if (errorText())
        layout->addWidget(section::errorNotice(errorText()));

    switch (m_installation.status) {
    case OrderInstallationStatus::notScheduled:
        // Checked before the form, so even an open form gives way to the notice while the share is
        // 0. With a share of 12.5 the form appears if open, otherwise the introduction and the
        // button that opens it.
        if (m_perDelivered <= 0) {
            // Nothing shipped yet: a crew would arrive without furniture.
            layout->addWidget(section::noticeBox(l10n.orderInstallationShipFirst()));
        } else if (isFormOpen()) {
            layout->addWidget(staffDayForm());
        } else {
            layout->addWidget(section::mutedText(l10n.orderInstallationIntro()));
            BusyButton *schedule =
                button(&BusyButton::filled, glyph::event, l10n.orderInstallationSchedule(),
                       "installOpenForm", [this] { openForm(); });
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

// The values are matched by position, and several neighbours have the same type: swapping two of
// them would still compile and put a text or an object name in the wrong place.
StaffDayCard::FormLook OrderInstallationCard::formLook() const
{
    const AppLocalizations &l10n = this->l10n();
    return {l10n.orderInstallationInstaller(),
            l10n.orderInstallationDate(),
            l10n.orderInstallationSpecifyDate(),
            glyph::event,
            l10n.orderInstallationSchedule(),
            "installDay",
            "installPickDate",
            "installCancelForm",
            "installSubmitSchedule",
            "installDatePicker"};
}

QWidget *OrderInstallationCard::scheduledBody(const AppLocalizations &l10n, const QDateTime &now)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    addAssigneeRows(layout, m_installation.assignedTo, m_installation.dueDate,
                    m_installation.isLateAt(now));
    // Bound to the completion's run: its dialog's write gives it the focus back.
    BusyButton *complete =
        commandButton(&BusyButton::filled, glyph::check, l10n.orderInstallationComplete(),
                      "installComplete", [this] { showCompleteDialog(); });
    // A redraw makes a new button, so the busy state has to be set again or a running command
    // would show an idle one.
    complete->setBusy(isBusy());
    layout->addSpacing(4);
    layout->addWidget(complete, 0, Qt::AlignLeft);
    return body;
}

// Unlike the scheduled body, this one passes no lateness and offers no command; the notes box is
// added only when the crew left notes.
QWidget *OrderInstallationCard::completedBody(const AppLocalizations &l10n)
{
    QWidget *body = section::column(8);
    auto *layout = static_cast<QVBoxLayout *>(body->layout());
    layout->addWidget(section::doneBox(l10n.orderInstallationCompletedNote()));
    addAssigneeLines(layout, m_installation.assignedTo, m_installation.dueDate);
    // This check also guards the dereference of crewNotes further down.
    if (m_installation.crewNotes) {
        auto *box = new section::TintedBox(
            [](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
        box->setObjectName(QStringLiteral("installNotes"));
        auto *notes = new QVBoxLayout(box);
        notes->setContentsMargins(12, 10, 12, 10);
        notes->setSpacing(4);
        auto *headingRow = new QHBoxLayout;
        headingRow->setSpacing(6);
        auto *icon = new AppIcon(glyph::stickyNote2, 14);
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

// submitForm() supplies the installer and the day; schedule() takes them the other way round, the
// day first and as text.
void OrderInstallationCard::submitSchedule()
{
    submitForm([this](const QString &installer, const QDate &day) {
        const auto actions = container().read(orderInstallationActionsProvider);
        return actions.schedule(taskDayText(day), installer, m_order);
    });
}

void OrderInstallationCard::showCompleteDialog()
{
    // Its confirmation could not start while a command runs: it would be lost.
    if (isBusy())
        return;
    const AppLocalizations &l10n = this->l10n();
    auto *dialog = new SectionDialog(this, l10n.orderInstallationCompleteTitle(),
                                     l10n.orderSectionCancel(), l10n.orderInstallationComplete());
    dialog->setObjectName(QStringLiteral("installCompleteDialog"));
    // Made for this press only: once closed it is deleted, never left to take keys.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *caption = new TextBlock(l10n.orderInstallationCrewNotes(), TextRole::labelLarge);
    caption->setColorRole(TextColor::onSurfaceVariant);
    auto *notes = new QPlainTextEdit;
    notes->setObjectName(QStringLiteral("installNotesEdit"));
    notes->setPlaceholderText(l10n.orderInstallationNotesHint());
    notes->setAccessibleName(l10n.orderInstallationCrewNotes());
    // Tab leaves the field instead of typing a tab character, so the dialog's buttons can be
    // reached from the keyboard.
    notes->setTabChangesFocus(true);
    const int lineHeight = notes->fontMetrics().lineSpacing();
    // Three lines plus 12 pixels above and below: with a line spacing of 16 the field is 3 * 16 +
    // 24 = 72 pixels high.
    notes->setFixedHeight(lineHeight * notesLines + 2 * 12);
    dialog->body()->addWidget(caption);
    dialog->body()->addWidget(notes);
    // Becomes null when the card is destroyed, in which case an accepted dialog starts nothing.
    QPointer<OrderInstallationCard> self(this);
    connect(dialog, &ModalPanel::accepted, this, [self, notes] {
        if (!self)
            return;
        const QString text = notes->toPlainText().trimmed();
        // Blank notes are sent as no value, not as an empty text: "  " becomes nullopt, while "
        // door adjusted " is sent as "door adjusted".
        const std::optional<QString> given =
            text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        // The name must equal the one given to commandButton() in scheduledBody(), which ties the
        // run to that button.
        self->run<QJsonObject>(QStringLiteral("installComplete"), [self, given] {
            return self->container()
                .read(orderInstallationActionsProvider)
                .complete(given, self->m_order);
        });
    });
    dialog->open();
    notes->setFocus(Qt::OtherFocusReason);
}

void OrderInstallationCard::pickInstallDate()
{
    // The clock is read once, so all three days derive from the same today even around midnight.
    const QDate today = container().read(clockProvider)().date();
    pickDay({firstInstallDay(today), initialInstallDay(today), lastInstallDay(today)});
}

// The shared double is made here and passed on because the base class needs the builder before the
// section's own members exist; the builder therefore cannot go through m_delivered.
OrderInstallationSection::OrderInstallationSection(Container &container, const SalesOrder &order,
                                                   QWidget *parent)
    : OrderInstallationSection(container, order.name, std::make_shared<double>(order.perDelivered),
                               parent)
{
}

// The builder holds its own copy of the pointer, and the base is initialised before the member, so
// moving the pointer into m_delivered leaves the builder's copy intact. The container is captured
// by reference and must outlive the section.
OrderInstallationSection::OrderInstallationSection(Container &container, const QString &name,
                                                   std::shared_ptr<double> delivered,
                                                   QWidget *parent)
    : ProviderBlock<OrderInstallation>(
          container, orderInstallationProvider(name),
          [&container, name, delivered](const OrderInstallation &installation, QWidget *shown) {
              // The cast gives null when no card is shown yet, and a new one is made. An existing
              // card is reused, which keeps its form and message.
              auto *card = qobject_cast<OrderInstallationCard *>(shown);
              if (!card)
                  card = new OrderInstallationCard(container, name);
              // The share is read when the builder runs, not when it was created, so it is the
              // latest one setOrder() stored.
              card->setInstallation(installation, *delivered);
              return card;
          },
          Reload::keepShown, 24, parent)
    , m_delivered(std::move(delivered))
{
    setObjectName(QStringLiteral("orderInstallationSection"));
}

// Expects the same order as at construction, since the installation is looked up by the name given
// then.
void OrderInstallationSection::setOrder(const SalesOrder &order)
{
    *m_delivered = order.perDelivered;
    // Without a card, during loading or after an error, the stored share waits: if it goes from 0
    // to 40 meanwhile, the first card is built with 40.
    if (OrderInstallationCard *shownCard = card())
        shownCard->setDelivered(order.perDelivered);
}

} // namespace tavrik
