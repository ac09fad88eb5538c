/*
 * Drives the import screen through two uploads, an inspection of the chosen file and then its
 * import, publishing a new state at each step. Both coroutines note m_generation before they wait
 * and drop their outcome if it has moved on, so a stale upload runs to its end without effect. The
 * import sends the bytes that loadFile kept in the state, and is refused while an inspection runs.
 */
#include "features/bazis/application/bazis_controller.h"

#include "core/design/states/error_message.h"
#include "features/bazis/data/bazis_repository.h"

#include <QPointer>

#include <exception>

namespace tavrik {

BazisScreenState BazisController::build(Ref &)
{
    return {};
}

QCoro::Task<> BazisController::loadFile(QByteArray bytes, QString filename)
{
    const QPointer<BazisController> self(this);
    const quint64 generation = ++m_generation;
    BazisScreenState next = state();
    next.filename = filename;
    next.fileBytes = bytes;
    next.isInspecting = true;
    next.inspectResult.reset();
    next.importResult.reset();
    next.inspectError.reset();
    next.importError.reset();
    next.isImporting = false;
    setState(next);
    // This local shared pointer keeps the repository alive through the wait, even if the provider
    // replaces it meanwhile.
    const auto repository = ref().container().read(bazisRepositoryProvider);
    std::optional<BazisInspectResult> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<BazisInspectResult> inspecting =
            repository->inspectSpecification(std::move(bytes), std::move(filename));
        result = co_await std::move(inspecting);
    } catch (...) {
        failure = std::current_exception();
    }
    // `self` is tested first, because m_generation belongs to an object that may be destroyed by
    // now. If file A loads as generation 1 and file B as 2, A's late answer finds 1 != 2 and is
    // dropped.
    if (!self || !self->isActive() || generation != m_generation)
        co_return; // the screen went, was reset, or holds another file now
    // Read anew: the sales order may have been set during the wait, and publishing `next` again
    // would undo it.
    BazisScreenState done = state();
    done.isInspecting = false;
    if (result)
        done.inspectResult = std::move(result);
    else
        done.inspectError = errorMessageOf(failure);
    setState(std::move(done));
}

QCoro::Task<> BazisController::importSpecification()
{
    const BazisScreenState current = state();
    if (!current.holdsFile() || current.isImporting || current.isInspecting)
        co_return;
    const QPointer<BazisController> self(this);
    // Not advanced here, since the import belongs to the file already loaded; a later loadFile
    // makes it stale.
    const quint64 generation = m_generation;
    BazisScreenState next = current;
    next.isImporting = true;
    next.importResult.reset();
    next.inspectError.reset();
    next.importError.reset();
    setState(next);
    const auto repository = ref().container().read(bazisRepositoryProvider);
    std::optional<BazisImportResult> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<BazisImportResult> importing = repository->importSpecification(
            *current.fileBytes, *current.filename, current.salesOrder);
        result = co_await std::move(importing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->isActive() || generation != m_generation)
        co_return;
    BazisScreenState done = state();
    done.isImporting = false;
    if (result)
        done.importResult = std::move(result);
    else
        done.importError = errorMessageOf(failure);
    setState(std::move(done));
}

void BazisController::reset()
{
    // An import on its way keeps its outcome: the server may create the specification whatever
    // the screen shows, and the user must see whether it did.
    if (state().isImporting)
        return;
    ++m_generation;
    BazisScreenState initial;
    initial.salesOrder = state().salesOrder;
    setState(std::move(initial));
}

void BazisController::setSalesOrder(std::optional<QString> salesOrder)
{
    if (!salesOrder || salesOrder == state().salesOrder)
        return;
    BazisScreenState next = state();
    next.salesOrder = std::move(salesOrder);
    setState(std::move(next));
}

NotifierProvider<BazisController> bazisControllerProvider("bazisController", Lifetime::AutoDispose);

} // namespace tavrik
