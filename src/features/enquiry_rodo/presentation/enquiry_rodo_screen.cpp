#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/date_picker_panel.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/states/error_message.h"
#include "core/design/states/error_view.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/time/clock_provider.h"
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/data/image_picker_service_impl.h"
#include "features/enquiry_rodo/data/platform_image_picker.h"
#include "features/enquiry_rodo/domain/ambiguous_customer_exception.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"
#include "features/enquiry_rodo/domain/unreadable_photo_exception.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"
#include "features/team/application/team_providers.h"
#include "features/team/domain/team_member.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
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

#include <array>
#include <functional>

namespace tavrik {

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

// A done box: an optional icon and bold text, then optional lines below.
QWidget *doneBox(const QString &value, std::optional<char32_t> icon = glyph::done,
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
    auto *label = TextBlock::styled(value, TextRole::bodyMedium, TextColor::normal, 700);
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
    box->setIcon(glyph::error);
    box->setText(message);
    return box;
}

// A done box's line: the head, then " · " and the detail only when there is one.
QString doneLineWithDetail(const QString &head, const QString &detail)
{
    return detail.trimmed().isEmpty() ? head : head + QStringLiteral(" · ") + detail;
}

BusyButton *mainButton(const QString &label, const QString &name, bool busy, char32_t glyph)
{
    auto *button = new BusyButton(label);
    button->setObjectName(name);
    button->setGlyph(glyph);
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

// The failure being handled: a photo that cannot be read and the picker's own message are
// worded here already, in the interface language; everything else the shared way.
QString failureMessage()
{
    const std::exception_ptr failure = std::current_exception();
    try {
        std::rethrow_exception(failure);
    } catch (const UnreadablePhotoException &unreadable) {
        return unreadable.message();
    } catch (const PlatformPickerException &refused) {
        if (refused.message())
            return *refused.message();
    } catch (...) {
    }
    return errorMessageOf(failure);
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
        return glyph::chat;
    case EnquiryRodoStep::Measurement:
        return glyph::straighten;
    case EnquiryRodoStep::Proposal:
        return glyph::receipt;
    case EnquiryRodoStep::Order:
        return glyph::shoppingCart;
    }
    return glyph::chat;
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
        auto *label = TextBlock::styled(
            name, TextRole::labelSmall,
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

StatusChip *chipOf(EnquiryRodoStep step, const QString &label, StatusIntent intent)
{
    auto *status = new StatusChip(label, intent);
    status->setObjectName(QStringLiteral("enquiryRodoChip%1").arg(stepNumber(step)));
    return status;
}

// An active section: a card with the header row and the content, entering with the motion.
QWidget *activeSection(EnquiryRodoStep step, const QString &title, QWidget *trailing, QWidget *chip,
                       QWidget *content, bool enter)
{
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 12);
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(new SectionLabel(title), 1);
    if (trailing)
        headerLayout->addWidget(trailing);
    headerLayout->addWidget(chip);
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
    auto *name = TextBlock::styled(QString::number(stepNumber(step)) + QStringLiteral(". ") +
                                       stepName(l10n, step),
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
            auto *button = new IconButton(glyph::close, removeTip, 14, this);
            button->setObjectName(QStringLiteral("enquiryRodoRemovePhoto"));
            button->setIconColor(TextColor::normal);
            button->setFixedSize(removeSide, removeSide);
            button->move(removeSpot().topLeft().toPoint());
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
            painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&glyph::image, 1));
        }
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
        if (!m_accepted) {
            // The remove button's own backing: its "×" stays readable on any picture.
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.surface);
            painter.drawEllipse(removeSpot());
        }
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
    static constexpr int removeSide = 24;
    QRectF removeSpot() const
    {
        return QRectF(width() - removeSide - 2, 2, removeSide, removeSide);
    }

    std::optional<QPixmap> m_picture;
    bool m_accepted;
};

// A place in a layout whose widget is replaced as a whole when what it shows changes shape;
// everything else on the screen stays as it is. The old widget goes on the next turn: it may
// be the sender of the signal being handled.
class Slot : public QWidget
{
public:
    explicit Slot(QBoxLayout *into, int stretch = 0)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        into->addWidget(this, stretch);
        setVisible(false);
    }

    QWidget *child() const { return m_child; }

    // Shows what `make` builds unless the slot already shows what was made for `key`.
    template<typename Make> void present(const QString &key, Make make)
    {
        if (m_made && key == m_key)
            return;
        m_made = true;
        m_key = key;
        set(make());
    }

    void clear()
    {
        m_made = false;
        set(nullptr);
    }

private:
    void set(QWidget *widget)
    {
        if (m_child) {
            layout()->removeWidget(m_child);
            m_child->hide();
            m_child->deleteLater();
        }
        m_child = widget;
        if (widget)
            layout()->addWidget(widget);
        setVisible(widget != nullptr);
        if (widget)
            widget->show();
    }

    QPointer<QWidget> m_child;
    QString m_key;
    bool m_made = false;
};

void collectLayoutWidgets(QLayout *layout, QList<QWidget *> &widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widgets.append(widget);
        else if (QLayout *inner = item->layout())
            collectLayoutWidgets(inner, widgets);
    }
}

