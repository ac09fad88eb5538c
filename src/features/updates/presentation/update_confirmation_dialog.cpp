/*
 * Builds the update dialog once and then keeps it in step with the update controller. The
 * constructor creates title, content and actions, and render() fills them from the watched state
 * and the texts, again on each change and theme switch. The buttons only call the controller,
 * whose new state comes back through render(); "Later" also closes the dialog. However the dialog
 * ends, announceClosed() emits closed() once, which is what the coroutine at the end waits for.
 */
#include "features/updates/presentation/update_confirmation_dialog.h"

#include "core/async/next_signal.h"
#include "core/design/layout/vertical_scroll.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/updates/update_controller.h"
#include "features/updates/presentation/update_visuals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace tavrik {

namespace {

// QProgressBar counts in whole numbers, so a fraction is spread over 1000 steps, finer than the
// whole percentages shown below the bar.
constexpr int progressScale = 1000;
// In pixels; fitContent() lets the content scroll beyond this height.
constexpr int contentMaxHeight = 320;

// A rounded box painted in colours read from the theme at paint time.
class TintBox : public QWidget
{
public:
    using Colour = std::function<QColor()>;

    // The border may be left out: an empty function is tested in paintEvent() and gives no
    // outline.
    TintBox(Colour fill, Colour border = {})
        : m_fill(std::move(fill))
        , m_border(std::move(border))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_fill());
        painter.setPen(m_border ? QPen(m_border(), 1) : QPen(Qt::NoPen));
        // A pen 1 wide is centred on its path, so the half-pixel inset keeps the outline inside
        // the widget and on whole pixels: a box 40 wide runs from 0.5 to 39.5 and its stroke
        // covers 0 to 40.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, tokens::controlRadius, tokens::controlRadius);
    }

private:
    Colour m_fill;
    Colour m_border;
};

QColor dangerColor()
{
    return ThemeHost::current().statusColors().danger;
}

} // namespace

UpdateConfirmationDialog::UpdateConfirmationDialog(Container &container, QWidget *parent)
    : ModalPanel(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("updateConfirmationDialog"));
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(buildTitle());
    column->addWidget(buildContent());
    column->addLayout(buildActions());
    connect(this, &ModalPanel::finished, this, &UpdateConfirmationDialog::announceClosed);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    // The first render needs every widget made by the three build methods, so it comes after them.
    m_scope->render();
}

UpdateConfirmationDialog::~UpdateConfirmationDialog()
{
    // Covers a dialog destroyed without finishing, for instance along with its parent; whoever
    // awaits closed() would otherwise wait for ever. After a normal finish this does nothing.
    announceClosed();
}

QWidget *UpdateConfirmationDialog::buildTitle()
{
    auto *title = new QWidget;
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *iconBox = new TintBox(
        [] { return color::withOpacity(updateVisuals::brandPrimary, updateVisuals::tintOpacity); });
    iconBox->setFixedSize(40, 40);
    auto *icon = new AppIcon(glyph::arrowDownward, 24);
    icon->setColor(updateVisuals::brandPrimary);
    auto *iconLayout = new QHBoxLayout(iconBox);
    iconLayout->setContentsMargins(8, 8, 8, 8);
    iconLayout->addWidget(icon);

    m_title = new TextBlock({}, TextRole::titleMedium);
    m_title->setWeight(700);
    m_versionLine = new TextBlock({}, TextRole::bodyMedium);
    m_versionLine->setColorRole(TextColor::onSurfaceVariant);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_title);
    lines->addWidget(m_versionLine);
    row->addWidget(iconBox, 0, Qt::AlignTop);
    row->addLayout(lines, 1);
    return title;
}

