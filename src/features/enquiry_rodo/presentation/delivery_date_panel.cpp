#include "features/enquiry_rodo/presentation/delivery_date_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

DeliveryDatePanel::DeliveryDatePanel(const AppLocalizations &l10n, QDate first, QDate last,
                                     QDate initial, QWidget *parent)
    : ModalPanel(parent)
    , m_calendar(new QCalendarWidget)
{
    setObjectName(QStringLiteral("enquiryRodoDateDialog"));
    setAccessibleName(l10n.enquiryRodoDeliveryDate());
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto *title = new TextBlock(l10n.enquiryRodoDeliveryDate(), TextRole::titleLarge);
    title->setWeight(700);
    column->addWidget(title);

    m_calendar->setObjectName(QStringLiteral("enquiryRodoCalendar"));
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setMinimumSize(m_calendar->sizeHint());
    connect(m_calendar, &QCalendarWidget::activated, this, &ModalPanel::accept);
    column->addWidget(m_calendar);

    auto *cancel = new QPushButton(l10n.enquiryRodoCancel());
    cancel->setObjectName(QStringLiteral("enquiryRodoDateCancel"));
    cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    auto *choose = new QPushButton(l10n.enquiryRodoChoose());
    choose->setObjectName(QStringLiteral("enquiryRodoDateChoose"));
    connect(choose, &QPushButton::clicked, this, &ModalPanel::accept);
    setDefaultButton(choose);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(choose);
    column->addLayout(actions);

    connect(this, &ModalPanel::accepted, this, [this] { Q_EMIT chosen(selectedDate()); });
}

void DeliveryDatePanel::open()
{
    ModalPanel::open();
    // The keyboard starts on the days: arrows move the selection, Enter takes it.
    m_calendar->setFocus(Qt::OtherFocusReason);
}

QDate DeliveryDatePanel::selectedDate() const
{
    return m_calendar->selectedDate();
}

} // namespace tavrik