// The controls under `widget` that Tab reaches, in the order they are laid out (top to bottom,
// left to right), then those placed by hand.
void collectTabStops(QWidget *widget, QList<QWidget *> &stops)
{
    if (widget->isWindow() ||
        (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        return;
    if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
        stops.append(widget);
    QList<QWidget *> children;
    if (QLayout *layout = widget->layout())
        collectLayoutWidgets(layout, children);
    for (QObject *object : widget->children())
        if (auto *child = qobject_cast<QWidget *>(object); child && !children.contains(child))
            children.append(child);
    for (QWidget *child : children)
        collectTabStops(child, stops);
}

// Pieces replaced later would otherwise come last in the focus chain: Tab follows the page.
void orderTabs(QWidget *root)
{
    QList<QWidget *> stops;
    collectTabStops(root, stops);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

} // namespace

// What the last build showed; the screen is updated only when this changes.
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

// One section's place on the page: the key of the shape it was built in, and how its changing
// parts (texts of the banners, busy buttons, what is enabled) follow the form.
struct SectionPlace
{
    Slot *slot = nullptr;
    std::function<void()> refresh;
};

// The widgets on screen. They stay while the shape they were built for stays; their changing
// parts are updated in place, so what is typed, focused and scrolled survives a reload.
struct EnquiryRodoScreen::Frame
{
    FrameKind kind = FrameKind::loading;
    std::shared_ptr<const AppLocalizations> l10n;
    std::exception_ptr failure;
    // The list's page.
    QWidget *column = nullptr;
    QWidget *selector = nullptr;
    QComboBox *captureBox = nullptr;
    QString selectorKey;
    Slot *pipeline = nullptr;
    std::exception_ptr pipelineFailure;
    // The pipeline's pieces, built for one capture's form.
    std::shared_ptr<EnquiryRodoFormState> form;
    Slot *stepper = nullptr;
    Slot *notice = nullptr;
    std::array<SectionPlace, 4> sections;
};

namespace {

QString captureEntryText(const CaptureSummary &capture)
{
    return capture.customerHint.value_or(capture.spokenText) + QStringLiteral(" (") +
           capture.status + QStringLiteral(")");
}

} // namespace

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
        // Colours are taken when widgets are made: the page is made again in the new theme.
        m_shown.reset();
        m_frame.reset();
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

    // The route's capture is chosen once the list has loaded, also when it is older than the
    // captures the list holds: its pipeline is read by its name, and the selector lists it too.
    if (!m_chosen && m_routeCapture && !m_routeCapture->isEmpty() && !view.captures.isEmpty())
        m_chosen = m_routeCapture;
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
        m_prefilled = false;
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
    if (m_shown->pipeline && !m_prefilled) {
        // The prefills, once per capture.
        m_prefilled = true;
        m_form->customerName = m_shown->pipeline->capture.customerHint.value_or(QString());
        m_form->itemName = m_shown->pipeline->capture.productHint.value_or(madeToOrder);
    }
    update();
}

void EnquiryRodoScreen::formChanged()
{
    if (m_shown)
        update();
}

void EnquiryRodoScreen::update()
{
    // A piece made again takes the focus along by its name.
    QPointer<QWidget> before;
    QString focused;
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        before = focus;
        QWidget *named = focus;
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        if (named)
            focused = named->objectName();
    }

    const FrameKind kind = m_shown->capturesState == 0   ? FrameKind::loading
                           : m_shown->capturesState == 1 ? FrameKind::failed
                           : m_shown->captures.isEmpty() ? FrameKind::empty
                                                         : FrameKind::list;
    if (!m_frame || m_frame->kind != kind || m_frame->l10n != m_shown->l10n ||
        (kind == FrameKind::failed && m_frame->failure != m_shown->capturesFailure))
        buildFrame(kind);
    if (kind == FrameKind::list) {
        updateSelector();
        updatePipeline();
        orderTabs(m_frame->column);
    }

    if (!focused.isEmpty() && (!before || !before->isVisibleTo(this))) {
        for (QWidget *again : findChildren<QWidget *>(focused)) {
            if (!again->isVisibleTo(this))
                continue;
            auto *form = qobject_cast<FormField *>(again);
            (form ? static_cast<QWidget *>(form->edit()) : again)->setFocus();
            break;
        }
    }
}

void EnquiryRodoScreen::buildFrame(FrameKind kind)
{
    m_frame = std::make_unique<Frame>();
    m_frame->kind = kind;
    m_frame->l10n = m_shown->l10n;
    m_frame->failure = m_shown->capturesFailure;
    const AppLocalizations &l10n = *m_shown->l10n;
    AppScreen::Content content;
    content.title = l10n.enquiryRodoTitle();
    content.subtitle = l10n.enquiryRodoSubtitle();
    content.body = frameBody(kind);
    m_host->show(std::move(content));
}

QWidget *EnquiryRodoScreen::frameBody(FrameKind kind)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    if (kind == FrameKind::loading) {
        auto *centre = new QWidget;
        centre->setObjectName(QStringLiteral("enquiryRodoLoading"));
        auto *layout = new QVBoxLayout(centre);
        layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
        return centre;
    }
    if (kind == FrameKind::failed)
        return new ErrorView(l10n, m_shown->capturesFailure,
                             [this] { m_container.invalidate(recentCapturesProvider); });
    if (kind == FrameKind::empty) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("enquiryRodoEmpty"));
        auto *column = columnOf(empty, 12, {24, 24, 24, 24});
        column->addStretch();
        column->addWidget(new StateIllustration(glyph::inbox, {}, true), 0, Qt::AlignHCenter);
        auto *title = TextBlock::styled(l10n.enquiryRodoEmptyTitle(), TextRole::titleLarge,
                                        TextColor::normal, 700);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *message = TextBlock::styled(l10n.enquiryRodoEmptyMessage(), TextRole::bodyMedium,
                                          TextColor::onSurfaceVariant);
        message->setAlignment(Qt::AlignHCenter);
        column->addWidget(message);
        column->addStretch();
        return empty;
    }

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("enquiryRodoPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *inner = new QWidget;
    m_frame->column = inner;
    auto *column = columnOf(inner, 12);

    m_frame->pipeline = new Slot(column);
    column->addStretch();
    auto *pageColumn = columnOf(page, 0, {16, 12, 16, 24});
    pageColumn->addWidget(new ReadableWidth(inner));
    return verticalScroll(page);
}

