#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

namespace tavrik {

// Puts Qt's own texts (standard dialog buttons, date formats) into the interface language.
class ToolkitLanguage
{
public:
    ~ToolkitLanguage();

    // Sets the default locale and swaps Qt's translation; a missing translation leaves Qt's
    // English texts, which is all a platform without that translation can offer.
    void apply(const QString &languageCode);
    const QString &current() const { return m_current; }

private:
    QString m_current;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace tavrik
