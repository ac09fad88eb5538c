#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/entrance.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/states/error_view.h"
#include "core/design/states/failure_text.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/data/image_picker_service_impl.h"
#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"
#include "features/team/application/team_providers.h"
#include "features/team/domain/team_member.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace icons {
inline constexpr char32_t done = 0xE876;        // check
inline constexpr char32_t chevron = 0xE5E1;     // arrow_forward_ios
inline constexpr char32_t person = 0xE7FD;      // person
inline constexpr char32_t engineering = 0xEA3D; // engineering
inline constexpr char32_t group = 0xE7EF;       // group
inline constexpr char32_t danger = 0xE000;      // error
inline constexpr char32_t camera = 0xE412;      // photo_camera
inline constexpr char32_t gallery = 0xE413;     // photo_library
inline constexpr char32_t image = 0xE3F4;       // image
inline constexpr char32_t close = 0xE5CD;       // close
inline constexpr char32_t catalog = 0xE8EF;     // list
inline constexpr char32_t item = 0xE8D1;        // shopping_bag
inline constexpr char32_t notes = 0xE873;       // description
inline constexpr char32_t price = 0xE227;       // attach_money
inline constexpr char32_t calendar = 0xE916;    // event
inline constexpr char32_t request = 0xE0B7;     // chat
inline constexpr char32_t inbox = 0xE156;       // inbox
inline constexpr char32_t measure = 0xF1AF;     // straighten
inline constexpr char32_t proposal = 0xE8B0;    // request_quote
inline constexpr char32_t order = 0xE8CC;       // shopping_cart
inline constexpr char32_t success = 0xE86C;     // check_circle
inline constexpr char32_t warning = 0xE002;     // warning
} // namespace icons

namespace {

const QString madeToOrder = QStringLiteral("Мебель на заказ");
const QString measurementDone = QStringLiteral("Выполнен");

// A rounded box painted in colours of the scheme: the done box, the ambiguity card, the order
// box and the read-failure notice.
class TintedBox : public QWidget
{
public:
    enum class Tone { done, primary, warning };

    TintedBox(Tone tone, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_tone(tone)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = c.surfaceContainerHighest;
        QColor border = Qt::transparent;
        if (m_tone == Tone::primary) {
            fill = c.primaryContainer;
            fill.setAlphaF(0.35);
            border = c.primary;
            border.setAlphaF(0.3);
        } else if (m_tone == Tone::warning) {
            fill = c.errorContainer;
            fill.setAlphaF(0.5);
            border = c.error;
            border.setAlphaF(0.3);
        }
        painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    Tone m_tone;
};

QVBoxLayout *columnOf(QWidget *widget, int spacing = 12, QMargins margins = {})
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

TextBlock *text(const QString &value, TextRole role, TextColor color = TextColor::normal,
                std::optional<int> weight = std::nullopt)
{
    auto *block = new TextBlock(value, role);
    block->setColorRole(color);
    block->setWeight(weight);
    return block;
}

// A done box: an optional icon and bold text, then optional lines below.
QWidget *doneBox(const QString &value, std::optional<char32_t> icon = icons::done,
                 QWidget *below = nullptr)
{
    auto *box = new TintedBox(TintedBox::Tone::done);
    box->setObjectName(QStringLiteral("enquiryRodoDoneBox"));
    auto *column = columnOf(box, 6, {14, 12, 14, 12});
    auto *line = new QWidget;
    auto *lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(8);
    if (icon) {
        auto *mark = new AppIcon(*icon, 20);
        mark->setColorRole(TextColor::primary);
        lineLayout->addWidget(mark, 0, Qt::AlignTop);
    }
    auto *label = text(value, TextRole::bodyMedium, TextColor::normal, 700);
    label->setObjectName(QStringLiteral("enquiryRodoDoneText"));
    lineLayout->addWidget(label, 1);
    column->addWidget(line);
    if (below)
        column->addWidget(below);
    return box;
}

ErrorBox *errorBanner(const std::optional<QString> &message, const QString &name)
{
    auto *box = new ErrorBox;
    box->setObjectName(name);
    box->setIcon(icons::danger);
    box->setText(message);
    return box;
}

BusyButton *mainButton(const QString &label, const QString &name, bool busy)
{
    auto *button = new BusyButton(label);
    button->setObjectName(name);
    button->setBusy(busy);
    button->setAutoDefault(true);
    return button;
}

// A text field whose edits go into `target`.
FormField *field(const QString &label, const QString &hint, QString &target, const QString &name,
                 std::optional<char32_t> icon = std::nullopt)
{
    auto *formField = new FormField;
    formField->setObjectName(name);
    formField->setLabel(label);
    formField->setHint(hint);
    if (icon)
        formField->setLeadingIcon(*icon);
    formField->setText(target);
    QObject::connect(formField->edit(), &QLineEdit::textChanged, formField,
                     [&target](const QString &value) { target = value; });
    return formField;
}

std::optional<QString> nonEmpty(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

QString failureMessage()
{
    return failureText(std::current_exception());
}

QString stepName(const AppLocalizations &l10n, EnquiryRodoStep step)
{
    switch (step) {
    case EnquiryRodoStep::Enquiry:
        return l10n.enquiryRodoStepEnquiry();
    case EnquiryRodoStep::Measurement:
        return l10n.enquiryRodoStepMeasurement();
    case EnquiryRodoStep::Proposal:
        return l10n.enquiryRodoStepProposal();
    case EnquiryRodoStep::Order:
        return l10n.enquiryRodoStepOrder();
    }
    return {};
}

char32_t stepIcon(EnquiryRodoStep step)
{
    switch (step) {
    case EnquiryRodoStep::Enquiry:
        return icons::request;
    case EnquiryRodoStep::Measurement:
        return icons::measure;
    case EnquiryRodoStep::Proposal:
        return icons::proposal;
    case EnquiryRodoStep::Order:
        return icons::order;
    }
    return icons::request;
}

// A step's badge: a circle over the step's name.
class StepBadge : public QWidget
{
public:
    enum class State { done, current, later };

    StepBadge(EnquiryRodoStep step, State state, const QString &name)
        : m_step(step)
        , m_state(state)
    {
        setObjectName(QStringLiteral("enquiryRodoStepBadge%1").arg(stepNumber(step)));
        setProperty("badgeState", int(state));
        setMinimumWidth(circle + 8);
        auto *column = columnOf(this, 4);
        column->addSpacing(circle);
        auto *label =
            text(name, TextRole::labelSmall,
                 state == State::current ? TextColor::primary : TextColor::onSurfaceVariant,
                 state == State::current ? std::optional<int>(700) : std::nullopt);
        label->setAlignment(Qt::AlignHCenter);
        label->setMaxLines(1);
        column->addWidget(label);
    }

    State state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circleRect((width() - circle) / 2.0, 0, circle, circle);
        QColor fill = m_state == State::done      ? c.primary
                      : m_state == State::current ? c.primaryContainer
                                                  : c.surfaceContainerHighest;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circleRect);
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(m_state == State::current);
        painter.setFont(font);
        painter.setPen(m_state == State::done      ? c.onPrimary
                       : m_state == State::current ? c.onPrimaryContainer
                                                   : c.onSurfaceVariant);
        painter.drawText(circleRect, Qt::AlignCenter,
                         m_state == State::done ? QStringLiteral("✓")
                                                : QString::number(stepNumber(m_step)));
    }

private:
    static constexpr int circle = 28;
    EnquiryRodoStep m_step;
    State m_state;
};

// A thin line between two badges, at the height of the circles' centres.
class StepLine : public QWidget
{
public:
    StepLine()
    {
        setMinimumWidth(8);
        setFixedHeight(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 13, width(), 1), ThemeHost::current().colors().outlineVariant);
    }
};