void EnquiryRodoScreen::buildSelector()
{
    // Made only once there is a choice, and into the page already in place: a drop-down brings
    // its whole pop-up along, which every move into a new parent would style again.
    const AppLocalizations &l10n = *m_shown->l10n;
    auto *selector = new QWidget;
    auto *selectorColumn = columnOf(selector, 4);
    auto *label = new QWidget;
    auto *labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->addWidget(new AppIcon(glyph::chat, 18));
    labelRow->addWidget(TextBlock::styled(l10n.enquiryRodoSelectCapture(), TextRole::labelLarge),
                        1);
    selectorColumn->addWidget(label);
    static_cast<QBoxLayout *>(m_frame->column->layout())->insertWidget(0, selector);
    auto *combo = new QComboBox(selector);
    combo->setObjectName(QStringLiteral("enquiryRodoCaptureSelector"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        const QString name = combo->itemData(index).toString();
        QTimer::singleShot(0, this, [this, name] { chooseCapture(name); });
    });
    selectorColumn->addWidget(combo);
    m_frame->selector = selector;
    m_frame->captureBox = combo;
}

void EnquiryRodoScreen::updateSelector()
{
    // One entry per loaded capture; a chosen capture the list does not hold (a link to an older
    // one, or one a reload dropped) stays listed first, so the selector always shows it.
    QList<std::pair<QString, QString>> entries;
    const std::optional<QString> &chosen = m_shown->chosen;
    bool listed = false;
    for (const CaptureSummary &capture : m_shown->captures) {
        entries.append({capture.name, captureEntryText(capture)});
        listed = listed || capture.name == chosen;
    }
    if (chosen && !listed) {
        const bool read = m_shown->pipeline && m_shown->pipeline->capture.name == *chosen;
        entries.prepend({*chosen, read ? captureEntryText(m_shown->pipeline->capture) : *chosen});
    }
    QString key = chosen.value_or(QString());
    for (const auto &[name, entry] : entries)
        key += QChar(0x1f) + name + QChar(0x1e) + entry;
    if (key == m_frame->selectorKey)
        return;
    m_frame->selectorKey = key;
    if (entries.size() < 2 && !m_frame->selector)
        return;
    if (!m_frame->selector)
        buildSelector();
    QComboBox *combo = m_frame->captureBox;
    combo->clear();
    const QFontMetrics metrics(combo->font());
    for (const auto &[name, entry] : entries) {
        combo->addItem(metrics.elidedText(entry, Qt::ElideRight, 560), name);
        combo->setItemData(combo->count() - 1, plainText::toolTip(entry), Qt::ToolTipRole);
    }
    combo->setCurrentIndex(std::max(0, combo->findData(chosen.value_or(QString()))));
    m_frame->selector->setVisible(entries.size() >= 2);
}

void EnquiryRodoScreen::updatePipeline()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    Frame &frame = *m_frame;
    if (m_shown->pipelineState == 0) {
        frame.form.reset();
        frame.pipeline->present(QStringLiteral("loading"), [] {
            auto *skeleton = new ListSkeleton(4, 88);
            skeleton->setObjectName(QStringLiteral("enquiryRodoPipelineLoading"));
            return skeleton;
        });
        return;
    }
    if (m_shown->pipelineState == 1) {
        frame.form.reset();
        if (frame.pipelineFailure != m_shown->pipelineFailure)
            frame.pipeline->clear(); // another failure, worded anew
        frame.pipelineFailure = m_shown->pipelineFailure;
        frame.pipeline->present(QStringLiteral("failed"), [this, &l10n] {
            return new ErrorView(l10n, m_shown->pipelineFailure, [this] { reloadPipeline(); });
        });
        return;
    }
    if (frame.form != m_form) {
        // Another capture's pipeline: its sections are made anew for its form.
        frame.form = m_form;
        frame.pipeline->clear();
        frame.pipeline->present(QStringLiteral("pipeline"), [this] { return pipelineBody(); });
    }
    updatePipelinePieces();
}

QWidget *EnquiryRodoScreen::pipelineBody()
{
    Frame &frame = *m_frame;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("enquiryRodoPipeline"));
    auto *column = columnOf(body, 12);
    frame.stepper = new Slot(column);
    frame.notice = new Slot(column);
    for (SectionPlace &place : frame.sections)
        place = SectionPlace{new Slot(column), {}};
    return body;
}

void EnquiryRodoScreen::reloadPipeline()
{
    if (m_shownCapture)
        m_container.invalidate(enquiryPipelineProvider(*m_shownCapture));
}

namespace {

QString writeKey(const QString &capture, EnquiryRodoStep step)
{
    return capture + QChar(0x1f) + QString::number(stepNumber(step));
}

} // namespace

WriteRun *EnquiryRodoScreen::writesFor(EnquiryRodoStep step)
{
    const QString key = writeKey(m_shownCapture.value_or(QString()), step);
    WriteRun *&run = m_writes[key];
    if (!run) {
        run = new WriteRun(this);
        // Its start and end show in the section's controls, wherever the focus is on the page.
        run->bind(this, [this](bool) { formChanged(); });
    }
    return run;
}

bool EnquiryRodoScreen::isWriting(EnquiryRodoStep step) const
{
    const WriteRun *run = m_writes.value(writeKey(m_shownCapture.value_or(QString()), step));
    return run && run->isBusy();
}

int EnquiryRodoScreen::unreadStep() const
{
    // From the first unread link on, acting could repeat what the server already has.
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    return pipeline.unreadFrom ? stepNumber(*pipeline.unreadFrom) : 5;
}

