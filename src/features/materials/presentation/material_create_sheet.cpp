/*
 * Builds the form in which a material is typed, checks it and sends it as one write. The
 * constructor makes the measure fields of both kinds once; showKind() then shows or hides them,
 * and m_kind decides at save time which are checked and read. save() validates, copies the values
 * into a task and hands that to startWrite(); from there the task works on its own copies and
 * reaches the sheet only through a guarded pointer. The reload is awaited inside the task, so the
 * write is not over before the catalogue has been read again.
 */
#include "features/materials/presentation/material_create_sheet.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/design_properties.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/materials/data/materials_repository.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

// The class declares m_l10n above the buttons, so it is set before their initialisers take their
// labels from it. Members are initialised in the order of declaration, so moving it below them
// would read an unset pointer.
MaterialCreateSheet::MaterialCreateSheet(Container &container, QWidget *parent, WriteRun *run,
                                         Reload reload)
    : WriteDialog(parent, run, Placement::bottom)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_reload(std::move(reload))
    , m_kindBox(new QComboBox)
    , m_name(new FormField)
    , m_manufacturer(new FormField)
    , m_decorCode(new FormField)
    , m_error(new ErrorBox)
    , m_cancel(new QPushButton(m_l10n->materialCreateCancel()))
    , m_save(new BusyButton(m_l10n->materialCreateSave(), BusyButton::Look::confirming()))
{
    setObjectName(QStringLiteral("materialCreateSheet"));
    setSheetWidth(maxWidth);
    const AppLocalizations &l10n = *m_l10n;
    setAccessibleName(l10n.materialsAdd());

    auto *title = new TextBlock(l10n.materialsAdd(), TextRole::titleLarge);
    title->setWeight(700);

    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(4, 4, 4, 4);
    fields->setSpacing(12);

    auto *typeLabel = new TextBlock(l10n.materialCreateType(), TextRole::labelMedium);
    typeLabel->setColorRole(TextColor::onSurfaceVariant);
    m_kindBox->setObjectName(QStringLiteral("materialKind"));
    // The order of the two entries matters: the handler below and setKind() go by index, 0 for the
    // board and 1 for the edge.
    m_kindBox->addItem(l10n.materialsBoard(), wireOf(MaterialKind::board));
    m_kindBox->addItem(l10n.materialsEdge(), wireOf(MaterialKind::edge));
    m_kindBox->setAccessibleName(l10n.materialCreateType());
    // Index 1 is the edge; another index, the -1 of no selection included, counts as a board.
    connect(m_kindBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setKind(index == 1 ? MaterialKind::edge : MaterialKind::board); });
    auto *type = new QWidget;
    auto *typeColumn = new QVBoxLayout(type);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->setSpacing(4);
    typeColumn->addWidget(typeLabel);
    typeColumn->addWidget(m_kindBox);
    fields->addWidget(type);

    m_name->setObjectName(QStringLiteral("materialName"));
    m_name->setLabel(l10n.materialCreateName());
    // A name of spaces alone is refused like an empty one.
    m_name->setValidator([this](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return m_l10n->materialCreateRequired();
        return std::nullopt;
    });
    m_manufacturer->setObjectName(QStringLiteral("materialManufacturer"));
    m_manufacturer->setLabel(l10n.materialCreateManufacturer());
    m_decorCode->setObjectName(QStringLiteral("materialDecorCode"));
    m_decorCode->setLabel(l10n.materialCreateDecorCode());
    fields->addWidget(m_name);
    fields->addWidget(m_manufacturer);
    fields->addWidget(m_decorCode);

    // The requirement is a function and not a flag because it is asked at each check: the same
    // field must be filled for a board and may stay blank for an edge.
    m_thickness = measureField(l10n.materialCreateThickness(),
                               [this] { return m_kind == MaterialKind::board; });
    m_thickness->setObjectName(QStringLiteral("materialThickness"));
    m_sheetWidth = measureField(l10n.materialCreateSheetWidth(), [] { return false; });
    m_sheetWidth->setObjectName(QStringLiteral("materialSheetWidth"));
    m_sheetHeight = measureField(l10n.materialCreateSheetHeight(), [] { return false; });
    m_sheetHeight->setObjectName(QStringLiteral("materialSheetHeight"));
    // Can be required outright: save() checks this field only when the kind is edge, so a board is
    // not held up by it.
    m_fitsThickness = measureField(l10n.materialCreateFitsThickness(), [] { return true; });
    m_fitsThickness->setObjectName(QStringLiteral("materialFitsThickness"));
    m_edgeWidth = measureField(l10n.materialCreateEdgeWidth(), [] { return false; });
    m_edgeWidth->setObjectName(QStringLiteral("materialEdgeWidth"));
    for (FormField *field :
         {m_thickness, m_sheetWidth, m_sheetHeight, m_fitsThickness, m_edgeWidth})
        fields->addWidget(field);

    // Outside the scrolling form, so a failure shows whatever part of the form is in view.
    m_error->setObjectName(QStringLiteral("materialCreateError"));
    setErrorBox(m_error);
    QScrollArea *scroll = verticalScroll(form);
    makeFocusContainer(scroll);
    // Neither the viewport nor the form fills its own background, so what lies behind them shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);

    m_cancel->setObjectName(QStringLiteral("materialCreateCancel"));
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    // In a Qt dialog a focused auto-default button takes Enter for itself; with that off, Enter
    // stays with Save.
    m_cancel->setAutoDefault(false);
    addClosingButton(m_cancel);
    m_save->setObjectName(QStringLiteral("materialCreateSave"));
    connect(m_save, &QPushButton::clicked, this, &MaterialCreateSheet::save);
    setConfirmButton(m_save);
    setDefaultButton(m_save);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);

    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(scroll, 1);
    column->addWidget(m_error);
    column->addLayout(actions);
    // The box already stands on its first entry and m_kind on board, so no change signal comes to
    // hide the edge fields. This call does it, and it needs the five measure fields to exist.
    showKind();
}