QWidget *stepper(const AppLocalizations &l10n, EnquiryRodoStep current)
{
    auto *strip = new QWidget;
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (EnquiryRodoStep step : enquiryRodoSteps) {
        if (step != EnquiryRodoStep::Enquiry)
            layout->addWidget(new StepLine, 1, Qt::AlignTop);
        const auto state = stepNumber(step) < stepNumber(current) ? StepBadge::State::done
                           : step == current                      ? StepBadge::State::current
                                                                  : StepBadge::State::later;
        layout->addWidget(new StepBadge(step, state, stepName(l10n, step)));
    }
    auto *card = new AppCard(strip);
    card->setObjectName(QStringLiteral("enquiryRodoStepper"));
    return card;
}

// An active section: a card with the header row and the content, entering with the motion.
QWidget *activeSection(EnquiryRodoStep step, const QString &title, QWidget *trailing,
                       const QString &chip, StatusIntent intent, QWidget *content, bool enter)
{
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 12);
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(new SectionLabel(title), 1);
    if (trailing)
        headerLayout->addWidget(trailing);
    auto *status = new StatusChip(chip, intent);
    status->setObjectName(QStringLiteral("enquiryRodoChip%1").arg(stepNumber(step)));
    headerLayout->addWidget(status);
    column->addWidget(header);
    column->addWidget(content);
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("enquiryRodoSection%1").arg(stepNumber(step)));
    card->setProperty("active", true);
    return enter ? static_cast<QWidget *>(new Entrance(card, 0)) : card;
}

QWidget *inactiveSection(const AppLocalizations &l10n, EnquiryRodoStep step)
{
    auto *inner = new QWidget;
    auto *layout = new QHBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // At 40 % opacity: the colours carry it (a card already draws through an effect).
    QColor faint = ThemeHost::current().colors().onSurface;
    faint.setAlphaF(0.4);
    auto *icon = new AppIcon(stepIcon(step), 22);
    icon->setColor(faint);
    layout->addWidget(icon);
    auto *name =
        text(QString::number(stepNumber(step)) + QStringLiteral(". ") + stepName(l10n, step),
             TextRole::titleMedium);
    name->setColor(faint);
    layout->addWidget(name, 1);
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("enquiryRodoSection%1").arg(stepNumber(step)));
    card->setProperty("active", false);
    return card;
}

// A picked photo's square: the picture once read (a placeholder until then), and a remove
// button unless the server already took it.
class PhotoThumbnail : public QWidget
{
public:
    PhotoThumbnail(std::optional<QPixmap> picture, bool accepted, std::function<void()> remove,
                   const QString &removeTip)
        : m_picture(std::move(picture))
        , m_accepted(accepted)
    {
        setObjectName(QStringLiteral("enquiryRodoThumbnail"));
        setFixedSize(EnquiryRodoScreen::thumbnailSide, EnquiryRodoScreen::thumbnailSide);
        setProperty("accepted", accepted);
        if (!accepted) {
            auto *button = new IconButton(icons::close, removeTip, 14, this);
            button->setObjectName(QStringLiteral("enquiryRodoRemovePhoto"));
            button->setFixedSize(24, 24);
            button->move(width() - 26, 2);
            connect(button, &IconButton::clicked, this, [remove] { remove(); });
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(clip, c.surfaceContainerHighest);
        if (m_picture && !m_picture->isNull()) {
            painter.save();
            painter.setClipPath(clip);
            const QSize scaled = m_picture->size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            painter.drawPixmap(
                QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                      scaled),
                *m_picture);
            painter.restore();
        } else {
            QFont font(QStringLiteral("Material Symbols Rounded"));
            font.setPixelSize(28);
            painter.setFont(font);
            painter.setPen(c.onSurfaceVariant);
            painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&icons::image, 1));
        }
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
        if (m_accepted) {
            const QRectF badge(width() - 24, 4, 20, 20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.primary);
            painter.drawEllipse(badge);
            painter.setPen(c.onPrimary);
            painter.drawText(badge, Qt::AlignCenter, QStringLiteral("✓"));
        }
    }

private:
    std::optional<QPixmap> m_picture;
    bool m_accepted;
};

} // namespace

// What the last build showed; the screen is built again only when this changes.
struct EnquiryRodoScreen::Shown
{
    std::shared_ptr<const AppLocalizations> l10n;
    int capturesState = 0; // 0 loading, 1 failed, 2 loaded
    std::exception_ptr capturesFailure;
    QList<CaptureSummary> captures;
    QList<QString> captureTexts;
    std::optional<QString> chosen;
    int pipelineState = 0;
    std::exception_ptr pipelineFailure;
    std::optional<EnquiryRodoPipelineData> pipeline;
    std::optional<QList<TeamMember>> members;

    bool operator==(const Shown &o) const
    {
        return l10n == o.l10n && capturesState == o.capturesState &&
               capturesFailure == o.capturesFailure && captureTexts == o.captureTexts &&
               chosen == o.chosen && pipelineState == o.pipelineState &&
               pipelineFailure == o.pipelineFailure && pipeline == o.pipeline &&
               members == o.members;
    }
};

EnquiryRodoScreen::EnquiryRodoScreen(Container &container, Router &router,
                                     std::optional<QString> capture, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_routeCapture(std::move(capture))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(std::make_unique<AppScreenHost>(this))
    , m_form(std::make_shared<EnquiryRodoFormState>())
{
    setObjectName(QStringLiteral("enquiryRodoScreen"));
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        m_shown.reset();
        m_scope->render();
    });
    m_scope->render();
}

EnquiryRodoScreen::~EnquiryRodoScreen() = default;

