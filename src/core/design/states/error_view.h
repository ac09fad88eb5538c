#pragma once

#include "core/design/states/centered_message.h"

#include <exception>

namespace tavrik {

class AppLocalizations;

// A failure as the user sees it, in the interface language: an icon and a title by the kind of
// failure (no connection, no access, not found, anything else), below it the failure's text
// (errorMessageOf: the server's message, else the kind's own text) only when it differs from the
// title, and "Try again" only when there is a retry action.
class ErrorView : public CenteredMessage
{
    Q_OBJECT
public:
    ErrorView(const AppLocalizations &l10n, std::exception_ptr error,
              std::function<void()> retry = {}, QWidget *parent = nullptr);
    // The view with a wording of the screen's own, made from describe.
    ErrorView(const AppLocalizations &l10n, CenteredMessage::Content content,
              std::function<void()> retry = {}, QWidget *parent = nullptr);

    // The icon, colour, title and message the view shows for that failure, for a list that
    // paints a failure inside a row instead of placing the view there.
    static CenteredMessage::Content describe(const AppLocalizations &l10n,
                                             const std::exception_ptr &error);
};

} // namespace tavrik
