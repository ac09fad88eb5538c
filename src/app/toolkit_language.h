#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

namespace tavrik {

// Puts Qt's own texts (standard dialog buttons, the file dialog, date formats) into the
// interface language.
class ToolkitLanguage
{
public:
    ~ToolkitLanguage();

    // Sets the default locale and swaps Qt's translation; a missing translation leaves Qt's
    // English texts, which is all a computer without that translation can offer.
    void apply(const QString &languageCode);
    const QString &current() const { return m_current; }

    // The language of Qt's translation for an interface language. Qt has none for Kazakh:
    // Kazakh users read Russian, which their other programs speak too, so Qt's texts are
    // Russian for them rather than English.
    static QString translationLanguage(const QString &languageCode);

private:
    QString m_current;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace tavrik
