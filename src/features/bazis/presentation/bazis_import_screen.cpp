#include "features/bazis/presentation/bazis_import_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/readable_width.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/screen/app_screen_host.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/presentation/bazis_file_dialog.h"
#include "features/bazis/presentation/bazis_number_forms.h"
#include "features/bazis/presentation/bazis_rows_view.h"
#include "l10n/display_formats.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace tavrik {

namespace {

QVBoxLayout *columnOf(QWidget *widget, int spacing, QMargins margins = {})
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

ErrorBox *errorAlert(const std::optional<QString> &message, const QString &name)
{
    auto *box = new ErrorBox;
    box->setObjectName(name);
    box->setIcon(glyph::error);
    box->setText(message);
    return box;
}

// A rounded box: the result's banner, the warning and the neutral notes of an imported product.
class Box : public QWidget
{
public:
    enum class Tone { primary, warning, neutral };

    explicit Box(Tone tone)
        : m_tone(tone)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = c.primaryContainer;
        QColor border = Qt::transparent;
        if (m_tone == Tone::warning) {
            fill = c.errorContainer;
            fill.setAlphaF(0.12);
            border = c.error;
            border.setAlphaF(0.24);
        } else if (m_tone == Tone::neutral) {
            fill = c.surfaceContainerHighest;
            border = c.outlineVariant;
        }
        painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    Tone m_tone;
};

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

// A wrapping row of small muted texts.
QWidget *wrappingTexts(const QStringList &texts, const QString &name = {})
{
    auto *row = new QWidget;
    if (!name.isEmpty())
        row->setObjectName(name);
    auto *layout = new WrapLayout(12, 4, row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &value : texts)
        layout->addWidget(
            TextBlock::styled(value, TextRole::bodySmall, TextColor::onSurfaceVariant));
    return row;
}

// A box with a heading and one "• " line per entry.
QWidget *listBox(Box::Tone tone, char32_t icon, const QString &heading, const QStringList &entries,
                 const QString &name)
{
    const bool warning = tone == Box::Tone::warning;
    auto *box = new Box(tone);
    box->setObjectName(name);
    auto *column = columnOf(box, 4, {12, 10, 12, 10});
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *mark = new AppIcon(icon, 18);
    mark->setColorRole(warning ? TextColor::error : TextColor::primary);
    head->addWidget(mark, 0, Qt::AlignTop);
    head->addWidget(TextBlock::styled(heading, TextRole::bodySmall,
                                      warning ? TextColor::error : TextColor::normal, 700),
                    1);
    column->addLayout(head);
    for (const QString &entry : entries) {
        auto *line = TextBlock::styled(QStringLiteral("• ") + entry, TextRole::bodySmall,
                                       warning ? TextColor::error : TextColor::onSurfaceVariant);
        line->setContentsMargins(26, 0, 0, 0);
        column->addWidget(line);
    }
    return box;
}

} // namespace

// ---- Picking a file ----------------------------------------------------------------------

