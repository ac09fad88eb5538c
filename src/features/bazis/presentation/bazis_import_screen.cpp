#include "features/bazis/presentation/bazis_import_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/entrance.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/presentation/bazis_column.h"
#include "features/bazis/presentation/bazis_file_dialog.h"
#include "features/bazis/presentation/bazis_file_pick.h"
#include "features/bazis/presentation/bazis_product_card.h"
#include "features/bazis/presentation/bazis_result_view.h"
#include "features/bazis/presentation/bazis_tone_box.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

ErrorBox *errorAlert(const std::optional<QString> &message, const QString &name)
{
    auto *box = new ErrorBox;
    box->setObjectName(name);
    box->setIcon(glyph::error);
    box->setText(message);
    return box;
}

// The round badge of the prompt: the attachment icon on the primary container.
class Badge : public QWidget
{
public:
    Badge() { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primaryContainer);
        painter.drawEllipse(rect());
        QFont font(QStringLiteral("Material Symbols Rounded"));
        font.setPixelSize(32);
        painter.setFont(font);
        painter.setPen(c.onPrimaryContainer);
        painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&glyph::attachFile, 1));
    }
};

} // namespace

BazisImportScreen::BazisImportScreen(Container &container, std::optional<QString> salesOrder,
                                     QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_salesOrder(std::move(salesOrder))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(std::make_unique<AppScreenHost>(this))
{
    setObjectName(QStringLiteral("bazisImportScreen"));
    // Colours are read as the widgets paint: a theme change repaints, and no entrance replays.
    m_scope->render();
    // Once, after the first frame: the route's sales order travels with the import.
    QTimer::singleShot(0, this, [this] {
        m_container.notifier(bazisControllerProvider).setSalesOrder(m_salesOrder);
    });
}

BazisImportScreen::~BazisImportScreen() = default;

void BazisImportScreen::pickFile()
{
    BazisFilePick picking{
        this,     m_container.read(bazisFileDialogProvider), m_l10n, &m_container, m_fileSizeLimit,
        m_choices};
    runUnawaited([picking] { return pickAndLoadBazisFile(picking); });
}

void BazisImportScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const BazisScreenState state = m_scope->watch(bazisControllerProvider);
    if (l10n != m_l10n || !m_withReset || *m_withReset != state.holdsFile()) {
        // The frame: the app bar carries the reset while a file is held.
        m_l10n = l10n;
        m_withReset = state.holdsFile();
        AppScreen::Content content;
        content.title = l10n->bazisTitle();
        content.subtitle = l10n->bazisSubtitle();
        if (state.holdsFile()) {
            auto *reset = new IconButton(glyph::refresh, l10n->bazisSelectAnotherFile());
            reset->setObjectName(QStringLiteral("bazisReset"));
            connect(reset, &IconButton::clicked, this,
                    [this] { m_container.notifier(bazisControllerProvider).reset(); });
            content.actions.append(reset);
            m_reset = reset;
        }
        auto *page = new QWidget;
        page->setProperty(design::surface, QStringLiteral("page"));
        auto *inner = new QWidget;
        m_column = bazisColumn(inner, 0);
        auto *pageColumn = bazisColumn(page, 0, {16, 12, 16, 24});
        pageColumn->addWidget(new ReadableWidth(inner));
        pageColumn->addStretch();
        content.body = verticalScroll(page);
        m_view = nullptr;
        m_viewKind = ViewKind::none;
        m_host->show(std::move(content));
    }
    // Another file cannot be chosen while the import is on its way: its outcome would be lost.
    if (m_reset)
        m_reset->setEnabled(!state.isImporting);

    if (state.importResult) {
        if (m_viewKind != ViewKind::result)
            showView(
                ViewKind::result,
                new Entrance(bazisResultView(
                                 *state.importResult, *m_l10n,
                                 [this] { m_container.notifier(bazisControllerProvider).reset(); }),
                             0));
    } else if (state.inspectResult) {
        if (m_viewKind != ViewKind::preview || m_previewFile != state.filename ||
            m_previewResult != state.inspectResult) {
            m_previewFile = state.filename;
            m_previewResult = state.inspectResult;
            showView(ViewKind::preview, new Entrance(previewView(state), 0));
        }
        updatePreview(state);
    } else if (state.isInspecting) {
        if (m_viewKind != ViewKind::reading)
            showView(ViewKind::reading, readingView());
    } else if (m_viewKind != ViewKind::prompt || m_promptError != state.inspectError) {
        m_promptError = state.inspectError;
        showView(ViewKind::prompt, promptView(state));
    }
    if (m_viewKind != ViewKind::preview)
        m_previewResult.reset();
}