void EnquiryRodoScreen::chooseCapture(const QString &name)
{
    if (m_chosen == name && m_shownCapture == name)
        return;
    m_chosen = name;
    m_scope->render();
}

std::optional<QPixmap> EnquiryRodoScreen::thumbnail(const QString &path) const
{
    const auto found = m_thumbnails.constFind(path);
    return found == m_thumbnails.constEnd() ? std::nullopt : std::optional<QPixmap>(*found);
}

QPixmap EnquiryRodoScreen::decodeThumbnail(const QString &path, int side)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        // Decode just enough pixels to cover the square (JPEG scales while decoding).
        const QSize scaled = full.scaled(QSize(side, side) * 2, Qt::KeepAspectRatioByExpanding);
        if (scaled.width() < full.width())
            reader.setScaledSize(scaled);
    }
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void EnquiryRodoScreen::render()
{
    Shown view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    m_l10n = view.l10n;
    const AsyncValue<QList<CaptureSummary>> captures = m_scope->watch(recentCapturesProvider);
    if (const QList<CaptureSummary> *list = captures.valueOrNull();
        list && (captures.isLoading() || !captures.hasError())) {
        view.capturesState = 2;
        view.captures = *list;
        for (const CaptureSummary &capture : *list)
            view.captureTexts.append(capture.name + capture.customerHint.value_or(QString()) +
                                     capture.spokenText + capture.status);
    } else if (captures.hasError() && !captures.isLoading()) {
        view.capturesState = 1;
        view.capturesFailure = captures.error();
    }

    // The route's capture is chosen once it is among those loaded; until the user chooses,
    // the newest capture is shown.
    if (!m_chosen && m_routeCapture)
        for (const CaptureSummary &capture : view.captures)
            if (capture.name == *m_routeCapture)
                m_chosen = capture.name;
    std::optional<QString> shown = m_chosen;
    if (!shown && !view.captures.isEmpty())
        shown = view.captures.first().name;
    if (view.capturesState != 2 || view.captures.isEmpty())
        shown.reset();
    view.chosen = shown;
    if (shown != m_shownCapture) {
        // Another capture: its sections start anew with its prefills.
        m_form = std::make_shared<EnquiryRodoFormState>();
        m_shownCapture = shown;
        m_entered = false;
    }

    if (shown) {
        const AsyncValue<EnquiryRodoPipelineData> pipeline =
            m_scope->watch(enquiryPipelineProvider(*shown));
        if (const EnquiryRodoPipelineData *data = pipeline.valueOrNull();
            data && (pipeline.isLoading() || !pipeline.hasError())) {
            view.pipelineState = 2;
            view.pipeline = *data;
        } else if (pipeline.hasError() && !pipeline.isLoading()) {
            view.pipelineState = 1;
            view.pipelineFailure = pipeline.error();
        }
        const AsyncValue<QList<TeamMember>> members = m_scope->watch(teamMembersProvider);
        if (const QList<TeamMember> *list = members.valueOrNull();
            list && (members.isLoading() || !members.hasError()))
            view.members = *list;
    }
    if (m_shown && *m_shown == view)
        return;
    m_shown = std::make_unique<Shown>(std::move(view));
    if (m_shown->pipeline && m_form->itemName.isEmpty() && m_form->customerName.isEmpty() &&
        !m_form->candidates && m_form->measurer == std::nullopt && !m_entered) {
        // The prefills, once per capture.
        m_form->customerName = m_shown->pipeline->capture.customerHint.value_or(QString());
        m_form->itemName = m_shown->pipeline->capture.productHint.value_or(madeToOrder);
    }
    rebuild();
}

void EnquiryRodoScreen::formChanged()
{
    if (m_shown)
        rebuild();
}

void EnquiryRodoScreen::rebuild()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    int scrolled = 0;
    QString focused;
    if (m_host->screen()) {
        if (auto *scroll = m_host->screen()->findChild<QScrollArea *>())
            scrolled = scroll->verticalScrollBar()->value();
        if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
            QWidget *named = focus;
            while (named && named->objectName().isEmpty())
                named = named->parentWidget();
            if (named)
                focused = named->objectName();
        }
    }
    AppScreen::Content content;
    content.title = l10n.enquiryRodoTitle();
    content.subtitle = l10n.enquiryRodoSubtitle();
    content.body = body();
    AppScreen *screen = m_host->show(std::move(content));
    if (auto *scroll = screen->findChild<QScrollArea *>(); scroll && scrolled > 0)
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
    if (!focused.isEmpty())
        if (auto *again = screen->findChild<QWidget *>(focused)) {
            auto *form = qobject_cast<FormField *>(again);
            (form ? static_cast<QWidget *>(form->edit()) : again)->setFocus();
        }
}

QWidget *EnquiryRodoScreen::body()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    if (m_shown->capturesState == 0) {
        auto *centre = new QWidget;
        centre->setObjectName(QStringLiteral("enquiryRodoLoading"));
        auto *layout = new QVBoxLayout(centre);
        layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
        return centre;
    }
    if (m_shown->capturesState == 1)
        return new ErrorView(l10n, m_shown->capturesFailure,
                             [this] { m_container.invalidate(recentCapturesProvider); });
    if (m_shown->captures.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("enquiryRodoEmpty"));
        auto *column = columnOf(empty, 12, {24, 24, 24, 24});
        column->addStretch();
        column->addWidget(new StateIllustration(icons::inbox, {}, true), 0, Qt::AlignHCenter);
        auto *title =
            text(l10n.enquiryRodoEmptyTitle(), TextRole::titleLarge, TextColor::normal, 700);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *message =
            text(l10n.enquiryRodoEmptyMessage(), TextRole::bodyMedium, TextColor::onSurfaceVariant);
        message->setAlignment(Qt::AlignHCenter);
        column->addWidget(message);
        column->addStretch();
        return empty;
    }

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("enquiryRodoPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 12);
    if (m_shown->captures.size() >= 2) {
        auto *selector = new QWidget;
        auto *selectorColumn = columnOf(selector, 4);
        auto *label = new QWidget;
        auto *labelRow = new QHBoxLayout(label);
        labelRow->setContentsMargins(0, 0, 0, 0);
        labelRow->addWidget(new AppIcon(icons::request, 18));
        labelRow->addWidget(text(l10n.enquiryRodoSelectCapture(), TextRole::labelLarge), 1);
        selectorColumn->addWidget(label);
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("enquiryRodoCaptureSelector"));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        const QFontMetrics metrics(combo->font());
        for (const CaptureSummary &capture : m_shown->captures) {
            const QString full = capture.customerHint.value_or(capture.spokenText) +
                                 QStringLiteral(" (") + capture.status + QStringLiteral(")");
            combo->addItem(metrics.elidedText(full, Qt::ElideRight, 560), capture.name);
            combo->setItemData(combo->count() - 1, full, Qt::ToolTipRole);
        }
        combo->setCurrentIndex(std::max(0, combo->findData(m_shown->chosen.value_or(QString()))));
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            const QString name = combo->itemData(index).toString();
            QTimer::singleShot(0, this, [this, name] { chooseCapture(name); });
        });
        selectorColumn->addWidget(combo);
        column->addWidget(selector);
    }
    if (m_shown->pipelineState == 0) {
        auto *skeleton = new ListSkeleton(4, 88);
        skeleton->setObjectName(QStringLiteral("enquiryRodoPipelineLoading"));
        column->addWidget(skeleton);
    } else if (m_shown->pipelineState == 1) {
        column->addWidget(
            new ErrorView(l10n, m_shown->pipelineFailure, [this] { reloadPipeline(); }));
    } else {
        column->addWidget(pipelineBody(*m_shown->pipeline));
    }
    column->addStretch();
    auto *pageColumn = columnOf(page, 0, {16, 12, 16, 24});
    pageColumn->addWidget(new ReadableWidth(inner));
    return verticalScroll(page);
}

