#include "app/toolkit_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace tavrik {

namespace {

// Where Qt's translations are: beside the program, where a Windows installation keeps them
// ("translations", as Qt's deployment tool lays them out), else where Qt was installed.
QStringList translationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace

ToolkitLanguage::~ToolkitLanguage()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString ToolkitLanguage::translationLanguage(const QString &languageCode)
{
    return languageCode == QLatin1String("kk") ? QStringLiteral("ru") : languageCode;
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
    const QString name = QStringLiteral("qtbase_") + translationLanguage(languageCode);
    for (const QString &folder : translationFolders()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
            return;
        }
    }
}

} // namespace tavrik