namespace {

constexpr qint64 readSlice = 2 * 1024 * 1024;
constexpr std::chrono::milliseconds nextTurn{0};

struct Picking
{
    QPointer<BazisImportScreen> screen;
    std::shared_ptr<BazisFileDialog> dialog;
    std::shared_ptr<const AppLocalizations> l10n;
    Container *container;
    qint64 limit;
    // Counts the files chosen on the screen: a file still being read when another is chosen
    // is dropped.
    std::shared_ptr<quint64> choices;
};

QCoro::Task<> pickAndLoad(Picking picking)
{
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> choosing = picking.dialog->chooseFile(picking.screen);
        path = co_await std::move(choosing);
    } catch (...) {
        if (picking.screen)
            AppFeedback::showFailure(picking.screen, std::current_exception());
        co_return;
    }
    if (!path || !picking.screen)
        co_return; // cancelled: nothing changes
    const quint64 choice = ++*picking.choices;
    const QFileInfo info(*path);
    // The dialog's filter lets a typed name through: the suffix is checked again.
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("xml") && suffix != QLatin1String("txt")) {
        AppFeedback::showDone(picking.screen, picking.l10n->bazisWrongSuffix());
        co_return;
    }
    // Outside input: the size is known before a byte of it is read.
    if (info.size() > picking.limit) {
        AppFeedback::showDone(picking.screen,
                              picking.l10n->bazisFileTooLarge(picking.limit / (1024 * 1024)));
        co_return;
    }
    QFile file(*path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        // A slice per turn of the event loop: reading tens of megabytes at once would hold the
        // window. At most one byte over the limit, so a file that grew since is noticed.
        bytes.reserve(std::min(info.size(), picking.limit) + 1);
        while (bytes.size() <= picking.limit) {
            const qsizetype at = bytes.size();
            bytes.resize(at + std::min<qint64>(readSlice, picking.limit + 1 - at));
            const qint64 read = file.read(bytes.data() + at, bytes.size() - at);
            bytes.resize(at + std::max<qint64>(read, 0));
            if (read <= 0)
                break;
            QCoro::Task<> pause = QCoro::sleepFor(nextTurn);
            co_await std::move(pause);
            if (!picking.screen || *picking.choices != choice)
                co_return;
        }
    }
    if (file.error() != QFileDevice::NoError || bytes.size() > picking.limit) {
        AppFeedback::showFailure(picking.screen, std::make_exception_ptr(std::runtime_error(
                                                     file.errorString().toStdString())));
        co_return;
    }
    if (bytes.isEmpty()) {
        AppFeedback::showDone(picking.screen, BazisRepository::emptyFile);
        co_return;
    }
    QCoro::Task<> loading =
        picking.container->notifier(bazisControllerProvider).loadFile(bytes, info.fileName());
    co_await std::move(loading);
}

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
    Picking picking{
        this,     m_container.read(bazisFileDialogProvider), m_l10n, &m_container, m_fileSizeLimit,
        m_choices};
    runUnawaited([picking] { return pickAndLoad(picking); });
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
        m_column = columnOf(inner, 0);
        auto *pageColumn = columnOf(page, 0, {16, 12, 16, 24});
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
            showView(ViewKind::result, new Entrance(resultView(*state.importResult), 0));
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
    auto *column = columnOf(view, 16, {0, 48, 0, 48});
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
    auto *column = columnOf(view, 16);
    if (state.inspectError)
        column->addWidget(
            new Entrance(errorAlert(state.inspectError, QStringLiteral("bazisInspectError")), 0));
    auto *inner = new QWidget;
    auto *innerColumn = columnOf(inner, 12, {8, 16, 8, 16});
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
    auto *column = columnOf(view, 12);

    auto *header = new Box(Box::Tone::neutral);
    header->setObjectName(QStringLiteral("bazisFileHeader"));
    auto *headerColumn = columnOf(header, 6, {14, 10, 10, 12});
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
    const int before = column->indexOf(m_importError);
    qsizetype rows = 0;
    qsizetype next = from;
    for (; next < products.size() && (next == from || rows < rowsPerTurn); ++next) {
        rows += products[next].parts.size();
        column->insertWidget(before + int(next - from),
                             productCard(std::make_shared<const BazisProduct>(products[next])));
    }
    if (next < products.size())
        QTimer::singleShot(0, view, [this, view, products = std::move(products), next]() mutable {
            addProductCards(view, std::move(products), next);
        });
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

QWidget *BazisImportScreen::productCard(std::shared_ptr<const BazisProduct> product)
{
    const AppLocalizations &l10n = *m_l10n;
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 10);
    column->addWidget(
        TextBlock::styled(product->name, TextRole::titleMedium, TextColor::normal, 700));
    QStringList facts;
    if (product->article)
        facts.append(l10n.bazisArticleLabel(*product->article));
    if (product->order)
        facts.append(l10n.bazisOrderLabel(*product->order));
    if (product->qty)
        facts.append(l10n.bazisQtyLabel(bazis::quantityText(*product->qty)));
    if (product->price && *product->price > 0)
        facts.append(
            l10n.bazisPriceLabel(lookupDisplayFormats(l10n.localeName())->tenge(*product->price)));
    if (!facts.isEmpty())
        column->addWidget(wrappingTexts(facts, QStringLiteral("bazisProductFacts")));
    auto *segments = new SegmentedChoice(
        {{QStringLiteral("parts"), l10n.bazisPartsTab(product->parts.size()), glyph::viewQuilt},
         {QStringLiteral("materials"), l10n.bazisMaterialsTab(product->materials.size()),
          glyph::colorLens},
         {QStringLiteral("operations"), l10n.bazisOperationsTab(product->operations.size()),
          glyph::build}},
        QStringLiteral("parts"));
    segments->setObjectName(QStringLiteral("bazisSegments"));
    column->addWidget(segments);
    auto *rows = new BazisRowsView(product, BazisRowsView::Kind::parts, m_l10n);
    column->addWidget(rows);
    connect(segments, &SegmentedChoice::valueChanged, rows, [rows](const QString &value) {
        rows->setKind(value == QLatin1String("materials")    ? BazisRowsView::Kind::materials
                      : value == QLatin1String("operations") ? BazisRowsView::Kind::operations
                                                             : BazisRowsView::Kind::parts);
    });
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("bazisProduct"));
    return card;
}

