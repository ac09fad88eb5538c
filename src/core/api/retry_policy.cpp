#include "core/api/retry_policy.h"

#include "core/api/frappe_exception.h"
#include "core/storage/secure_store.h"

namespace tavrik {

namespace {

bool isFinal(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ValidationFailure &) {
        return true;
    } catch (const NotFoundFailure &) {
        return true;
    } catch (const PermissionFailure &) {
        return true;
    } catch (const AuthFailure &) {
        return true;
    } catch (const SecureStoreLocked &) {
        // The user dismissed the keyring's unlock prompt: another try would prompt again. They
        // try again themselves when they mean to unlock it.
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<std::chrono::milliseconds> retryPolicy(int retryCount, std::exception_ptr error)
{
    if (!error || isFinal(error) || retryCount >= 2)
        return std::nullopt;
    return std::chrono::milliseconds(200) * (retryCount + 1);
}

} // namespace tavrik