// The validators and save() both read through here, so a text that passed the check gives the same
// number when it is sent.
TypedNumber MaterialCreateSheet::measureOf(const QString &text, const AppLocalizations &l10n)
{
    return TypedNumber::read(text, l10n, NumberBound::aboveZero);
}

FormField *MaterialCreateSheet::measureField(const QString &label, std::function<bool()> required)
{
    auto *field = new FormField;
    field->setLabel(label);
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A blank text passes at once when the field is optional. Anything else, a blank required
    // field included, must read as a number above zero: in an optional field "" is accepted but
    // "0" is refused, with the message of the number reader.
    field->setValidator([this, required](const QString &text) -> std::optional<QString> {
        if (!required() && text.trimmed().isEmpty())
            return std::nullopt;
        const TypedNumber measure = measureOf(text, *m_l10n);
        if (!measure.value())
            return measure.refusalText();
        return std::nullopt;
    });
    return field;
}

void MaterialCreateSheet::setKind(MaterialKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    // When the user moved the box it already has this index; when the call came from code it is
    // moved here, with its signals blocked so that the handler does not run for a change already
    // being made.
    const QSignalBlocker blocker(m_kindBox);
    m_kindBox->setCurrentIndex(kind == MaterialKind::edge ? 1 : 0);
    showKind();
}

void MaterialCreateSheet::showKind()
{
    const bool board = m_kind == MaterialKind::board;
    // The errors go from the hidden fields as well as the shown ones, so an old refusal does not
    // come back with its field when the kind is switched again.
    for (FormField *field : {m_sheetWidth, m_sheetHeight}) {
        field->setVisible(board);
        field->clearError();
    }
    for (FormField *field : {m_fitsThickness, m_edgeWidth}) {
        field->setVisible(!board);
        field->clearError();
    }
    // Whether the thickness is required changed with the kind: a message of the other rule goes.
    m_thickness->clearError();
}