void BazisImportScreen::showView(ViewKind kind, QWidget *view)
{
    if (m_view) {
        m_column->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    m_viewKind = kind;
    m_view = view;
    m_column->addWidget(view);
    view->show();
}

QWidget *BazisImportScreen::readingView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("bazisReading"));
    auto *column = bazisColumn(view, 16, {0, 48, 0, 48});
    column->addWidget(new AppBusyIndicator(40), 0, Qt::AlignHCenter);
    auto *label = TextBlock::styled(m_l10n->bazisReadingExport(), TextRole::titleMedium);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    return view;
}

QWidget *BazisImportScreen::promptView(const BazisScreenState &state)
{
    const AppLocalizations &l10n = *m_l10n;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("bazisPrompt"));
    auto *column = bazisColumn(view, 16);
    if (state.inspectError)
        column->addWidget(
            new Entrance(errorAlert(state.inspectError, QStringLiteral("bazisInspectError")), 0));
    auto *inner = new QWidget;
    auto *innerColumn = bazisColumn(inner, 12, {8, 16, 8, 16});
    innerColumn->addWidget(new Badge, 0, Qt::AlignHCenter);
    auto *title =
        TextBlock::styled(l10n.bazisTitle(), TextRole::titleLarge, TextColor::normal, 700);
    title->setAlignment(Qt::AlignHCenter);
    innerColumn->addWidget(title);
    auto *hint = TextBlock::styled(l10n.bazisPromptHint(), TextRole::bodyMedium,
                                   TextColor::onSurfaceVariant);
    hint->setAlignment(Qt::AlignHCenter);
    innerColumn->addWidget(hint);
    auto *select = new QPushButton(l10n.bazisSelectFile());
    select->setObjectName(QStringLiteral("bazisSelectFile"));
    select->setAutoDefault(true);
    setButtonGlyph(select, glyph::attachFile);
    connect(select, &QPushButton::clicked, this, [this] { pickFile(); });
    innerColumn->addWidget(select, 0, Qt::AlignHCenter);
    column->addWidget(new Entrance(new AppCard(inner), 0));
    column->addStretch();
    return view;
}