void EnquiryRodoScreen::reloadPipeline()
{
    if (m_shownCapture)
        m_container.invalidate(enquiryPipelineProvider(*m_shownCapture));
}

QWidget *EnquiryRodoScreen::pipelineBody(const EnquiryRodoPipelineData &pipeline)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("enquiryRodoPipeline"));
    auto *column = columnOf(body, 12);
    column->addWidget(stepper(l10n, pipeline.step));
    // From the first unread link on, acting could repeat what the server already has.
    const int unread = pipeline.unreadFrom ? stepNumber(*pipeline.unreadFrom) : 5;
    if (pipeline.unreadFrom) {
        auto *notice = new TintedBox(TintedBox::Tone::warning);
        notice->setObjectName(QStringLiteral("enquiryRodoUnreadNotice"));
        auto *noticeColumn = columnOf(notice, 6, {14, 12, 14, 12});
        auto *title = new QWidget;
        auto *titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIcon(icons::warning, 20);
        icon->setColorRole(TextColor::error);
        titleRow->addWidget(icon, 0, Qt::AlignTop);
        titleRow->addWidget(
            text(l10n.enquiryRodoSomeStepsUnread(), TextRole::bodyMedium, TextColor::normal, 700),
            1);
        noticeColumn->addWidget(title);
        auto *failure = text(failureText(pipeline.readFailure), TextRole::bodySmall,
                             TextColor::onSurfaceVariant);
        failure->setObjectName(QStringLiteral("enquiryRodoUnreadMessage"));
        noticeColumn->addWidget(failure);
        auto *retry = new QPushButton(l10n.errorTryAgain());
        retry->setObjectName(QStringLiteral("enquiryRodoUnreadRetry"));
        retry->setProperty(design::buttonVariant, QStringLiteral("outlined"));
        retry->setAutoDefault(true);
        connect(retry, &QPushButton::clicked, this, [this] { reloadPipeline(); });
        noticeColumn->addWidget(retry, 0, Qt::AlignLeft);
        column->addWidget(notice);
    }
    column->addWidget(enquirySection(pipeline));
    column->addWidget(measurementSection(pipeline, unread > 2));
    column->addWidget(proposalSection(pipeline, unread > 3));
    column->addWidget(orderSection(pipeline, unread > 4));
    m_entered = true;
    return body;
}

// ---- The actions, each a coroutine of its own that outlives nothing it needs ----------------

struct EnquiryRodoActions
{
    static QCoro::Task<> convert(QPointer<EnquiryRodoScreen> screen,
                                 std::shared_ptr<EnquiryRodoFormState> form,
                                 EnquiryRodoActionsController actions,
                                 ConvertCaptureRequest request)
    {
        try {
            QCoro::Task<ConvertResult> task = actions.convert(std::move(request));
            co_await std::move(task);
            form->candidates.reset();
        } catch (const AmbiguousCustomerException &ambiguity) {
            form->candidates = ambiguity.candidates();
        } catch (...) {
            form->enquiryError = failureMessage();
        }
        form->converting = false;
        if (screen && screen->m_form == form)
            screen->formChanged();
    }

    static QCoro::Task<> pick(QPointer<EnquiryRodoScreen> screen,
                              std::shared_ptr<EnquiryRodoFormState> form,
                              std::shared_ptr<ImagePickerService> picker,
                              std::shared_ptr<const AppLocalizations> l10n, bool camera)
    {
        try {
            QList<PickedPhoto> picked;
            if (camera) {
                QCoro::Task<std::optional<PickedPhoto>> task = picker->pickImageFromCamera();
                if (std::optional<PickedPhoto> photo = co_await std::move(task))
                    picked.append(*photo);
            } else {
                QCoro::Task<QList<PickedPhoto>> task = picker->pickMultiImage();
                picked = co_await std::move(task);
            }
            if (picked.isEmpty())
                co_return;
            form->photos.append(picked);
            form->photoError.reset();
        } catch (const ImagePickerPermissionException &) {
            form->photoError = l10n->enquiryRodoPickerDenied();
        } catch (...) {
            form->photoError = failureMessage();
        }
        if (screen && screen->m_form == form)
            screen->formChanged();
    }

    static QCoro::Task<> record(QPointer<EnquiryRodoScreen> screen,
                                std::shared_ptr<EnquiryRodoFormState> form,
                                EnquiryRodoActionsController actions, QString captureName,
                                MeasurementRecordRequest request, QList<PickedPhoto> photos)
    {
        try {
            QCoro::Task<MeasurementResult> task = actions.recordMeasurement(
                std::move(captureName), std::move(request), std::move(photos),
                [form, screen](const AcceptedPhoto &accepted) {
                    form->acceptedPhotos.append(accepted.photo);
                    if (accepted.storedName)
                        form->acceptedPhotoNames.append(*accepted.storedName);
                    if (screen && screen->m_form == form)
                        screen->formChanged();
                });
            co_await std::move(task);
        } catch (...) {
            form->measurementError = failureMessage();
        }
        form->recording = false;
        if (screen && screen->m_form == form)
            screen->formChanged();
    }

    static QCoro::Task<> draft(QPointer<EnquiryRodoScreen> screen,
                               std::shared_ptr<EnquiryRodoFormState> form,
                               EnquiryRodoActionsController actions, QString captureName,
                               QString enquiry, ProposalItem item)
    {
        try {
            QCoro::Task<ProposalResult> task =
                actions.draftProposal(std::move(captureName), std::move(enquiry), {item});
            co_await std::move(task);
        } catch (...) {
            form->proposalError = failureMessage();
        }
        form->drafting = false;
        if (screen && screen->m_form == form)
            screen->formChanged();
    }

