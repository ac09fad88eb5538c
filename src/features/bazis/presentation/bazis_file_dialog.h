#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tavrik {

// The platform's file-open dialog for a Bazis export: titled in the interface language,
// offering only files ending in .xml and .txt. Tests replace it.
class BazisFileDialog
{
public:
    static inline const QString filter = QStringLiteral("Bazis (*.xml *.txt)");

    virtual ~BazisFileDialog() = default;
    // The chosen file's path; none when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseFile(QWidget *parent, QString title) = 0;
};

// The computer's own file dialog, opened without blocking the window's event loop.
class DesktopBazisFileDialog : public BazisFileDialog
{
public:
    QCoro::Task<std::optional<QString>> chooseFile(QWidget *parent, QString title) override;
};

extern Provider<std::shared_ptr<BazisFileDialog>> bazisFileDialogProvider;

} // namespace tavrik
