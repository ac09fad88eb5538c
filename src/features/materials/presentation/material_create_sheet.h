#pragma once

#include "core/design/controls/busy_button.h"
#include "core/design/overlays/write_dialog.h"
#include "features/materials/domain/material_kind.h"
#include "l10n/typed_number.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;

namespace tavrik {

class AppLocalizations;
class Container;
class ErrorBox;
class FormField;

// The bottom sheet (at most 600 wide) in which a board or an edge banding is added to the
// catalogue. The kind swaps the measure fields; what was typed into the other kind's fields is
// kept while the sheet is open but never sent. The form is checked on Save (or Enter in a
// field); the request runs in the write run given (its own when none is): meanwhile every
// control is disabled and neither Esc nor a click beside the sheet closes it (WriteDialog). It is
// accepted once the server created the material; a refusal is shown inside it with everything typed
// kept. An answer that was lost or could not be read (the material may exist) closes it onto the
// catalogue read again. The run ends after `reload` has: called with true after a creation,
// with false after such an answer.
class MaterialCreateSheet : public WriteDialog
{
    Q_OBJECT
public:
    static constexpr int maxWidth = 600;
    using Reload = std::function<QCoro::Task<>(bool created)>;

    MaterialCreateSheet(Container &container, QWidget *parent, WriteRun *run = nullptr,
                        Reload reload = {});

    // A typed measure, read as the interface language writes numbers: above 0.
    static TypedNumber measureOf(const QString &text, const AppLocalizations &l10n);

    MaterialKind kind() const { return m_kind; }
    void setKind(MaterialKind kind);
    bool isSaving() const { return isWriting(); }

    QComboBox *kindBox() const { return m_kindBox; }
    FormField *nameField() const { return m_name; }
    FormField *manufacturerField() const { return m_manufacturer; }
    FormField *decorCodeField() const { return m_decorCode; }
    FormField *thicknessField() const { return m_thickness; }
    FormField *sheetWidthField() const { return m_sheetWidth; }
    FormField *sheetHeightField() const { return m_sheetHeight; }
    FormField *fitsThicknessField() const { return m_fitsThickness; }
    FormField *edgeWidthField() const { return m_edgeWidth; }
    ErrorBox *errorBox() const { return m_error; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }

    // Checks the form and, when it holds, sends it.
    void save();

protected:
    void showWriting(bool saving) override;

private:
    FormField *measureField(const QString &label, std::function<bool()> required);
    void showKind();

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    MaterialKind m_kind = MaterialKind::board;
    Reload m_reload;
    QComboBox *m_kindBox;
    FormField *m_name;
    FormField *m_manufacturer;
    FormField *m_decorCode;
    FormField *m_thickness;
    FormField *m_sheetWidth;
    FormField *m_sheetHeight;
    FormField *m_fitsThickness;
    FormField *m_edgeWidth;
    ErrorBox *m_error;
    QPushButton *m_cancel;
    BusyButton *m_save;
};

} // namespace tavrik