    static QCoro::Task<> accept(QPointer<EnquiryRodoScreen> screen,
                                std::shared_ptr<EnquiryRodoFormState> form,
                                EnquiryRodoActionsController actions, QString captureName,
                                QString date, QString quotation)
    {
        try {
            QCoro::Task<OrderAcceptResult> task =
                actions.acceptOrder(std::move(captureName), std::move(date), std::move(quotation));
            co_await std::move(task);
        } catch (...) {
            form->orderError = failureMessage();
        }
        form->accepting = false;
        if (screen && screen->m_form == form)
            screen->formChanged();
    }
};

// ---- Step 1: the enquiry ------------------------------------------------------------------

QWidget *EnquiryRodoScreen::enquirySection(const EnquiryRodoPipelineData &pipeline)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    EnquiryRodoFormState &form = *m_form;
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    auto *words = text(QStringLiteral("«") + pipeline.capture.spokenText + QStringLiteral("»"),
                       TextRole::bodyLarge);
    words->setObjectName(QStringLiteral("enquiryRodoSpokenText"));
    QFont italic = words->font();
    italic.setItalic(true);
    words->setFont(italic);
    column->addWidget(words);
    const bool created = pipeline.isEnquiryCreated();
    if (created) {
        column->addWidget(doneBox(l10n.enquiryRodoStepEnquiry() + QStringLiteral(": ") +
                                  *pipeline.enquiry + QStringLiteral(" · ") + pipeline.customer));
    } else {
        column->addWidget(errorBanner(form.enquiryError, QStringLiteral("enquiryRodoError1")));
        if (form.candidates) {
            auto *card = new TintedBox(TintedBox::Tone::primary);
            card->setObjectName(QStringLiteral("enquiryRodoAmbiguity"));
            auto *cardColumn = columnOf(card, 8, {14, 12, 14, 12});
            auto *title = new QWidget;
            auto *titleRow = new QHBoxLayout(title);
            titleRow->setContentsMargins(0, 0, 0, 0);
            auto *icon = new AppIcon(icons::group, 20);
            icon->setColorRole(TextColor::primary);
            titleRow->addWidget(icon);
            titleRow->addWidget(text(l10n.enquiryRodoAmbiguousTitle(), TextRole::titleSmall,
                                     TextColor::normal, 700),
                                1);
            cardColumn->addWidget(title);
            cardColumn->addWidget(text(l10n.enquiryRodoAmbiguousHint(), TextRole::bodySmall,
                                       TextColor::onSurfaceVariant));
            for (const CustomerCandidate &candidate : *form.candidates) {
                // A dense row that is a button: Tab reaches it, Enter and Space press it.
                auto *entry = new QPushButton;
                entry->setObjectName(QStringLiteral("enquiryRodoCandidate"));
                entry->setProperty(design::buttonVariant, QStringLiteral("text"));
                entry->setProperty("candidate", candidate.name);
                entry->setAutoDefault(true);
                entry->setEnabled(!form.converting);
                entry->setAccessibleName(candidate.customerName);
                auto *entryRow = new QHBoxLayout(entry);
                entryRow->setContentsMargins(8, 4, 8, 4);
                entryRow->addWidget(new AppIcon(icons::person, 20));
                auto *names = new QWidget;
                names->setAttribute(Qt::WA_TransparentForMouseEvents);
                auto *namesColumn = columnOf(names, 0);
                namesColumn->addWidget(text(candidate.customerName, TextRole::bodyMedium));
                if (candidate.mobileNo && !candidate.mobileNo->isEmpty())
                    namesColumn->addWidget(text(*candidate.mobileNo, TextRole::bodySmall,
                                                TextColor::onSurfaceVariant));
                entryRow->addWidget(names, 1);
                entryRow->addWidget(new AppIcon(icons::chevron, 16));
                entry->setMinimumHeight(candidate.mobileNo ? 56 : 44);
                const QString name = candidate.name;
                connect(entry, &QPushButton::clicked, this,
                        [this, name] { convert(name, std::nullopt); });
                cardColumn->addWidget(entry);
            }
            auto *asNew = new QPushButton(l10n.enquiryRodoCreateNewCustomer());
            asNew->setObjectName(QStringLiteral("enquiryRodoCreateNew"));
            asNew->setProperty(design::buttonVariant, QStringLiteral("outlined"));
            asNew->setAutoDefault(true);
            asNew->setEnabled(!form.converting);
            connect(asNew, &QPushButton::clicked, this,
                    [this] { convert(std::nullopt, m_form->customerName.trimmed()); });
            cardColumn->addWidget(asNew);
            column->addWidget(card);
        }
        column->addWidget(field(l10n.enquiryRodoCustomerName(), {}, form.customerName,
                                QStringLiteral("enquiryRodoCustomerName"), icons::person));
        if (m_shown->members) {
            QList<TeamMember> offered;
            for (const TeamMember &member : *m_shown->members)
                if (member.enabled)
                    offered.append(member);
            if (!offered.isEmpty()) {
                auto *measurer = new QWidget;
                auto *measurerColumn = columnOf(measurer, 4);
                auto *label = new QWidget;
                auto *labelRow = new QHBoxLayout(label);
                labelRow->setContentsMargins(0, 0, 0, 0);
                labelRow->addWidget(new AppIcon(icons::engineering, 18));
                labelRow->addWidget(text(l10n.enquiryRodoAssignMeasurer(), TextRole::labelLarge),
                                    1);
                measurerColumn->addWidget(label);
                auto *combo = new QComboBox;
                combo->setObjectName(QStringLiteral("enquiryRodoMeasurer"));
                combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                combo->setMinimumContentsLength(12);
                combo->addItem(QString(), QString());
                for (const TeamMember &member : offered)
                    combo->addItem(member.displayName + QStringLiteral(" (") +
                                       member.position.localizedName(l10n) + QStringLiteral(")"),
                                   member.email);
                combo->setCurrentIndex(form.measurer ? std::max(0, combo->findData(*form.measurer))
                                                     : 0);
                connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
                    const QString email = combo->itemData(index).toString();
                    m_form->measurer = nonEmpty(email);
                });
                measurerColumn->addWidget(combo);
                column->addWidget(measurer);
            }
        }
        auto *create = mainButton(l10n.enquiryRodoCreateEnquiry(),
                                  QStringLiteral("enquiryRodoCreateEnquiry"), form.converting);
        connect(create, &QPushButton::clicked, this,
                [this] { convert(std::nullopt, std::nullopt); });
        column->addWidget(create);
    }
    return activeSection(EnquiryRodoStep::Enquiry,
                         QStringLiteral("1. ") + l10n.enquiryRodoStepEnquiry() +
                             QStringLiteral(": ") + l10n.enquiryRodoCustomerWords(),
                         nullptr, created ? l10n.enquiryRodoOpen() : pipeline.capture.status,
                         created ? StatusIntent::success : StatusIntent::info, content, !m_entered);
}