void EnquiryRodoScreen::updatePipelinePieces()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    Frame &frame = *m_frame;
    frame.stepper->present(QString::number(stepNumber(pipeline.step)),
                           [&] { return stepper(l10n, pipeline.step); });
    const QString unread = pipeline.unreadFrom ? errorMessageOf(pipeline.readFailure) : QString();
    frame.notice->present(
        pipeline.unreadFrom ? QStringLiteral("1") + unread : QString(),
        [&]() -> QWidget * { return pipeline.unreadFrom ? unreadNotice(unread) : nullptr; });

    const bool created = pipeline.isEnquiryCreated();
    const QString keys[4] = {
        (created ? QStringLiteral("done") + *pipeline.enquiry + QChar(0x1f) + pipeline.customer
                 : QStringLiteral("open")) +
            QChar(0x1f) + pipeline.capture.spokenText,
        !created ? QStringLiteral("inactive")
        : pipeline.measurement || pipeline.proposal
            ? QStringLiteral("done") +
                  (pipeline.measurement
                       ? pipeline.measurement->content.value_or(QString()) + QChar(0x1f) +
                             QString::number(pipeline.measurement->photoFileNames.size())
                       : QString())
            : QStringLiteral("open"),
        !created            ? QStringLiteral("inactive")
        : pipeline.proposal ? QStringLiteral("done") + pipeline.proposal->quotation + QChar(0x1f) +
                                  pipeline.proposal->validTill.value_or(QString())
                            : QStringLiteral("open"),
        !pipeline.proposal ? QStringLiteral("inactive")
        : pipeline.order   ? QStringLiteral("done") + pipeline.order->salesOrder + QChar(0x1f) +
                               pipeline.order->deliverOn
                         : QStringLiteral("open"),
    };
    for (int i = 0; i < 4; ++i) {
        SectionPlace &place = frame.sections[i];
        place.slot->present(keys[i], [this, i, &place]() -> QWidget * {
            place.refresh = nullptr;
            switch (i) {
            case 0:
                return enquirySection(place.refresh);
            case 1:
                return measurementSection(place.refresh);
            case 2:
                return proposalSection(place.refresh);
            default:
                return orderSection(place.refresh);
            }
        });
        if (place.refresh)
            place.refresh();
    }
    m_entered = true;
}

QWidget *EnquiryRodoScreen::unreadNotice(const QString &message)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    auto *notice = new TintedBox(TintedBox::Tone::warning);
    notice->setObjectName(QStringLiteral("enquiryRodoUnreadNotice"));
    auto *noticeColumn = columnOf(notice, 6, {14, 12, 14, 12});
    auto *title = new QWidget;
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIcon(glyph::warning, 20);
    icon->setColorRole(TextColor::error);
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    titleRow->addWidget(TextBlock::styled(l10n.enquiryRodoSomeStepsUnread(), TextRole::bodyMedium,
                                          TextColor::normal, 700),
                        1);
    noticeColumn->addWidget(title);
    auto *failure = TextBlock::styled(message, TextRole::bodySmall, TextColor::onSurfaceVariant);
    failure->setObjectName(QStringLiteral("enquiryRodoUnreadMessage"));
    noticeColumn->addWidget(failure);
    auto *retry = new QPushButton(l10n.errorTryAgain());
    retry->setObjectName(QStringLiteral("enquiryRodoUnreadRetry"));
    retry->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    retry->setAutoDefault(true);
    connect(retry, &QPushButton::clicked, this, [this] { reloadPipeline(); });
    noticeColumn->addWidget(retry, 0, Qt::AlignLeft);
    return notice;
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
        if (screen && screen->m_form == form)
            screen->formChanged();
    }
};

// ---- Step 1: the enquiry ------------------------------------------------------------------

QWidget *EnquiryRodoScreen::enquirySection(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    EnquiryRodoFormState &form = *m_form;
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    auto *words =
        TextBlock::styled(QStringLiteral("«") + pipeline.capture.spokenText + QStringLiteral("»"),
                          TextRole::bodyLarge);
    words->setObjectName(QStringLiteral("enquiryRodoSpokenText"));
    QFont italic = words->font();
    italic.setItalic(true);
    words->setFont(italic);
    column->addWidget(words);
    const QString title = QStringLiteral("1. ") + l10n.enquiryRodoStepEnquiry() +
                          QStringLiteral(": ") + l10n.enquiryRodoCustomerWords();
    if (pipeline.isEnquiryCreated()) {
        column->addWidget(doneBox(doneLineWithDetail(l10n.enquiryRodoStepEnquiry() +
                                                         QStringLiteral(": ") + *pipeline.enquiry,
                                                     pipeline.customer)));
        return activeSection(
            EnquiryRodoStep::Enquiry, title, nullptr,
            chipOf(EnquiryRodoStep::Enquiry, l10n.enquiryRodoOpen(), StatusIntent::success),
            content, !m_entered);
    }

    ErrorBox *error = errorBanner(form.enquiryError, QStringLiteral("enquiryRodoError1"));
    column->addWidget(error);
    auto *ambiguity = new Slot(column);
    column->addWidget(field(l10n.enquiryRodoCustomerName(), {}, form.customerName,
                            QStringLiteral("enquiryRodoCustomerName"), glyph::person));
    auto *measurer = new Slot(column);
    auto *create =
        mainButton(l10n.enquiryRodoCreateEnquiry(), QStringLiteral("enquiryRodoCreateEnquiry"),
                   isWriting(EnquiryRodoStep::Enquiry), glyph::chevronRight);
    connect(create, &QPushButton::clicked, this, [this] { convert(std::nullopt, std::nullopt); });
    column->addWidget(create);
    auto *chipHolder = new QWidget;
    auto *chipRow = new QHBoxLayout(chipHolder);
    chipRow->setContentsMargins(0, 0, 0, 0);
    auto *chip = new Slot(chipRow);

    refresh = [this, error, ambiguity, measurer, create, chip] {
        const EnquiryRodoFormState &form = *m_form;
        const QString status = m_shown->pipeline->capture.status;
        chip->present(status,
                      [&] { return chipOf(EnquiryRodoStep::Enquiry, status, StatusIntent::info); });
        error->setText(form.enquiryError);
        QString candidatesKey;
        if (form.candidates) {
            candidatesKey = QStringLiteral("shown");
            for (const CustomerCandidate &candidate : *form.candidates)
                candidatesKey += QChar(0x1e) + candidate.name + QChar(0x1f) +
                                 candidate.customerName + QChar(0x1f) +
                                 candidate.mobileNo.value_or(QString());
        }
        ambiguity->present(candidatesKey, [this]() -> QWidget * {
            return m_form->candidates ? ambiguityCard(*m_form->candidates) : nullptr;
        });
        // One conversion at a time: every control that sends one waits for it.
        const bool converting = isWriting(EnquiryRodoStep::Enquiry);
        if (QWidget *card = ambiguity->child())
            for (QPushButton *button : card->findChildren<QPushButton *>())
                button->setEnabled(!converting);
        QList<TeamMember> offered;
        if (m_shown->members)
            for (const TeamMember &member : *m_shown->members)
                if (member.enabled)
                    offered.append(member);
        QString membersKey;
        for (const TeamMember &member : offered)
            membersKey += QChar(0x1e) + member.email + QChar(0x1f) + member.displayName +
                          QChar(0x1f) + member.position.localizedName(*m_shown->l10n);
        measurer->present(membersKey, [this, &offered]() -> QWidget * {
            return offered.isEmpty() ? nullptr : measurerPicker(offered);
        });
        create->setBusy(converting);
    };
    return activeSection(EnquiryRodoStep::Enquiry, title, nullptr, chipHolder, content, !m_entered);
}

