/*
 * Treats a password of white space alone as blank, but never trims one that is sent: " ab " stays
 * " ab ".
 */
#include "features/auth/domain/typed_password.h"

namespace tavrik {

bool isBlankPassword(const QString &typed)
{
    return typed.trimmed().isEmpty();
}

QString passwordToSend(const QString &typed, const QString &whenBlank)
{
    return isBlankPassword(typed) ? whenBlank : typed;
}

} // namespace tavrik
