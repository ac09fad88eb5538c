#include "core/design/states/error_message.h"

#include "core/api/frappe_exception.h"

namespace tavrik {

QString errorMessageOf(std::exception_ptr error, const DesignStrings &strings)
{
    if (!error)
        return strings.somethingWentWrong;
    try {
        std::rethrow_exception(error);
    } catch (const UnconfirmedWriteFailure &) {
        return strings.writeUnconfirmed;
    } catch (const FrappeException &failure) {
        return failure.message();
    } catch (...) {
        return strings.somethingWentWrong;
    }
}

} // namespace tavrik
