#include "core/design/overlays/date_picker_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

DatePickerPanel::DatePickerPanel(QWidget *parent, const QString &title, Range range,
                                 const QString &cancelLabel, const QString &confirmLabel)
    : ModalPanel(parent)
    , m_calendar(new QCalendarWidget)
    , m_cancel(new QPushButton(cancelLabel))
    , m_confirm(new QPushButton(confirmLabel))
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new TextBlock(title, TextRole::titleLarge));

    m_calendar->setDateRange(range.first, range.last);
    m_calendar->setSelectedDate(range.initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    column->addWidget(m_calendar);

    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    m_confirm->setAutoDefault(false);
    setDefaultButton(m_confirm);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);

    connect(m_cancel, &QPushButton::clicked, this, &ModalPanel::reject);
    connect(m_confirm, &QPushButton::clicked, this, &ModalPanel::accept);
    // Enter on a day, or a double click, picks it.
    connect(m_calendar, &QCalendarWidget::activated, this, &ModalPanel::accept);
    connect(this, &ModalPanel::accepted, this,
            [this] { Q_EMIT picked(m_calendar->selectedDate()); });
    m_calendar->setFocus();
}

} // namespace tavrik
