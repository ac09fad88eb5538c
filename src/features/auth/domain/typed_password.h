#pragma once

#include <QString>

namespace tavrik {

// A password travels exactly as it was typed, on every page that takes one: spaces before,
// inside or after it are part of it, and the owner signs in later with the very password they
// registered or claimed the server with.
//
// Whether a password field counts as left empty: nothing in it but white space.
bool isBlankPassword(const QString &typed);
// The password sent for what was typed: the text as typed, or `whenBlank` for a blank field.
QString passwordToSend(const QString &typed, const QString &whenBlank = {});

} // namespace tavrik
