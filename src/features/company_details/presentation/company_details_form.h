#pragma once

#include "core/state/container.h"
#include "features/company_details/domain/company_details.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class ErrorBox;
class FormField;
class BusyButton;
class WriteRun;

// The requisites form: the note, the error box, the three sections and "Save details". The
// fields take their values once, when the form is built; later reloads only replace the record
// the form saves against (its company and name), never what the user typed.
class CompanyDetailsForm : public QWidget
{
    Q_OBJECT
public:
    // `texts` are the fields' starting texts: the loaded details, or what was typed before the
    // form was built again in another language.
    CompanyDetailsForm(Container &container, std::shared_ptr<const AppLocalizations> l10n,
                       CompanyDetails loaded, const CompanyDetails &texts,
                       std::optional<QString> error = std::nullopt, QWidget *parent = nullptr);

    // The details as the server has them now.
    void setLoaded(const CompanyDetails &loaded) { m_loaded = loaded; }
    const CompanyDetails &loaded() const { return m_loaded; }
    // The fields' texts as they stand (nothing trimmed).
    CompanyDetails typedTexts() const;
    std::optional<QString> errorText() const;
    bool isSaving() const;

    FormField *field(const QString &key) const;
    BusyButton *saveButton() const { return m_save; }
    ErrorBox *errorBox() const { return m_error; }

    void submit();

private:
    struct Entry
    {
        QString key; // the key the field is saved under
        QString CompanyDetails::*member;
        FormField *field;
        QString label;
    };

    QWidget *section(const QString &title, const QList<FormField *> &fields);
    FormField *addField(const QString &key, QString CompanyDetails::*member, const QString &label,
                        const QString &hint, const CompanyDetails &texts);
    // The details to save: the loaded company and name, the fields trimmed, the account
    // without spaces.
    CompanyDetails toSave() const;
    void saved(const CompanyDetails &sent, const CompanyDetails &stored);
    void failed(std::exception_ptr failure);

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    CompanyDetails m_loaded;
    QList<Entry> m_entries;
    FormField *m_name = nullptr;
    ErrorBox *m_error;
    BusyButton *m_save;
    WriteRun *m_run;
};

} // namespace tavrik