void MaterialCreateSheet::save()
{
    // Enter or a further click during a write ends here, before anything is checked or sent a
    // second time.
    if (isSaving())
        return;
    // Only the chosen kind's measures are checked: the others are not sent.
    QList<FormField *> checked{m_name, m_thickness};
    if (m_kind == MaterialKind::board)
        checked << m_sheetWidth << m_sheetHeight;
    else
        checked << m_fitsThickness << m_edgeWidth;
    FormField *firstRefused = nullptr;
    // validate() stands first in the condition so that it runs for every field in the list, not
    // just up to the first refusal. With an empty name and a blank board thickness both are
    // checked, and the name, first in the list, is the one scrolled to.
    for (FormField *field : checked)
        if (!field->validate() && !firstRefused)
            firstRefused = field;
    if (firstRefused) {
        revealInScroll(firstRefused);
        return;
    }
    auto measure = [this](FormField *field) { return measureOf(field->text(), *m_l10n).value(); };
    const bool board = m_kind == MaterialKind::board;
    // The other kind's measures are not assigned: for a board, edgeWidth and fitsThickness stay as
    // constructed even when their hidden fields hold text.
    MaterialMeasures measures;
    measures.thickness = measure(m_thickness);
    if (board) {
        measures.sheetWidth = measure(m_sheetWidth);
        measures.sheetHeight = measure(m_sheetHeight);
    } else {
        measures.edgeWidth = measure(m_edgeWidth);
        measures.fitsThickness = measure(m_fitsThickness);
    }
    // The sheet may be deleted while the request runs. The QPointer then turns null, and the
    // values to send are copied now, so the task need not read the fields later.
    QPointer self(this);
    // Closed, or its run gone with its page, it has nothing to send for.
    startWrite([self, repository = m_container.read(materialsRepositoryProvider),
                name = m_name->text(), kind = wireOf(m_kind),
                manufacturer = m_manufacturer->text().trimmed(),
                decorCode = m_decorCode->text().trimmed(), measures,
                reload = m_reload]() -> QCoro::Task<> {
        // C++ allows no co_await inside a catch handler, so the failure is kept here and the
        // reload is awaited after the try block. A plain refusal leaves unconfirmed false and so
        // skips the reload.
        std::exception_ptr failure;
        bool unconfirmed = false;
        try {
            auto request = repository.create(name, kind, manufacturer, decorCode, measures);
            co_await std::move(request);
        } catch (const UnconfirmedWriteFailure &) {
            failure = std::current_exception();
            unconfirmed = true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure && self)
            self->accept();
        // A creation, or an answer lost on the way, changed what the catalogue may hold.
        if ((!failure || unconfirmed) && reload) {
            // The sheet was accepted above, before this wait, so after a creation the user is not
            // held in it while the catalogue is read.
            QCoro::Task<> reloading = reload(!failure);
            co_await std::move(reloading);
        }
        if (!failure)
            co_return;
        // The pointer is tested afresh, as the sheet may have closed or been deleted during either
        // wait.
        if (!self || !self->isOpen())
            std::rethrow_exception(failure); // the sheet has gone: the run shows it
        self->showFailure(failure);
    });
}

void MaterialCreateSheet::showWriting(bool saving)
{
    // The list names its type because the kind box and the form fields are of different classes,
    // from which a bare braced list could not deduce one. Disabling a field takes the keyboard
    // focus from it, which is why the focus is put on Save once the controls are enabled again.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_kindBox, m_name, m_manufacturer, m_decorCode, m_thickness, m_sheetWidth,
             m_sheetHeight, m_fitsThickness, m_edgeWidth})
        control->setEnabled(!saving);
    // A closed sheet keeps no focus: Enter would save it again unseen.
    if (!saving && isOpen())
        m_save->setFocus(Qt::OtherFocusReason);
}

} // namespace tavrik
