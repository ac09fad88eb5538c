#include "features/bazis/presentation/bazis_file_pick.h"

#include "core/async/next_turn.h"
#include "core/design/overlays/app_feedback.h"
#include "core/state/container.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/presentation/bazis_file_dialog.h"
#include "l10n/app_localizations.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace tavrik {

namespace {

constexpr qint64 readSlice = 2 * 1024 * 1024;

} // namespace

QCoro::Task<> pickAndLoadBazisFile(BazisFilePick picking)
{
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> choosing =
            picking.dialog->chooseFile(picking.screen, picking.l10n->bazisFileDialogTitle());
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
            QCoro::Task<> pause = nextTurn();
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

} // namespace tavrik
