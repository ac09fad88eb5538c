/*
 * Turns the recent captures, the shown capture's pipeline and the team members into one page that
 * is changed in place where possible. render() reads the watched values into a Shown and stops
 * when nothing differs; otherwise update() picks the frame, then fills the selector, the pipeline
 * and its sections. Changes to the form or to a running write skip that comparison and reach
 * update() through formChanged(). A newly shown capture gets a fresh form in render(), and its
 * prefills once its pipeline is loaded.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/states/error_message.h"
#include "core/design/states/error_view.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_capture_selector.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_enquiry_section.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_measurement_section.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_order_section.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_proposal_section.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_slot.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_stepper.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_tab_order.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_unread_notice.h"
#include "features/team/application/team_providers.h"
#include "features/team/domain/team_member.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace tavrik {

namespace {

// The item name prefilled when a capture has no product hint. It does not come from the
// localizations, so it is the same in every interface language.
const QString madeToOrder = QStringLiteral("Мебель на заказ");

} // namespace

// What the last build showed; the screen is updated only when this changes.
struct EnquiryRodoScreen::Shown
{
    std::shared_ptr<const AppLocalizations> l10n;
    int capturesState = 0; // 0 loading, 1 failed, 2 loaded
    std::exception_ptr capturesFailure;
    QList<CaptureSummary> captures;
    // These texts stand in for the captures in the comparison below, so a capture field that is to
    // cause an update on its own must be added where render() joins them.
    QList<QString> captureTexts;
    std::optional<QString> chosen;
    int pipelineState = 0;
    std::exception_ptr pipelineFailure;
    std::optional<EnquiryRodoPipelineData> pipeline;
    std::optional<QList<TeamMember>> members;

    // The localizations compare by pointer, and two failures are equal only when they hold the
    // same exception object, so a retry that throws afresh counts as a change.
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
    EnquiryRodoSlot *slot = nullptr;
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
    EnquiryRodoCaptureSelector *selector = nullptr;
    QString selectorKey;
    EnquiryRodoSlot *pipeline = nullptr;
    std::exception_ptr pipelineFailure;
    // The pipeline's pieces, built for one capture's form.
    std::shared_ptr<EnquiryRodoFormState> form;
    // The slots below are made by pipelineBody() and may be used only while form is the screen's
    // current m_form.
    EnquiryRodoSlot *stepper = nullptr;
    EnquiryRodoSlot *notice = nullptr;
    std::array<SectionPlace, 4> sections;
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
    EnquiryRodoSectionHost &host = *this;
    m_sections = {std::make_unique<EnquiryRodoEnquirySection>(host),
                  std::make_unique<EnquiryRodoMeasurementSection>(host),
                  std::make_unique<EnquiryRodoProposalSection>(host),
                  std::make_unique<EnquiryRodoOrderSection>(host)};
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // Colours are taken when widgets are made: the page is made again in the new theme.
        m_shown.reset();
        // Without a stored view the comparison in render() cannot stop the pass, and without a
        // frame update() has to build one. m_form and m_prefilled stay, so the prefills do not
        // overwrite what was typed.
        m_frame.reset();
        m_scope->render();
    });
    m_scope->render();
}

EnquiryRodoScreen::~EnquiryRodoScreen() = default;

void EnquiryRodoScreen::chooseCapture(const QString &name)
{
    // Both are compared because the first capture can be on screen without having been chosen.
    // Picking it then fixes the choice: with A and B listed and A shown by default, choosing A
    // keeps A on screen when C later arrives at the front.
    if (m_chosen == name && m_shownCapture == name)
        return;
    m_chosen = name;
    m_scope->render();
}

void EnquiryRodoScreen::render()
{
    Shown view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    m_l10n = view.l10n;
    // A loaded value stays on screen while a reload runs, even after an error. A settled error
    // wins over an old value, and an error with no value counts as loading while a new attempt
    // runs. The pipeline below follows the same rule.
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
    // A failed or empty list shows no capture, which also replaces a shown capture's form below.
    // m_chosen stays, so the choice returns with the list.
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

    // The pipeline and the members are watched only while a capture is shown. A failure to read
    // the members does not fail the page; their list is just left unset.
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
        // Filled before update(), which builds the sections from this form. Later reloads skip
        // this, so they leave the typed text alone.
        m_form->customerName = m_shown->pipeline->capture.customerHint.value_or(QString());
        m_form->itemName = m_shown->pipeline->capture.productHint.value_or(madeToOrder);
    }
    update();
}

// The form is not part of Shown, so its changes need this direct way to update(). Before the first
// view exists there is nothing to update.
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
        // The focus may sit on an unnamed inner widget, so the nearest named one above it is
        // remembered. The climb ends at the latest at this screen, which has a name but is not
        // among its own children; in that case no focus is restored.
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
    // Only another kind, language or list failure replaces the whole body. A pipeline failure is
    // shown within the list frame.
    if (!m_frame || m_frame->kind != kind || m_frame->l10n != m_shown->l10n ||
        (kind == FrameKind::failed && m_frame->failure != m_shown->capturesFailure))
        buildFrame(kind);
    if (kind == FrameKind::list) {
        updateSelector();
        updatePipeline();
        // Qt's own tab order follows creation, not layout, and the pieces are made at different
        // times, so it is set anew after both updates above.
        orderTabsAsLaidOut(m_frame->column);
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
    // The new frame must be in place before frameBody() runs, which stores the column and the
    // pipeline slot in it.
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
        auto *column = enquiryRodo::columnOf(empty, 12, {24, 24, 24, 24});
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
    auto *column = enquiryRodo::columnOf(inner, 12);

    m_frame->pipeline = new EnquiryRodoSlot(column);
    column->addStretch();
    auto *pageColumn = enquiryRodo::columnOf(page, 0, {16, 12, 16, 24});
    pageColumn->addWidget(new ReadableWidth(inner));
    return verticalScroll(page);
}

void EnquiryRodoScreen::updateSelector()
{
    const std::optional<QString> &chosen = m_shown->chosen;
    const auto entries = EnquiryRodoCaptureSelector::entriesFor(
        m_shown->captures, chosen, m_shown->pipeline ? &m_shown->pipeline->capture : nullptr);
    const QString key = EnquiryRodoCaptureSelector::keyOf(entries, chosen);
    if (key == m_frame->selectorKey)
        return;
    m_frame->selectorKey = key;
    // A single entry leaves nothing to choose, so no selector is made for it. One that exists
    // already still gets the shorter list.
    if (entries.size() < 2 && !m_frame->selector)
        return;
    if (!m_frame->selector)
        m_frame->selector = new EnquiryRodoCaptureSelector(
            *m_shown->l10n, static_cast<QBoxLayout *>(m_frame->column->layout()),
            [this](const QString &name) {
                // The choice waits for the event loop, because rendering updates the selector
                // whose callback is still running. With the screen as context, the timer does
                // nothing once the screen is gone.
                QTimer::singleShot(0, this, [this, name] { chooseCapture(name); });
            });
    m_frame->selector->showEntries(entries, chosen);
}

void EnquiryRodoScreen::updatePipeline()
{
    const AppLocalizations &l10n = *m_shown->l10n;
    Frame &frame = *m_frame;
    if (m_shown->pipelineState == 0) {
        // The skeleton takes the place of the pipeline's body, so the slots in that body must not
        // be used again. Clearing form makes the next loaded state build the body anew; the typed
        // text stays in m_form.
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
        // Two captures share the key "pipeline", so going from A to B with no loading state
        // between them would keep A's widgets unless the slot is cleared first.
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
    auto *column = enquiryRodo::columnOf(body, 12);
    frame.stepper = new EnquiryRodoSlot(column);
    frame.notice = new EnquiryRodoSlot(column);
    // The fresh place also drops the former refresh, which holds pointers to widgets of the body
    // before.
    for (SectionPlace &place : frame.sections)
        place = SectionPlace{new EnquiryRodoSlot(column), {}};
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

// Runs belong to a capture and a step, so a write begun for A does not make B's button busy, and
// it is found again on going back to A. The local run is a reference into the map: a missing entry
// is added as null and then filled through it.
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
    // value() is used so that asking does not add an entry; a step not written yet has no run and
    // counts as idle.
    const WriteRun *run = m_writes.value(writeKey(m_shownCapture.value_or(QString()), step));
    return run && run->isBusy();
}

// The result points into m_shown, which render() replaces, so it must not be kept across a render.
const EnquiryRodoPipelineData *EnquiryRodoScreen::pipeline() const
{
    return m_shown && m_shown->pipeline ? &*m_shown->pipeline : nullptr;
}

const std::optional<QList<TeamMember>> &EnquiryRodoScreen::members() const
{
    return m_shown->members;
}

// Needs a loaded pipeline. 5 is one past the four sections, so a check like the proposal's "more
// than 3" passes when everything was read and fails when the first unread step is 3 or earlier.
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
                           [&] { return new EnquiryRodoStepper(l10n, pipeline.step); });
    const QString unread = pipeline.unreadFrom ? errorMessageOf(pipeline.readFailure) : QString();
    // The leading "1" keeps the key from being empty even when the failure has no text, so an
    // empty key means there is no notice.
    frame.notice->present(
        pipeline.unreadFrom ? QStringLiteral("1") + unread : QString(), [&]() -> QWidget * {
            return pipeline.unreadFrom
                       ? new EnquiryRodoUnreadNotice(l10n, unread, [this] { reloadPipeline(); })
                       : nullptr;
        });

    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        SectionPlace &place = frame.sections[i];
        EnquiryRodoSection &section = *m_sections[i];
        place.slot->present(section.shapeKey(), [&place, &section] {
            // build() may leave refresh unset, as the proposal does once it is done. The former
            // callback would then go on touching widgets that have been replaced.
            place.refresh = nullptr;
            return section.build(place.refresh);
        });
        if (place.refresh)
            place.refresh();
    }
    // Set after the loop, so it is still false while the sections of a newly shown capture are
    // first built.
    m_entered = true;
}

} // namespace tavrik
