#pragma once

#include "core/state/container.h"
#include "features/bazis/application/bazis_screen_state.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreenHost;
class BusyButton;
class ErrorBox;
class WatchScope;

// The Bazis import ("/bazis-import"): a designer picks a Bazis export, the server reads it for a
// preview of its products, and the import turns them into specifications, linked to the sales
// order the route names. Prompt, reading, preview (with importing) and result, one at a time.
class BazisImportScreen : public QWidget
{
    Q_OBJECT
public:
    // Exports are XML of a few megabytes; a larger file is refused before it is read.
    static constexpr qint64 defaultFileSizeLimit = 64LL * 1024 * 1024;
    // About how many rows of product cards the preview adds in one turn of the event loop.
    static constexpr qsizetype rowsPerTurn = 120;

    BazisImportScreen(Container &container, std::optional<QString> salesOrder,
                      QWidget *parent = nullptr);
    ~BazisImportScreen() override;

    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    // Opens the file dialog and reads the chosen export (the prompt's and the header's button).
    void pickFile();

private:
    enum class ViewKind { none, prompt, reading, preview, result };

    void render();
    void showView(ViewKind kind, QWidget *view);
    QWidget *promptView(const BazisScreenState &state);
    QWidget *readingView();
    QWidget *previewView(const BazisScreenState &state);
    // Adds the cards of the products from `from` on to the preview, a batch per turn.
    void addProductCards(QWidget *view, QList<BazisProduct> products, qsizetype from);
    void updatePreview(const BazisScreenState &state);

    Container &m_container;
    std::optional<QString> m_salesOrder;
    qint64 m_fileSizeLimit = defaultFileSizeLimit;
    std::shared_ptr<quint64> m_choices = std::make_shared<quint64>(0);
    WatchScope *m_scope;
    std::unique_ptr<AppScreenHost> m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::optional<bool> m_withReset; // the app bar's reset action shown
    QPointer<QWidget> m_reset;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_view;
    ViewKind m_viewKind = ViewKind::none;
    std::optional<QString> m_promptError;
    // The preview's changing parts, and what it was built from.
    std::optional<BazisInspectResult> m_previewResult;
    std::optional<QString> m_previewFile;
    QPointer<QWidget> m_anotherFile;
    QPointer<ErrorBox> m_importError;
    QPointer<BusyButton> m_create;
};

} // namespace tavrik
