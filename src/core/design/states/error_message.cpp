/*
 * Picks the one text shown for a failure in two passes over the same exception. errorMessageOf
 * first looks for a server message with visible characters; without one, kindTextOf rethrows the
 * exception and maps its type to a text from the given strings.
 */
#include "core/design/states/error_message.h"

#include "core/api/frappe_exception.h"
#include "core/storage/secure_store.h"

namespace tavrik {

namespace {

// Needs a non-null error, which errorMessageOf ensures. Handlers are tried from top to bottom, so
// a type derived from another one listed must stand above it, or the base's text would be
// returned.
QString kindTextOf(const std::exception_ptr &error, const DesignStrings &strings)
{
    try {
        std::rethrow_exception(error);
    } catch (const UnreadableWriteAnswerFailure &) {
        return strings.writeAnswerUnreadable;
    } catch (const UnconfirmedWriteFailure &) {
        return strings.writeUnconfirmed;
    } catch (const CertificateFailure &) {
        return strings.badCertificate;
    } catch (const PlainHttpToTlsPortFailure &) {
        return strings.plainHttpToTlsPort;
    } catch (const HttpsNotAnsweredFailure &) {
        return strings.httpsNotAnswered;
    } catch (const NetworkFailure &) {
        return strings.noConnection;
    } catch (const SignInRefusedFailure &) {
        return strings.signInRefused;
    } catch (const RegistrationRefusedFailure &) {
        return strings.registrationRefused;
    } catch (const AuthFailure &) {
        return strings.sessionExpired;
    } catch (const SessionExpiredFailure &) {
        return strings.sessionExpired;
    } catch (const PermissionFailure &) {
        return strings.noAccess;
    } catch (const NotFoundFailure &) {
        return strings.notFound;
    } catch (const ValidationFailure &) {
        return strings.notSaved;
    } catch (const ConflictFailure &) {
        return strings.recordChanged;
    } catch (const TooManyRequestsFailure &) {
        return strings.tooManyRequests;
    } catch (const InternalServerFailure &) {
        return strings.serverError;
    } catch (const GatewayFailure &gateway) {
        return gateway.toldOfInternalError() ? strings.serverError : strings.somethingWentWrong;
    } catch (const SecureStoreError &) {
        // The system keyring, where the sign-in is kept, failed (signing in, signing out): said
        // as the splash says it at start, with the way on.
        return strings.keyringLocked;
    } catch (...) {
        return strings.somethingWentWrong;
    }
}

} // namespace

QString errorMessageOf(std::exception_ptr error, const DesignStrings &strings)
{
    // Rethrowing a null exception_ptr is undefined, so null gets the general text before either
    // pass.
    if (!error)
        return strings.somethingWentWrong;
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException &failure) {
        // Trimming serves only the emptiness test: a message of blanks falls through to the kind's
        // text, while " Not allowed " is returned with its spaces. Exceptions of other types are
        // swallowed here and sorted by kindTextOf.
        const std::optional<QString> &said = failure.serverMessage();
        if (said && !said->trimmed().isEmpty())
            return *said;
    } catch (...) {
    }
    return kindTextOf(error, strings);
}

} // namespace tavrik