QWidget *BazisImportScreen::previewView(const BazisScreenState &state)
{
    const AppLocalizations &l10n = *m_l10n;
    const BazisInspectResult &result = *state.inspectResult;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("bazisPreview"));
    auto *column = bazisColumn(view, 12);

    auto *header = new BazisToneBox(BazisToneBox::Tone::neutral);
    header->setObjectName(QStringLiteral("bazisFileHeader"));
    auto *headerColumn = bazisColumn(header, 6, {14, 10, 10, 12});
    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(8);
    auto *attach = new AppIcon(glyph::attachFile, 20);
    attach->setColorRole(TextColor::primary);
    fileRow->addWidget(attach);
    auto *name = TextBlock::styled(state.filename.value_or(QString()), TextRole::bodyMedium,
                                   TextColor::normal, 700);
    name->setObjectName(QStringLiteral("bazisFileName"));
    name->setMaxLines(1);
    plainText::setToolTip(name, state.filename.value_or(QString()));
    fileRow->addWidget(name, 1);
    auto *another = new QPushButton(l10n.bazisSelectAnotherFile());
    another->setObjectName(QStringLiteral("bazisSelectAnotherFile"));
    another->setProperty(design::buttonVariant, QStringLiteral("text"));
    another->setAutoDefault(true);
    connect(another, &QPushButton::clicked, this, [this] { pickFile(); });
    fileRow->addWidget(another);
    headerColumn->addLayout(fileRow);
    auto *totals = TextBlock::styled(
        l10n.bazisTotalsSummary(result.totals.products, result.totals.parts,
                                result.totals.materials, result.totals.operations),
        TextRole::bodySmall, TextColor::onSurfaceVariant, 500);
    totals->setObjectName(QStringLiteral("bazisTotals"));
    headerColumn->addWidget(totals);
    column->addWidget(header);
    m_anotherFile = another;

    m_importError = errorAlert(std::nullopt, QStringLiteral("bazisImportError"));
    column->addWidget(m_importError);
    m_create = new BusyButton(l10n.bazisCreateSpecification());
    m_create->setObjectName(QStringLiteral("bazisCreate"));
    m_create->setAutoDefault(true);
    connect(m_create, &QPushButton::clicked, this, [this] {
        QCoro::Task<> importing =
            m_container.notifier(bazisControllerProvider).importSpecification();
        Q_UNUSED(importing);
    });
    column->addWidget(m_create);
    addProductCards(view, result.products, 0);
    return view;
}

void BazisImportScreen::addProductCards(QWidget *view, QList<BazisProduct> products, qsizetype from)
{
    // A few cards per turn of the event loop: building and measuring the cards of an export
    // with thousands of parts at once would hold the window for seconds. The first batch goes
    // in with the preview itself.
    if (!m_importError || m_importError->parentWidget() != view)
        return; // another preview took this one's place
    auto *column = static_cast<QVBoxLayout *>(view->layout());
    // A shown preview takes its new height before its column lays the cards out again: laid out
    // in the height it had while its parents catch up, the column squeezed every card already
    // in it and then grew it back, each turn laying out all the cards before it.
    const bool shown = view->isVisible();
    column->setEnabled(!shown);
    const int before = column->indexOf(m_importError);
    // A card goes in only while the turn's rows stay within the share (the first one always
    // does): letting one more in once the share is not yet full took up to twice the share.
    qsizetype rows = 0;
    qsizetype next = from;
    for (; next < products.size() &&
           (next == from || rows + products[next].parts.size() <= rowsPerTurn);
         ++next) {
        rows += products[next].parts.size();
        QWidget *card =
            bazisProductCard(std::make_shared<const BazisProduct>(products[next]), m_l10n);
        column->insertWidget(before + int(next - from), card);
        if (shown)
            card->show();
    }
    if (shown) {
        // -1: no card's height follows its width, and the column's hint is its height.
        const int height = column->heightForWidth(view->width());
        view->setMinimumHeight(height >= 0 ? height : column->sizeHint().height());
        column->setEnabled(true);
        column->activate();
    }
    if (next < products.size()) {
        // A timer of its own, not a zero single shot: that one is a posted call, and posted
        // calls ran batch after batch before the window's timers had their turn between them.
        auto *turn = new QTimer(view);
        turn->setSingleShot(true);
        connect(turn, &QTimer::timeout, view,
                [this, view, turn, products = std::move(products), next]() mutable {
                    turn->deleteLater();
                    addProductCards(view, std::move(products), next);
                });
        turn->start(0);
    } else if (shown)
        // Its parents have the height by then; a card switched to a shorter list may shrink it.
        QTimer::singleShot(0, view, [view] { view->setMinimumHeight(0); });
}

void BazisImportScreen::updatePreview(const BazisScreenState &state)
{
    if (m_anotherFile)
        m_anotherFile->setVisible(!state.isImporting);
    if (m_importError)
        m_importError->setText(state.importError);
    if (m_create) {
        m_create->setBusy(state.isImporting);
        m_create->setLabel(state.isImporting ? m_l10n->bazisCreatingSpecification()
                                             : m_l10n->bazisCreateSpecification());
        m_create->setEnabled(!state.isImporting);
    }
}

} // namespace tavrik