QWidget *EnquiryRodoScreen::ambiguityCard(const QList<CustomerCandidate> &candidates)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    auto *card = new TintedBox(TintedBox::Tone::primary);
    card->setObjectName(QStringLiteral("enquiryRodoAmbiguity"));
    auto *cardColumn = columnOf(card, 8, {14, 12, 14, 12});
    auto *title = new QWidget;
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIcon(glyph::group, 20);
    icon->setColorRole(TextColor::primary);
    titleRow->addWidget(icon);
    titleRow->addWidget(TextBlock::styled(l10n.enquiryRodoAmbiguousTitle(), TextRole::titleSmall,
                                          TextColor::normal, 700),
                        1);
    cardColumn->addWidget(title);
    cardColumn->addWidget(TextBlock::styled(l10n.enquiryRodoAmbiguousHint(), TextRole::bodySmall,
                                            TextColor::onSurfaceVariant));
    for (const CustomerCandidate &candidate : candidates) {
        // A dense row that is a button: Tab reaches it, Enter and Space press it.
        auto *entry = new QPushButton;
        entry->setObjectName(QStringLiteral("enquiryRodoCandidate"));
        entry->setProperty(design::buttonVariant, QStringLiteral("text"));
        entry->setProperty("candidate", candidate.name);
        entry->setAutoDefault(true);
        entry->setAccessibleName(candidate.customerName);
        auto *entryRow = new QHBoxLayout(entry);
        entryRow->setContentsMargins(8, 4, 8, 4);
        entryRow->addWidget(new AppIcon(glyph::person, 20));
        auto *names = new QWidget;
        names->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *namesColumn = columnOf(names, 0);
        namesColumn->addWidget(TextBlock::styled(candidate.customerName, TextRole::bodyMedium));
        if (candidate.mobileNo && !candidate.mobileNo->isEmpty())
            namesColumn->addWidget(TextBlock::styled(*candidate.mobileNo, TextRole::bodySmall,
                                                     TextColor::onSurfaceVariant));
        entryRow->addWidget(names, 1);
        entryRow->addWidget(new AppIcon(glyph::arrowForwardIos, 16));
        entry->setMinimumHeight(candidate.mobileNo ? 56 : 44);
        const QString name = candidate.name;
        connect(entry, &QPushButton::clicked, this, [this, name] { convert(name, std::nullopt); });
        cardColumn->addWidget(entry);
    }
    auto *asNew = new QPushButton(l10n.enquiryRodoCreateNewCustomer());
    asNew->setObjectName(QStringLiteral("enquiryRodoCreateNew"));
    asNew->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    asNew->setAutoDefault(true);
    connect(asNew, &QPushButton::clicked, this,
            [this] { convert(std::nullopt, m_form->customerName.trimmed()); });
    cardColumn->addWidget(asNew);
    return card;
}

QWidget *EnquiryRodoScreen::measurerPicker(const QList<TeamMember> &offered)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    auto *measurer = new QWidget;
    auto *measurerColumn = columnOf(measurer, 4);
    auto *label = new QWidget;
    auto *labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->addWidget(new AppIcon(glyph::engineering, 18));
    labelRow->addWidget(TextBlock::styled(l10n.enquiryRodoAssignMeasurer(), TextRole::labelLarge),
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
    combo->setCurrentIndex(m_form->measurer ? std::max(0, combo->findData(*m_form->measurer)) : 0);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
        m_form->measurer = nonEmpty(combo->itemData(index).toString());
    });
    measurerColumn->addWidget(combo);
    return measurer;
}

void EnquiryRodoScreen::convert(std::optional<QString> customer, std::optional<QString> newName)
{
    if (!m_shownCapture || isWriting(EnquiryRodoStep::Enquiry))
        return;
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
    writesFor(EnquiryRodoStep::Enquiry)->start([self, form, actions, request] {
        return EnquiryRodoActions::convert(self, form, actions, request);
    });
}

// ---- Step 2: the measurement --------------------------------------------------------------

