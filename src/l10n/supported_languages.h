#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrik {

// The interface languages, in the order a language menu lists them: "en", "kk", "ru".
const QStringList &supportedLanguages();

// The language part of a locale name, lower case: "ru-KZ", "ru_KZ.UTF-8" and "RU" give "ru".
QString languageOf(QStringView localeName);

// Whether the locale's language is one of the interface languages; country and script are
// ignored, so every Russian locale is supported.
bool isSupported(QStringView localeName);

} // namespace tavrik
