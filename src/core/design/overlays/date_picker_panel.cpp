#include "core/design/overlays/date_picker_panel.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr double monthBarRadius = 8;

// Paints the calendar's month bar as a band with round corners in the current theme's colours,
// under its buttons: the calendar itself fills it edge to edge in the selection colour.
class MonthBarFill final : public QObject
{
public:
    explicit MonthBarFill(QWidget *bar)
        : QObject(bar)
    {
        bar->setAutoFillBackground(false);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *bar = static_cast<QWidget *>(watched);
            QPainter painter(bar);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ThemeHost::current().colors().surfaceContainerHighest);
            painter.drawRoundedRect(QRectF(bar->rect()), monthBarRadius, monthBarRadius);
        }
        return false;
    }
};

} // namespace

QDate DatePickerPanel::Range::opensOn() const
{
    if (chosen && chosen->isValid() && *chosen >= first && *chosen <= last)
        return *chosen;
    return initial;
}

DatePickerPanel::DatePickerPanel(QWidget *parent, const QString &title, Range range,
                                 const QString &cancelLabel, const QString &confirmLabel,
                                 const QLocale &locale)
    : ModalPanel(parent)
    , m_calendar(new QCalendarWidget)
    , m_cancel(new QPushButton(cancelLabel))
    , m_confirm(new QPushButton(confirmLabel))
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto *heading = new TextBlock(title, TextRole::titleLarge);
    heading->setWeight(700);
    column->addWidget(heading);

    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    m_calendar->setDateRange(range.first, range.last);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    if (auto *bar = m_calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar")))
        new MonthBarFill(bar);
    // Month and day names in the interface language.
    m_calendar->setLocale(locale);
    followTheme(range);
    // After the formats, which reset the days' view and with it the keyboard's place.
    m_calendar->setSelectedDate(range.opensOn());
    m_calendar->setMinimumSize(m_calendar->sizeHint());
    column->addWidget(m_calendar);

    m_cancel->setObjectName(QStringLiteral("datePickerCancel"));
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    m_confirm->setObjectName(QStringLiteral("datePickerConfirm"));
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
}

void DatePickerPanel::open()
{
    ModalPanel::open();
    // The keyboard starts on the days: arrows move the selection, Enter takes it.
    m_calendar->setFocus(Qt::OtherFocusReason);
}

void DatePickerPanel::followTheme(const Range &range)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    // Days outside the range cannot be chosen: they are drawn faint (a month page shows at most
    // six weeks, so that many days on either side).
    QTextCharFormat outside;
    QColor faint = colors.onSurface;
    faint.setAlphaF(0.38);
    outside.setForeground(faint);
    for (int day = 1; day <= 42; ++day) {
        m_calendar->setDateTextFormat(range.first.addDays(-day), outside);
        m_calendar->setDateTextFormat(range.last.addDays(day), outside);
    }
}

} // namespace tavrik
