#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The interface language to show: the stored choice when it is a supported language; else the
// first of the device's preferred languages (QLocale::system().uiLanguages()) whose language
// part is supported, so "ru-KZ" gives "ru"; else English. Always one of supportedLanguages().
QString resolveLanguage(const std::optional<QString> &storedLanguage,
                        const QStringList &deviceLanguages);

} // namespace tavrik