void EnquiryRodoScreen::convert(std::optional<QString> customer, std::optional<QString> newName)
{
    if (!m_shownCapture || m_form->converting)
        return;
    m_form->converting = true;
    m_form->enquiryError.reset();
    // Only members on offer can be chosen; a list that has not loaded offers none.
    std::optional<QString> measurer = m_form->measurer;
    bool offered = false;
    if (m_shown->members && measurer)
        for (const TeamMember &member : *m_shown->members)
            offered = offered || (member.enabled && member.email == *measurer);
    ConvertCaptureRequest request{offered ? measurer : std::nullopt, *m_shownCapture,
                                  std::move(customer),
                                  newName.value_or(m_form->customerName.trimmed())};
    const QPointer<EnquiryRodoScreen> self(this);
    auto form = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    formChanged();
    runUnawaited([self, form, actions, request] {
        return EnquiryRodoActions::convert(self, form, actions, request);
    });
}

// ---- Step 2: the measurement --------------------------------------------------------------

QWidget *EnquiryRodoScreen::measurementSection(const EnquiryRodoPipelineData &pipeline,
                                               bool enabled)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    if (!pipeline.isEnquiryCreated())
        return inactiveSection(l10n, EnquiryRodoStep::Measurement);
    EnquiryRodoFormState &form = *m_form;
    const bool done = pipeline.measurement || pipeline.proposal;
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    if (done) {
        const QString said = pipeline.measurement && pipeline.measurement->content
                                 ? *pipeline.measurement->content
                                 : QString();
        QWidget *below = nullptr;
        if (pipeline.measurement && !pipeline.measurement->photoFileNames.isEmpty()) {
            below = new QWidget;
            auto *belowRow = new QHBoxLayout(below);
            belowRow->setContentsMargins(0, 0, 0, 0);
            belowRow->addWidget(new AppIcon(icons::camera, 16));
            belowRow->addWidget(
                text(l10n.enquiryRodoPhotosCount(int(pipeline.measurement->photoFileNames.size())),
                     TextRole::bodySmall, TextColor::onSurfaceVariant),
                1);
        }
        column->addWidget(doneBox(said.isEmpty() ? measurementDone
                                                 : l10n.enquiryRodoStepMeasurement() +
                                                       QStringLiteral(": ") + said,
                                  std::nullopt, below));
    } else {
        column->addWidget(errorBanner(form.measurementError, QStringLiteral("enquiryRodoError2")));
        column->addWidget(field(l10n.enquiryRodoDimensions(), l10n.enquiryRodoDimensionsHint(),
                                form.dimensions, QStringLiteral("enquiryRodoDimensions")));
        column->addWidget(field(l10n.enquiryRodoNotes(), l10n.enquiryRodoNotesHint(), form.notes,
                                QStringLiteral("enquiryRodoNotes")));
        auto *address = field(l10n.enquiryRodoAddress(), l10n.enquiryRodoAddressHint(),
                              form.address, QStringLiteral("enquiryRodoAddress"));
        auto *city = field(l10n.enquiryRodoCity(), l10n.enquiryRodoCityHint(), form.city,
                           QStringLiteral("enquiryRodoCity"));
        auto *place = new QWidget;
        auto *placeRow = new QHBoxLayout(place);
        placeRow->setContentsMargins(0, 0, 0, 0);
        placeRow->setSpacing(12);
        placeRow->addWidget(address, 2);
        placeRow->addWidget(city, 1);
        column->addWidget(place);
        auto *photosTitle = new QWidget;
        auto *photosRow = new QHBoxLayout(photosTitle);
        photosRow->setContentsMargins(0, 0, 0, 0);
        photosRow->addWidget(text(l10n.enquiryRodoPhotos(), TextRole::titleSmall), 1);
        if (!form.photos.isEmpty())
            photosRow->addWidget(
                new StatusChip(QString::number(form.photos.size()), StatusIntent::info, true));
        column->addWidget(photosTitle);
        column->addWidget(errorBanner(form.photoError, QStringLiteral("enquiryRodoPhotoError")));
        auto *take = new QPushButton(l10n.enquiryRodoTakePhoto());
        take->setObjectName(QStringLiteral("enquiryRodoTakePhoto"));
        take->setProperty(design::buttonVariant, QStringLiteral("tonal"));
        auto *gallery = new QPushButton(l10n.enquiryRodoFromGallery());
        gallery->setObjectName(QStringLiteral("enquiryRodoFromGallery"));
        gallery->setProperty(design::buttonVariant, QStringLiteral("outlined"));
        for (QPushButton *button : {take, gallery}) {
            button->setEnabled(!form.recording && enabled);
            button->setAutoDefault(true);
        }
        connect(take, &QPushButton::clicked, this, [this] { pickPhotos(true); });
        connect(gallery, &QPushButton::clicked, this, [this] { pickPhotos(false); });
        auto *buttons = new QWidget;
        auto *buttonsRow = new QHBoxLayout(buttons);
        buttonsRow->setContentsMargins(0, 0, 0, 0);
        buttonsRow->setSpacing(12);
        buttonsRow->addWidget(take, 1);
        buttonsRow->addWidget(gallery, 1);
        column->addWidget(buttons);
        if (!form.photos.isEmpty()) {
            auto *strip = new QWidget;
            strip->setObjectName(QStringLiteral("enquiryRodoPhotoStrip"));
            auto *stripRow = new QHBoxLayout(strip);
            stripRow->setContentsMargins(0, 0, 0, 0);
            stripRow->setSpacing(8);
            for (int i = 0; i < form.photos.size(); ++i) {
                const PickedPhoto photo = form.photos.at(i);
                const std::optional<QPixmap> picture = thumbnail(photo.path);
                if (!picture && !m_toDecode.contains(photo.path))
                    m_toDecode.append(photo.path);
                stripRow->addWidget(new PhotoThumbnail(
                    picture, form.acceptedPhotos.contains(photo),
                    [this, photo] {
                        const qsizetype at = m_form->photos.indexOf(photo);
                        if (at >= 0)
                            m_form->photos.removeAt(at);
                        QTimer::singleShot(0, this, [this] { formChanged(); });
                    },
                    l10n.enquiryRodoRemovePhoto()));
            }
            stripRow->addStretch();
            auto *scroll = new QScrollArea;
            scroll->setWidget(strip);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setFixedHeight(thumbnailSide + 14);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            column->addWidget(scroll);
            if (!m_decoding && !m_toDecode.isEmpty()) {
                m_decoding = true;
                QTimer::singleShot(0, this, [this] { decodeNextThumbnail(); });
            }
        }
        auto *record = mainButton(l10n.enquiryRodoRecordMeasurement(),
                                  QStringLiteral("enquiryRodoRecord"), form.recording);
        record->setEnabled(!form.recording && enabled);
        connect(record, &QPushButton::clicked, this,
                [this, pipeline] { recordMeasurement(pipeline); });
        column->addWidget(record);
        content->setEnabled(enabled);
    }
    return activeSection(EnquiryRodoStep::Measurement,
                         QStringLiteral("2. ") + l10n.enquiryRodoStepMeasurement(), nullptr,
                         done ? l10n.enquiryRodoReplied() : l10n.enquiryRodoOpen(),
                         done ? StatusIntent::success : StatusIntent::warning, content, !m_entered);
}

