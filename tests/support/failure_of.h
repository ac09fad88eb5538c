/*
 * Waits for a task and turns the way it ended into plain values that a test can compare. failureOf
 * runs the task through awaitTask, catches whatever comes out and passes it to describe, which
 * rethrows it to find its type. Success takes the same path with a null pointer, so both endings
 * come back as a Failure.
 */
#pragma once

#include "core/api/frappe_exception.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace tavrik::test {

// What a task failed with, in a form a table of expected cases can compare.
struct Failure
{
    std::string kind; // "NetworkFailure", …; "none" when the task succeeded; "other" otherwise
    QString message;
    std::optional<QString> code;
};

inline Failure describe(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined, so success has to be settled before the try.
    if (!error)
        return {"none", {}, {}};
    // Handlers are tried in order, so the two general ones must stay last.
    try {
        std::rethrow_exception(error);
    } catch (const NetworkFailure &e) {
        return {"NetworkFailure", e.message(), e.code()};
    } catch (const ValidationFailure &e) {
        return {"ValidationFailure", e.message(), e.code()};
    } catch (const AuthFailure &e) {
        return {"AuthFailure", e.message(), e.code()};
    } catch (const PermissionFailure &e) {
        return {"PermissionFailure", e.message(), e.code()};
    } catch (const NotFoundFailure &e) {
        return {"NotFoundFailure", e.message(), e.code()};
    } catch (const ConflictFailure &e) {
        return {"ConflictFailure", e.message(), e.code()};
    } catch (const ServerFailure &e) {
        return {"ServerFailure", e.message(), e.code()};
    } catch (const std::exception &e) {
        return {"other", QString::fromUtf8(e.what()), {}};
    } catch (...) {
        return {"other", {}, {}};
    }
}

template<typename T> Failure failureOf(QCoro::Task<T> task, int timeoutMs = 10000)
{
    try {
        tavrik::test::awaitTask(std::move(task), timeoutMs);
    } catch (...) {
        return describe(std::current_exception());
    }
    return describe(nullptr);
}

} // namespace tavrik::test
