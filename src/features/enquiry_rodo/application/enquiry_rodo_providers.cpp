/*
 * Supplies the capture list and the pipeline of a single capture as asynchronous providers. Both
 * loaders take the repository from its provider and keep it in their coroutine frame during the
 * requests.
 */
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"

#include "features/enquiry_rodo/application/enquiry_pipeline_reader.h"
#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"

namespace tavrik {

namespace {

QCoro::Task<QList<CaptureSummary>> loadRecentCaptures(Ref ref)
{
    const EnquiryRodoRepository repository = ref.watch(enquiryRodoRepositoryProvider);
    co_return co_await repository.fetchRecentCaptures();
}

QCoro::Task<EnquiryRodoPipelineData> loadPipeline(Ref ref, QString captureName)
{
    const EnquiryRodoRepository repository = ref.watch(enquiryRodoRepositoryProvider);
    co_return co_await readEnquiryPipeline(repository, std::move(captureName));
}

} // namespace

AsyncProvider<QList<CaptureSummary>> recentCapturesProvider("recentCaptures", &loadRecentCaptures,
                                                            Lifetime::AutoDispose);

// Keyed by capture name, so an action can have one capture's pipeline read again and leave the
// others alone.
AsyncProviderFamily<EnquiryRodoPipelineData, QString>
    enquiryPipelineProvider("enquiryPipeline", &loadPipeline, Lifetime::AutoDispose);

} // namespace tavrik
