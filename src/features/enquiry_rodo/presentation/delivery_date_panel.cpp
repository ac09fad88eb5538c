#include "features/enquiry_rodo/presentation/delivery_date_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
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
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Month and day names in the interface language.
    m_calendar->setLocale(QLocale(l10n.localeName()));
    // The month bar in the scheme's colours (the style would fill it with the highlight).
    const ColorScheme &colors = ThemeHost::current().colors();
    m_calendar->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar { background: %1; border-radius: 8px; }"
                       "#qt_calendar_navigationbar QToolButton { color: %2; }")
            .arg(colors.surfaceContainerHighest.name(), colors.onSurface.name()));
    // Days outside the range cannot be chosen: they are drawn faint (a month page shows at most
    // six weeks, so that many days on either side).
    QTextCharFormat outside;
    QColor faint = colors.onSurface;
    faint.setAlphaF(0.38);
    outside.setForeground(faint);
    for (int day = 1; day <= 42; ++day) {
        m_calendar->setDateTextFormat(first.addDays(-day), outside);
        m_calendar->setDateTextFormat(last.addDays(day), outside);
    }
    // After the formats, which reset the days' view and with it the keyboard's place.
    m_calendar->setSelectedDate(initial);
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