QWidget *EnquiryRodoScreen::measurementSection(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    if (!pipeline.isEnquiryCreated())
        return inactiveSection(l10n, EnquiryRodoStep::Measurement);
    EnquiryRodoFormState &form = *m_form;
    const QString title = QStringLiteral("2. ") + l10n.enquiryRodoStepMeasurement();
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    if (pipeline.measurement || pipeline.proposal) {
        const QString said = pipeline.measurement && pipeline.measurement->content
                                 ? *pipeline.measurement->content
                                 : QString();
        QWidget *below = nullptr;
        if (pipeline.measurement && !pipeline.measurement->photoFileNames.isEmpty()) {
            below = new QWidget;
            auto *belowRow = new QHBoxLayout(below);
            belowRow->setContentsMargins(0, 0, 0, 0);
            belowRow->addWidget(new AppIcon(glyph::photoCamera, 16));
            belowRow->addWidget(TextBlock::styled(l10n.enquiryRodoPhotosCount(int(
                                                      pipeline.measurement->photoFileNames.size())),
                                                  TextRole::bodySmall, TextColor::onSurfaceVariant),
                                1);
        }
        column->addWidget(doneBox(said.isEmpty() ? measurementDone
                                                 : l10n.enquiryRodoStepMeasurement() +
                                                       QStringLiteral(": ") + said,
                                  std::nullopt, below));
        return activeSection(
            EnquiryRodoStep::Measurement, title, nullptr,
            chipOf(EnquiryRodoStep::Measurement, l10n.enquiryRodoReplied(), StatusIntent::success),
            content, !m_entered);
    }

    ErrorBox *error = errorBanner(form.measurementError, QStringLiteral("enquiryRodoError2"));
    column->addWidget(error);
    column->addWidget(field(l10n.enquiryRodoDimensions(), l10n.enquiryRodoDimensionsHint(),
                            form.dimensions, QStringLiteral("enquiryRodoDimensions")));
    column->addWidget(field(l10n.enquiryRodoNotes(), l10n.enquiryRodoNotesHint(), form.notes,
                            QStringLiteral("enquiryRodoNotes")));
    auto *address = field(l10n.enquiryRodoAddress(), l10n.enquiryRodoAddressHint(), form.address,
                          QStringLiteral("enquiryRodoAddress"));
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
    photosRow->addWidget(TextBlock::styled(l10n.enquiryRodoPhotos(), TextRole::titleSmall), 1);
    auto *count = new Slot(photosRow);
    column->addWidget(photosTitle);
    ErrorBox *photoError = errorBanner(form.photoError, QStringLiteral("enquiryRodoPhotoError"));
    column->addWidget(photoError);
    auto *take = new QPushButton(l10n.enquiryRodoTakePhoto());
    take->setObjectName(QStringLiteral("enquiryRodoTakePhoto"));
    take->setProperty(design::buttonVariant, QStringLiteral("tonal"));
    auto *gallery = new QPushButton(l10n.enquiryRodoFromGallery());
    gallery->setObjectName(QStringLiteral("enquiryRodoFromGallery"));
    gallery->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    for (QPushButton *button : {take, gallery})
        button->setAutoDefault(true);
    setButtonGlyph(take, glyph::photoCamera);
    setButtonGlyph(gallery, glyph::photoLibrary);
    connect(take, &QPushButton::clicked, this, [this] { pickPhotos(true); });
    connect(gallery, &QPushButton::clicked, this, [this] { pickPhotos(false); });
    auto *buttons = new QWidget;
    auto *buttonsRow = new QHBoxLayout(buttons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->setSpacing(12);
    buttonsRow->addWidget(take, 1);
    buttonsRow->addWidget(gallery, 1);
    column->addWidget(buttons);
    auto *strip = new Slot(column);
    auto *record =
        mainButton(l10n.enquiryRodoRecordMeasurement(), QStringLiteral("enquiryRodoRecord"),
                   isWriting(EnquiryRodoStep::Measurement), glyph::done);
    connect(record, &QPushButton::clicked, this, [this] { recordMeasurement(); });
    column->addWidget(record);

    refresh = [this, content, error, count, photoError, take, gallery, strip, record] {
        const EnquiryRodoFormState &form = *m_form;
        const bool enabled = unreadStep() > 2;
        content->setEnabled(enabled);
        error->setText(form.measurementError);
        photoError->setText(form.photoError);
        const QString photos =
            form.photos.isEmpty() ? QString() : QString::number(form.photos.size());
        count->present(photos, [&]() -> QWidget * {
            return photos.isEmpty() ? nullptr : new StatusChip(photos, StatusIntent::info, true);
        });
        const bool recording = isWriting(EnquiryRodoStep::Measurement);
        take->setEnabled(!recording && enabled);
        gallery->setEnabled(!recording && enabled);
        QString stripKey;
        for (const PickedPhoto &photo : form.photos)
            stripKey += QChar(0x1e) + photo.path +
                        (form.acceptedPhotos.contains(photo) ? QStringLiteral("+") : QString()) +
                        (m_thumbnails.contains(photo.path) ? QStringLiteral("*") : QString());
        strip->present(stripKey, [this]() -> QWidget * {
            return m_form->photos.isEmpty() ? nullptr : photoStrip();
        });
        record->setBusy(recording);
        record->setEnabled(!recording && enabled);
    };
    return activeSection(
        EnquiryRodoStep::Measurement, title, nullptr,
        chipOf(EnquiryRodoStep::Measurement, l10n.enquiryRodoOpen(), StatusIntent::warning),
        content, !m_entered);
}

QWidget *EnquiryRodoScreen::photoStrip()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoFormState &form = *m_form;
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("enquiryRodoPhotoStrip"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(8);
    for (const PickedPhoto &photo : form.photos) {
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
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedHeight(thumbnailSide + 14);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!m_decoding && !m_toDecode.isEmpty()) {
        m_decoding = true;
        QTimer::singleShot(0, this, [this] { decodeNextThumbnail(); });
    }
    return scroll;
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

void EnquiryRodoScreen::recordMeasurement()
{
    EnquiryRodoFormState &form = *m_form;
    if (isWriting(EnquiryRodoStep::Measurement) || !m_shownCapture || !m_shown->pipeline)
        return;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    const QString dimensions = form.dimensions.trimmed();
    const QString notes = form.notes.trimmed();
    if (dimensions.isEmpty() && notes.isEmpty() && form.photos.isEmpty()) {
        form.measurementError = m_l10n->enquiryRodoDimensions();
        formChanged();
        return;
    }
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
    writesFor(EnquiryRodoStep::Measurement)
        ->start([self, shared, actions, capture, request, toSend] {
            return EnquiryRodoActions::record(self, shared, actions, capture, request, toSend);
        });
}

// ---- Step 3: the proposal -----------------------------------------------------------------

QWidget *EnquiryRodoScreen::proposalSection(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    if (!pipeline.isEnquiryCreated())
        return inactiveSection(l10n, EnquiryRodoStep::Proposal);
    EnquiryRodoFormState &form = *m_form;
    const QString title = QStringLiteral("3. ") + l10n.enquiryRodoStepProposal();
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    if (pipeline.proposal) {
        column->addWidget(doneBox(doneLineWithDetail(
            l10n.enquiryRodoStepProposal() + QStringLiteral(": ") + pipeline.proposal->quotation,
            pipeline.proposal->validTill.value_or(QString()))));
        return activeSection(
            EnquiryRodoStep::Proposal, title, nullptr,
            chipOf(EnquiryRodoStep::Proposal, l10n.enquiryRodoDraft(), StatusIntent::success),
            content, !m_entered);
    }

    auto *catalog = new QPushButton(l10n.enquiryRodoItemsCatalog());
    catalog->setObjectName(QStringLiteral("enquiryRodoItemsCatalog"));
    catalog->setProperty(design::buttonVariant, QStringLiteral("text"));
    catalog->setAutoDefault(true);
    connect(catalog, &QPushButton::clicked, this,
            [this] { m_router.push(QStringLiteral("/items")); });
    ErrorBox *error = errorBanner(form.proposalError, QStringLiteral("enquiryRodoError3"));
    column->addWidget(error);
    column->addWidget(field(l10n.enquiryRodoItemName(), l10n.enquiryRodoItemNameHint(),
                            form.itemName, QStringLiteral("enquiryRodoItemName"), glyph::store));
    column->addWidget(field(l10n.enquiryRodoItemDescription(),
                            l10n.enquiryRodoItemDescriptionHint(), form.description,
                            QStringLiteral("enquiryRodoItemDescription"), glyph::description));
    auto *numbers = new QWidget;
    auto *numbersRow = new QHBoxLayout(numbers);
    numbersRow->setContentsMargins(0, 0, 0, 0);
    numbersRow->setSpacing(12);
    auto *quantity =
        field(l10n.enquiryRodoQuantity(), {}, form.quantity, QStringLiteral("enquiryRodoQuantity"));
    auto *price = field(l10n.enquiryRodoUnitPrice(), {}, form.unitPrice,
                        QStringLiteral("enquiryRodoUnitPrice"), glyph::payments);
    quantity->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    numbersRow->addWidget(quantity, 1);
    numbersRow->addWidget(price, 2);
    column->addWidget(numbers);
    auto *draft =
        mainButton(l10n.enquiryRodoDraftProposal(), QStringLiteral("enquiryRodoDraftProposal"),
                   isWriting(EnquiryRodoStep::Proposal), glyph::chevronRight);
    connect(draft, &QPushButton::clicked, this, [this] { draftProposal(); });
    column->addWidget(draft);

    refresh = [this, content, catalog, error, draft] {
        const EnquiryRodoFormState &form = *m_form;
        const bool enabled = unreadStep() > 3;
        content->setEnabled(enabled);
        catalog->setEnabled(enabled);
        error->setText(form.proposalError);
        const bool drafting = isWriting(EnquiryRodoStep::Proposal);
        draft->setBusy(drafting);
        draft->setEnabled(!drafting && enabled);
    };
    return activeSection(
        EnquiryRodoStep::Proposal, title, catalog,
        chipOf(EnquiryRodoStep::Proposal, l10n.enquiryRodoOpen(), StatusIntent::info), content,
        !m_entered);
}

void EnquiryRodoScreen::draftProposal()
{
    EnquiryRodoFormState &form = *m_form;
    if (isWriting(EnquiryRodoStep::Proposal) || !m_shownCapture || !m_shown->pipeline)
        return;
    const QString itemName = form.itemName.trimmed();
    std::optional<QString> refused;
    const TypedNumber quantity = readQuantity(form.quantity, *m_l10n);
    const TypedNumber price = readUnitPrice(form.unitPrice, *m_l10n);
    if (itemName.isEmpty())
        refused = m_l10n->enquiryRodoItemName();
    else if (!quantity.value())
        refused = m_l10n->typedNumberInField(m_l10n->enquiryRodoQuantity(), quantity.refusalText());
    else if (!price.value())
        refused = m_l10n->typedNumberInField(m_l10n->enquiryRodoUnitPrice(), price.refusalText());
    if (refused) {
        form.proposalError = refused;
        formChanged();
        return;
    }
    form.proposalError.reset();
    const ProposalItem item{itemName, *quantity.value(), *price.value(),
                            form.description.trimmed()};
    const QPointer<EnquiryRodoScreen> self(this);
    auto shared = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    const QString capture = *m_shownCapture;
    const QString enquiry = m_shown->pipeline->enquiry.value_or(QString());
    formChanged();
    writesFor(EnquiryRodoStep::Proposal)->start([self, shared, actions, capture, enquiry, item] {
        return EnquiryRodoActions::draft(self, shared, actions, capture, enquiry, item);
    });
}

// ---- Step 4: the order --------------------------------------------------------------------

QWidget *EnquiryRodoScreen::orderSection(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = *m_shown->l10n;
    const EnquiryRodoPipelineData &pipeline = *m_shown->pipeline;
    if (!pipeline.proposal)
        return inactiveSection(l10n, EnquiryRodoStep::Order);
    const QString title = QStringLiteral("4. ") + l10n.enquiryRodoStepOrder();
    auto *content = new QWidget;
    auto *column = columnOf(content, 12);
    if (pipeline.order) {
        auto *box = new TintedBox(TintedBox::Tone::primary);
        box->setObjectName(QStringLiteral("enquiryRodoOrderBox"));
        auto *boxColumn = columnOf(box, 10, {14, 12, 14, 14});
        auto *heading = new QWidget;
        auto *headingRow = new QHBoxLayout(heading);
        headingRow->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIcon(glyph::checkCircle, 22);
        icon->setColorRole(TextColor::primary);
        headingRow->addWidget(icon);
        headingRow->addWidget(TextBlock::styled(l10n.enquiryRodoOrderSent(), TextRole::titleMedium,
                                                TextColor::normal, 700),
                              1);
        boxColumn->addWidget(heading);
        boxColumn->addWidget(TextBlock::styled(doneLineWithDetail(l10n.enquiryRodoStepOrder() +
                                                                      QStringLiteral(": ") +
                                                                      pipeline.order->salesOrder,
                                                                  pipeline.order->deliverOn),
                                               TextRole::bodyMedium));
        auto *view = mainButton(l10n.enquiryRodoViewOrder(), QStringLiteral("enquiryRodoViewOrder"),
                                false, glyph::chevronRight);
        connect(view, &QPushButton::clicked, this,
                [this] { m_router.push(QStringLiteral("/orders")); });
        boxColumn->addWidget(view);
        column->addWidget(box);
        return activeSection(
            EnquiryRodoStep::Order, title, nullptr,
            chipOf(EnquiryRodoStep::Order, l10n.enquiryRodoOrdered(), StatusIntent::success),
            content, !m_entered);
    }

    ErrorBox *error = errorBanner(m_form->orderError, QStringLiteral("enquiryRodoError4"));
    column->addWidget(error);
    auto *dateRow = new QWidget;
    auto *dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->setSpacing(12);
    dateLayout->addWidget(new AppIcon(glyph::dateRange, 22));
    auto *texts = new QWidget;
    auto *textsColumn = columnOf(texts, 2);
    textsColumn->addWidget(TextBlock::styled(l10n.enquiryRodoDeliveryDate(), TextRole::bodyMedium));
    auto *chosen = TextBlock::styled(QString(), TextRole::bodySmall, TextColor::primary, 700);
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
    auto *accept =
        mainButton(l10n.enquiryRodoAcceptOrder(), QStringLiteral("enquiryRodoAcceptOrder"),
                   isWriting(EnquiryRodoStep::Order), glyph::done);
    connect(accept, &QPushButton::clicked, this, [this] { acceptOrder(); });
    column->addWidget(accept);

    refresh = [this, content, error, chosen, accept] {
        const EnquiryRodoFormState &form = *m_form;
        const bool enabled = unreadStep() > 4;
        content->setEnabled(enabled);
        error->setText(form.orderError);
        if (form.deliveryDate) {
            chosen->setText(form.deliveryDate->toString(QStringLiteral("yyyy-MM-dd")));
            chosen->setColorRole(TextColor::primary);
        } else {
            chosen->setText(m_shown->l10n->enquiryRodoSpecifyDate());
            chosen->setColorRole(TextColor::error);
        }
        const bool accepting = isWriting(EnquiryRodoStep::Order);
        accept->setBusy(accepting);
        accept->setEnabled(!accepting && form.deliveryDate.has_value() && enabled);
    };
    return activeSection(EnquiryRodoStep::Order, title, nullptr,
                         chipOf(EnquiryRodoStep::Order, l10n.enquiryRodoOpen(), StatusIntent::info),
                         content, !m_entered);
}

void EnquiryRodoScreen::chooseDate()
{
    if (m_datePanel && m_datePanel->isOpen())
        return;
    // Days of 24 hours from the clock's now; the picker opens on the usual lead time whatever
    // was chosen before.
    const QDateTime now = m_container.read(clockProvider)().toLocalTime();
    const auto dayAfter = [&now](int days) { return now.addSecs(qint64(days) * 24 * 3600).date(); };
    auto *panel = new DatePickerPanel(
        this, m_l10n->enquiryRodoDeliveryDate(), {now.date(), dayAfter(14), dayAfter(365)},
        m_l10n->enquiryRodoCancel(), m_l10n->enquiryRodoChoose(), QLocale(m_l10n->localeName()));
    panel->setObjectName(QStringLiteral("enquiryRodoDateDialog"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    m_datePanel = panel;
    const std::weak_ptr<EnquiryRodoFormState> form = m_form;
    connect(panel, &DatePickerPanel::picked, this, [this, form](const QDate &date) {
        // Chosen for the capture it was opened on; another capture's form is left alone.
        const std::shared_ptr<EnquiryRodoFormState> chosenFor = form.lock();
        if (!chosenFor)
            return;
        chosenFor->deliveryDate = date;
        chosenFor->orderError.reset();
        if (chosenFor == m_form)
            formChanged();
    });
    panel->open();
}

void EnquiryRodoScreen::acceptOrder()
{
    EnquiryRodoFormState &form = *m_form;
    if (isWriting(EnquiryRodoStep::Order) || !m_shownCapture || !m_shown->pipeline ||
        !m_shown->pipeline->proposal)
        return;
    if (!form.deliveryDate) {
        form.orderError = m_l10n->enquiryRodoSpecifyDate();
        formChanged();
        return;
    }
    form.orderError.reset();
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(form.deliveryDate->year())
                             .arg(form.deliveryDate->month(), 2, 10, QLatin1Char('0'))
                             .arg(form.deliveryDate->day(), 2, 10, QLatin1Char('0'));
    const QPointer<EnquiryRodoScreen> self(this);
    auto shared = m_form;
    auto actions = m_container.read(enquiryRodoActionsProvider);
    const QString capture = *m_shownCapture;
    const QString quotation = m_shown->pipeline->proposal->quotation;
    formChanged();
    writesFor(EnquiryRodoStep::Order)->start([self, shared, actions, capture, date, quotation] {
        return EnquiryRodoActions::accept(self, shared, actions, capture, date, quotation);
    });
}

} // namespace tavrik