QWidget *BazisImportScreen::resultView(const BazisImportResult &result)
{
    const AppLocalizations &l10n = *m_l10n;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("bazisResult"));
    auto *column = columnOf(view, 12);
    auto *banner = new Box(Box::Tone::primary);
    banner->setObjectName(QStringLiteral("bazisPrepared"));
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(14, 12, 14, 12);
    bannerRow->setSpacing(10);
    auto *icon = new AppIcon(glyph::checkCircle, 22);
    icon->setColorRole(TextColor::primary);
    bannerRow->addWidget(icon);
    bannerRow->addWidget(TextBlock::styled(l10n.bazisSpecificationPrepared(), TextRole::titleSmall,
                                           TextColor::normal, 700),
                         1);
    column->addWidget(banner);
    for (const BazisImportedProduct &product : result.products)
        column->addWidget(importedProductCard(product));
    auto *again = new QPushButton(l10n.bazisUploadAnotherExport());
    again->setObjectName(QStringLiteral("bazisUploadAnother"));
    again->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    again->setAutoDefault(true);
    connect(again, &QPushButton::clicked, this,
            [this] { m_container.notifier(bazisControllerProvider).reset(); });
    column->addWidget(again, 0, Qt::AlignLeft);
    return view;
}

QWidget *BazisImportScreen::importedProductCard(const BazisImportedProduct &product)
{
    const AppLocalizations &l10n = *m_l10n;
    auto *inner = new QWidget;
    auto *column = columnOf(inner, 10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(
        TextBlock::styled(product.product, TextRole::titleMedium, TextColor::normal, 700));
    names->addWidget(TextBlock::styled(l10n.bazisItemDocLabel(product.item), TextRole::bodySmall,
                                       TextColor::onSurfaceVariant));
    names->addWidget(TextBlock::styled(l10n.bazisBomDocLabel(product.bom), TextRole::bodySmall,
                                       TextColor::onSurfaceVariant, 600));
    head->addLayout(names, 1);
    auto *chip = new StatusChip(product.isUpdated() ? l10n.bazisSpecificationDraftUpdated()
                                                    : l10n.bazisSpecificationCreated(),
                                product.isUpdated() ? StatusIntent::info : StatusIntent::success);
    chip->setObjectName(QStringLiteral("bazisBomStatus"));
    head->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(head);
    if (!product.materialsWithoutQuantity.isEmpty())
        column->addWidget(
            listBox(Box::Tone::warning, glyph::error, l10n.bazisMaterialsWithoutQuantity(),
                    product.materialsWithoutQuantity, QStringLiteral("bazisWithoutQuantity")));
    if (!product.operationsAwaitingWorkstation.isEmpty())
        column->addWidget(listBox(
            Box::Tone::neutral, glyph::info, l10n.bazisOperationsAwaitingWorkstation(),
            product.operationsAwaitingWorkstation, QStringLiteral("bazisAwaitingWorkstation")));
    const qint64 materials = product.materials.size();
    const qint64 operations = product.operations.size();
    column->addWidget(wrappingTexts(
        {l10n.bazisMaterialsTab(materials) + QStringLiteral(": ") + QString::number(materials),
         l10n.bazisOperationsTab(operations) + QStringLiteral(": ") + QString::number(operations)},
        QStringLiteral("bazisImportedCounts")));
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("bazisImportedProduct"));
    return card;
}

} // namespace tavrik
