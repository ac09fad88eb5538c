#include "app/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tavrik {

ToolkitLanguage::~ToolkitLanguage()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void ToolkitLanguage::apply(const QString &languageCode)
{
    if (languageCode == m_current)
        return;
    m_current = languageCode;
    QLocale::setDefault(QLocale(languageCode));
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + languageCode,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
}

} // namespace tavrik
