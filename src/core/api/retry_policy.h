#pragma once

#include <chrono>
#include <exception>
#include <optional>

namespace tavrik {

// The container's retry policy for failed providers: 200 ms after the first failure, 400 ms
// after the second, then give up. Failures that another attempt cannot mend (validation,
// not found, permission, authentication, a keyring left locked) are not retried.
std::optional<std::chrono::milliseconds> retryPolicy(int retryCount, std::exception_ptr error);

} // namespace tavrik