QWidget *UpdateConfirmationDialog::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Notes, download and failure are separate sections, so render() can hide each as a whole,
    // heading and box included.
    m_notesSection = new QWidget;
    auto *notesColumn = new QVBoxLayout(m_notesSection);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(8);
    m_notesHeading = new TextBlock({}, TextRole::titleSmall);
    auto *notesBox = new TintBox(
        [] {
            return color::withOpacity(ThemeHost::current().colors().surfaceContainerHighest, 0.5);
        },
        [] { return color::withOpacity(ThemeHost::current().colors().outline, 0.5); });
    m_notes = new TextBlock({}, TextRole::bodyMedium);
    auto *notesLayout = new QVBoxLayout(notesBox);
    notesLayout->setContentsMargins(12, 12, 12, 12);
    notesLayout->addWidget(m_notes);
    notesColumn->addWidget(m_notesHeading);
    notesColumn->addWidget(notesBox);
    column->addWidget(m_notesSection);

    m_downloadSection = new QWidget;
    auto *downloadColumn = new QVBoxLayout(m_downloadSection);
    downloadColumn->setContentsMargins(0, 0, 0, 0);
    downloadColumn->setSpacing(8);
    m_downloading = new TextBlock({}, TextRole::bodyMedium);
    m_progressBar = new QProgressBar;
    m_progressBar->setRange(0, progressScale);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(8);
    m_percentage = new TextBlock({}, TextRole::labelLarge);
    m_percentage->setWeight(700);
    downloadColumn->addWidget(m_downloading);
    downloadColumn->addWidget(m_progressBar);
    downloadColumn->addWidget(m_percentage);
    column->addWidget(m_downloadSection);

    m_failureBox =
        new TintBox([] { return color::withOpacity(dangerColor(), updateVisuals::tintOpacity); });
    m_failureIcon = new AppIcon(glyph::lockOutline, 20);
    m_failure = new TextBlock({}, TextRole::bodyMedium);
    auto *failureRow = new QHBoxLayout(m_failureBox);
    failureRow->setContentsMargins(12, 12, 12, 12);
    failureRow->setSpacing(12);
    failureRow->addWidget(m_failureIcon, 0, Qt::AlignTop);
    failureRow->addWidget(m_failure, 1);
    column->addWidget(m_failureBox);
    column->addStretch();

    m_scroll = new QScrollArea;
    makeFocusContainer(m_scroll);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Lets eventFilter() see the viewport's resizes, since the height the wrapped text needs
    // depends on that width.
    m_scroll->viewport()->installEventFilter(this);
    content->setAutoFillBackground(false);
    return m_scroll;
}

QLayout *UpdateConfirmationDialog::buildActions()
{
    m_later = new QPushButton;
    m_later->setObjectName(QStringLiteral("updateLater"));
    m_later->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_browser = new QPushButton;
    m_browser->setObjectName(QStringLiteral("updateOpenInBrowser"));
    m_browser->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    m_updateNow = new QPushButton;
    m_updateNow->setObjectName(QStringLiteral("updateNow"));
    m_updateNowBusy = new CircularProgress(18, 2);
    m_updateNowBusy->hide();
    setDefaultButton(m_updateNow);

    // The spinner is laid out inside the button itself, so it appears where the label was.
    auto *busyLayout = new QHBoxLayout(m_updateNow);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(m_updateNowBusy, 0, Qt::AlignCenter);

    connect(m_later, &QPushButton::clicked, this, [this] {
        // The controller learns of the refusal before done() reports the dialog as finished.
        controller().dismiss();
        done(ModalPanel::Rejected);
    });
    connect(m_browser, &QPushButton::clicked, this, [this] { controller().openExternalUrl(); });
    // Only starts the download. The dialog stays open and render() shows the progress or the
    // failure.
    connect(m_updateNow, &QPushButton::clicked, this, [this] { controller().download(); });

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_later);
    actions->addWidget(m_browser);
    actions->addWidget(m_updateNow);
    return actions;
}