void EnquiryRodoScreen::decodeNextThumbnail()
{
    // One picture per event-loop turn, so picking many never freezes the window.
    if (m_toDecode.isEmpty()) {
        m_decoding = false;
        formChanged();
        return;
    }
    const QString path = m_toDecode.takeFirst();
    m_thumbnails.insert(path, decodeThumbnail(path, thumbnailSide));
    QTimer::singleShot(0, this, [this] { decodeNextThumbnail(); });
}

void EnquiryRodoScreen::pickPhotos(bool camera)
{
    const QPointer<EnquiryRodoScreen> self(this);
    auto form = m_form;
    auto picker = m_container.read(imagePickerServiceProvider);
    auto l10n = m_l10n;
    runUnawaited([self, form, picker, l10n, camera] {
        return EnquiryRodoActions::pick(self, form, picker, l10n, camera);
    });
}

void EnquiryRodoScreen::recordMeasurement(const EnquiryRodoPipelineData &pipeline)
{
    EnquiryRodoFormState &form = *m_form;
    if (form.recording || !m_shownCapture)
        return;
    const QString dimensions = form.dimensions.trimmed();
    const QString notes = form.notes.trimmed();
    if (dimensions.isEmpty() && notes.isEmpty() && form.photos.isEmpty()) {
        form.measurementError = m_l10n->enquiryRodoDimensions();
        formChanged();
        return;
    }
    form.recording = true;
    form.measurementError.reset();
    form.photoError.reset();
    MeasurementRecordRequest request{form.address.trimmed(), form.city.trimmed(),
                                     nonEmpty(dimensions),   pipeline.enquiry.value_or(QString()),
                                     nonEmpty(notes),        form.acceptedPhotoNames};
    // Photos an earlier attempt got accepted are not sent again.
    QList<PickedPhoto> toSend;
    for (const PickedPhoto &photo : form.photos)
        if (!form.acceptedPhotos.contains(photo))
            toSend.append(photo);
    const QPointer<EnquiryRodoScreen> self(this);
    auto shared = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    const QString capture = *m_shownCapture;
    formChanged();
    runUnawaited([self, shared, actions, capture, request, toSend] {
        return EnquiryRodoActions::record(self, shared, actions, capture, request, toSend);
    });
}

// ---- Step 3: the proposal -----------------------------------------------------------------

QWidget *EnquiryRodoScreen::proposalSection(const EnquiryRodoPipelineData &pipeline, bool enabled)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    if (!pipeline.isEnquiryCreated())
        return inactiveSection(l10n, EnquiryRodoStep::Proposal);
    EnquiryRodoFormState &form = *m_form;
    const bool done = pipeline.proposal.has_value();
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    QWidget *catalog = nullptr;
    if (done) {
        column->addWidget(doneBox(l10n.enquiryRodoStepProposal() + QStringLiteral(": ") +
                                  pipeline.proposal->quotation + QStringLiteral(" · ") +
                                  pipeline.proposal->validTill.value_or(QString())));
    } else {
        auto *catalogButton = new QPushButton(l10n.enquiryRodoItemsCatalog());
        catalogButton->setObjectName(QStringLiteral("enquiryRodoItemsCatalog"));
        catalogButton->setProperty(design::buttonVariant, QStringLiteral("text"));
        catalogButton->setAutoDefault(true);
        connect(catalogButton, &QPushButton::clicked, this,
                [this] { m_router.push(QStringLiteral("/items")); });
        catalog = catalogButton;
        column->addWidget(errorBanner(form.proposalError, QStringLiteral("enquiryRodoError3")));
        column->addWidget(field(l10n.enquiryRodoItemName(), l10n.enquiryRodoItemNameHint(),
                                form.itemName, QStringLiteral("enquiryRodoItemName"), icons::item));
        column->addWidget(field(l10n.enquiryRodoItemDescription(),
                                l10n.enquiryRodoItemDescriptionHint(), form.description,
                                QStringLiteral("enquiryRodoItemDescription"), icons::notes));
        auto *numbers = new QWidget;
        auto *numbersRow = new QHBoxLayout(numbers);
        numbersRow->setContentsMargins(0, 0, 0, 0);
        numbersRow->setSpacing(12);
        auto *quantity = field(l10n.enquiryRodoQuantity(), {}, form.quantity,
                               QStringLiteral("enquiryRodoQuantity"));
        auto *price = field(l10n.enquiryRodoUnitPrice(), {}, form.unitPrice,
                            QStringLiteral("enquiryRodoUnitPrice"), icons::price);
        quantity->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        numbersRow->addWidget(quantity, 1);
        numbersRow->addWidget(price, 2);
        column->addWidget(numbers);
        auto *draft = mainButton(l10n.enquiryRodoDraftProposal(),
                                 QStringLiteral("enquiryRodoDraftProposal"), form.drafting);
        draft->setEnabled(!form.drafting && enabled);
        connect(draft, &QPushButton::clicked, this, [this, pipeline] { draftProposal(pipeline); });
        column->addWidget(draft);
        content->setEnabled(enabled);
        catalog->setEnabled(enabled);
    }
    return activeSection(EnquiryRodoStep::Proposal,
                         QStringLiteral("3. ") + l10n.enquiryRodoStepProposal(), catalog,
                         done ? l10n.enquiryRodoDraft() : l10n.enquiryRodoOpen(),
                         done ? StatusIntent::success : StatusIntent::info, content, !m_entered);
}

