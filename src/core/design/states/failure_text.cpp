/*
 * Rethrows a failure to find its type and returns the matching text, falling back to a default for
 * exceptions not derived from std::exception.
 */
#include "core/design/states/failure_text.h"

#include "core/api/frappe_exception.h"
#include "core/design/theme/design_strings.h"

namespace tavrik {

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        // Caught first, so the wording comes from the current strings, not the exception.
        return DesignStrings::current().writeUnconfirmed;
    } catch (const FrappeException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return ServerFailure::defaultMessage;
}

} // namespace tavrik