void UpdateConfirmationDialog::render()
{
    const UpdateState state = m_scope->watch(updateControllerProvider);
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    if (!state.available) {
        // Withdrawn by a later check: nothing to offer. Closed after this turn, if still open.
        panel()->hide();
        // render() can run again while the update is still gone, on a theme change for example;
        // the flag keeps that to one timer.
        if (!m_closeScheduled) {
            m_closeScheduled = true;
            // render() also runs in the constructor, before open() and before anyone listens for
            // closed(). The delay lets showUpdateConfirmationDialog() reach its co_await first, so
            // the close is not missed.
            QTimer::singleShot(0, this, [this] {
                // The user may have closed the dialog before the timer fires.
                if (isOpen())
                    done(ModalPanel::Rejected);
            });
        }
        return;
    }
    panel()->show();
    const AppUpdate &update = *state.available;
    const bool downloading = state.progress.has_value();
    // Kept for reject(), which decides on Esc without reading the state.
    m_mandatory = update.mandatory;

    m_title->setText(l10n->updateDialogTitle());
    m_versionLine->setText(l10n->updateVersionLine(update.version, update.build));
    setAccessibleName(l10n->updateDialogTitle());

    m_notesSection->setVisible(!update.notes.isEmpty());
    m_notesHeading->setText(l10n->updateWhatsNew());
    m_notes->setText(update.notes);

    m_downloadSection->setVisible(downloading);
    m_downloading->setText(l10n->updateDownloading());
    // A progress of 0.456 sets the bar to 456 of 1000, while the label beside it reads "46%".
    m_progressBar->setValue(downloading ? qRound(*state.progress * progressScale) : 0);
    m_percentage->setText(downloading ? updateVisuals::progressText(*state.progress) : QString());

    m_failureBox->setVisible(state.failure.has_value());
    m_failureIcon->setColor(dangerColor());
    m_failure->setColor(dangerColor());
    // The failure's own description is technical and English; the user reads what to do.
    m_failure->setText(state.failure ? l10n->updateDownloadFailed() : QString());

    m_later->setText(l10n->updateLater());
    // Hidden during any download, yet Esc still closes the dialog then if the update is optional,
    // because reject() looks at m_mandatory alone.
    m_later->setVisible(!update.mandatory && !downloading);
    m_browser->setText(l10n->updateOpenInBrowser());
    m_browser->setVisible(!downloading);
    // While downloading the button keeps its width and shows the spinner in place of its label.
    if (downloading && !m_updateNowBusy->isVisibleTo(m_updateNow))
        m_updateNow->setFixedWidth(m_updateNow->sizeHint().width());
    // setFixedWidth() sets both the minimum and the maximum, so both are released here, for
    // example after a failed download, and the button can follow its label again.
    if (!downloading) {
        m_updateNow->setMinimumWidth(0);
        m_updateNow->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Cleared only after the width was taken above: sizeHint() depends on the label, and an empty
    // one would shrink the button.
    m_updateNow->setText(downloading ? QString() : l10n->updateNow());
    m_updateNow->setEnabled(!downloading);
    // Must follow the width check, which takes a visible spinner as the sign that the download was
    // already showing. That check uses isVisibleTo() because the dialog itself may not be on
    // screen yet.
    m_updateNowBusy->setVisible(downloading);
    // Comes last, as the texts and hidden sections set above change the height needed.
    fitContent();
}

UpdateController &UpdateConfirmationDialog::controller()
{
    return m_container.notifier(updateControllerProvider);
}

void UpdateConfirmationDialog::fitContent()
{
    // As tall as the content needs at the width it has, up to a limit beyond which it scrolls.
    QLayout *layout = m_scroll->widget()->layout();
    const int width = m_scroll->viewport()->width();
    // Wrapped text needs a height for its width. Before the first layout there may be no width, so
    // the plain size hint serves until the viewport's resize brings a new call.
    const int wanted = layout->hasHeightForWidth() && width > 0 ? layout->totalHeightForWidth(width)
                                                                : layout->totalSizeHint().height();
    // Content 150 high gives a scroll area of 150; content 500 high gives 320 and scrolls.
    m_scroll->setFixedHeight(std::min(wanted, contentMaxHeight));
}

bool UpdateConfirmationDialog::eventFilter(QObject *watched, QEvent *event)
{
    // fitContent() changes the height and so causes another resize, but at an unchanged width it
    // arrives at the same height and the calls end.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitContent();
    return ModalPanel::eventFilter(watched, event);
}

void UpdateConfirmationDialog::reject()
{
    // Esc (or the window's close) cannot put a mandatory update away.
    if (m_mandatory)
        return;
    // "Later" and the withdrawal of an update call done() directly, so the mandatory check above
    // does not hold them back.
    ModalPanel::reject();
}

void UpdateConfirmationDialog::mousePressEvent(QMouseEvent *event)
{
    // A click beside the dialog does not close it.
    if (isOnScrim(event->position().toPoint()))
        return;
    // A press inside the panel goes straight to QWidget's handler, not through ModalPanel's.
    QWidget::mousePressEvent(event);
}

void UpdateConfirmationDialog::announceClosed()
{
    if (m_announced)
        return;
    // Set before the signal goes out, so a slot that leads back here, or the destructor running
    // later, cannot emit it twice.
    m_announced = true;
    Q_EMIT closed();
}

QCoro::Task<> showUpdateConfirmationDialog(Container &container, QWidget *parent)
{
    auto *dialog = new UpdateConfirmationDialog(container, parent);
    // The dialog deletes itself once closed, so nothing here may use the pointer after the
    // co_await.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    NextSignal closed(dialog, &UpdateConfirmationDialog::closed);
    co_await closed;
}

} // namespace tavrik