void EnquiryRodoScreen::draftProposal(const EnquiryRodoPipelineData &pipeline)
{
    EnquiryRodoFormState &form = *m_form;
    if (form.drafting || !m_shownCapture)
        return;
    const QString itemName = form.itemName.trimmed();
    std::optional<QString> refused;
    const std::optional<double> quantity = readQuantity(form.quantity);
    const std::optional<double> price = readUnitPrice(form.unitPrice);
    if (itemName.isEmpty())
        refused = m_l10n->enquiryRodoItemName();
    else if (!quantity)
        refused = m_l10n->enquiryRodoQuantity();
    else if (!price)
        refused = m_l10n->enquiryRodoUnitPrice();
    if (refused) {
        form.proposalError = refused;
        formChanged();
        return;
    }
    form.drafting = true;
    form.proposalError.reset();
    const ProposalItem item{itemName, *quantity, *price, form.description.trimmed()};
    const QPointer<EnquiryRodoScreen> self(this);
    auto shared = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    const QString capture = *m_shownCapture;
    const QString enquiry = pipeline.enquiry.value_or(QString());
    formChanged();
    runUnawaited([self, shared, actions, capture, enquiry, item] {
        return EnquiryRodoActions::draft(self, shared, actions, capture, enquiry, item);
    });
}

// ---- Step 4: the order --------------------------------------------------------------------

QWidget *EnquiryRodoScreen::orderSection(const EnquiryRodoPipelineData &pipeline, bool enabled)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    if (!pipeline.proposal)
        return inactiveSection(l10n, EnquiryRodoStep::Order);
    EnquiryRodoFormState &form = *m_form;
    const bool done = pipeline.order.has_value();
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    if (done) {
        auto *box = new TintedBox(TintedBox::Tone::primary);
        box->setObjectName(QStringLiteral("enquiryRodoOrderBox"));
        auto *boxColumn = columnOf(box, 10, {14, 12, 14, 14});
        auto *title = new QWidget;
        auto *titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIcon(icons::success, 22);
        icon->setColorRole(TextColor::primary);
        titleRow->addWidget(icon);
        titleRow->addWidget(
            text(l10n.enquiryRodoOrderSent(), TextRole::titleMedium, TextColor::normal, 700), 1);
        boxColumn->addWidget(title);
        boxColumn->addWidget(text(l10n.enquiryRodoStepOrder() + QStringLiteral(": ") +
                                      pipeline.order->salesOrder + QStringLiteral(" · ") +
                                      pipeline.order->deliverOn,
                                  TextRole::bodyMedium));
        auto *view =
            mainButton(l10n.enquiryRodoViewOrder(), QStringLiteral("enquiryRodoViewOrder"), false);
        connect(view, &QPushButton::clicked, this,
                [this] { m_router.push(QStringLiteral("/orders")); });
        boxColumn->addWidget(view);
        column->addWidget(box);
    } else {
        column->addWidget(errorBanner(form.orderError, QStringLiteral("enquiryRodoError4")));
        auto *dateRow = new QWidget;
        auto *dateLayout = new QHBoxLayout(dateRow);
        dateLayout->setContentsMargins(0, 0, 0, 0);
        dateLayout->setSpacing(12);
        dateLayout->addWidget(new AppIcon(icons::calendar, 22));
        auto *texts = new QWidget;
        auto *textsColumn = columnOf(texts, 2);
        textsColumn->addWidget(text(l10n.enquiryRodoDeliveryDate(), TextRole::bodyMedium));
        auto *chosen =
            form.deliveryDate
                ? text(form.deliveryDate->toString(QStringLiteral("yyyy-MM-dd")),
                       TextRole::bodySmall, TextColor::primary, 700)
                : text(l10n.enquiryRodoSpecifyDate(), TextRole::bodySmall, TextColor::error, 700);
        chosen->setObjectName(QStringLiteral("enquiryRodoChosenDate"));
        textsColumn->addWidget(chosen);
        dateLayout->addWidget(texts, 1);
        auto *select = new QPushButton(l10n.enquiryRodoSelectDate());
        select->setObjectName(QStringLiteral("enquiryRodoSelectDate"));
        select->setProperty(design::buttonVariant, QStringLiteral("outlined"));
        select->setAutoDefault(true);
        connect(select, &QPushButton::clicked, this, [this] { chooseDate(); });
        dateLayout->addWidget(select);
        column->addWidget(dateRow);
        auto *accept = mainButton(l10n.enquiryRodoAcceptOrder(),
                                  QStringLiteral("enquiryRodoAcceptOrder"), form.accepting);
        accept->setEnabled(!form.accepting && form.deliveryDate.has_value() && enabled);
        connect(accept, &QPushButton::clicked, this, [this, pipeline] { acceptOrder(pipeline); });
        column->addWidget(accept);
        content->setEnabled(enabled);
    }
    return activeSection(EnquiryRodoStep::Order,
                         QStringLiteral("4. ") + l10n.enquiryRodoStepOrder(), nullptr,
                         done ? l10n.enquiryRodoOrdered() : l10n.enquiryRodoOpen(),
                         done ? StatusIntent::success : StatusIntent::info, content, !m_entered);
}

void EnquiryRodoScreen::chooseDate()
{
    const QDate today = QDate::currentDate();
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("enquiryRodoDateDialog"));
    dialog.setWindowTitle(m_l10n->enquiryRodoDeliveryDate());
    auto *column = new QVBoxLayout(&dialog);
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("enquiryRodoCalendar"));
    calendar->setDateRange(today, today.addDays(365));
    calendar->setSelectedDate(m_form->deliveryDate.value_or(today.addDays(14)));
    column->addWidget(calendar);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(m_l10n->enquiryRodoChoose(), QDialogButtonBox::AcceptRole);
    buttons->addButton(m_l10n->enquiryRodoCancel(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    const QPointer<EnquiryRodoScreen> self(this);
    const auto form = m_form;
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    form->deliveryDate = calendar->selectedDate();
    form->orderError.reset();
    if (form == m_form)
        formChanged();
}

void EnquiryRodoScreen::acceptOrder(const EnquiryRodoPipelineData &pipeline)
{
    EnquiryRodoFormState &form = *m_form;
    if (form.accepting || !m_shownCapture || !pipeline.proposal)
        return;
    if (!form.deliveryDate) {
        form.orderError = m_l10n->enquiryRodoSpecifyDate();
        formChanged();
        return;
    }
    form.accepting = true;
    form.orderError.reset();
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(form.deliveryDate->year())
                             .arg(form.deliveryDate->month(), 2, 10, QLatin1Char('0'))
                             .arg(form.deliveryDate->day(), 2, 10, QLatin1Char('0'));
    const QPointer<EnquiryRodoScreen> self(this);
    auto shared = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    const QString capture = *m_shownCapture;
    const QString quotation = pipeline.proposal->quotation;
    formChanged();
    runUnawaited([self, shared, actions, capture, date, quotation] {
        return EnquiryRodoActions::accept(self, shared, actions, capture, date, quotation);
    });
}

} // namespace tavrik
