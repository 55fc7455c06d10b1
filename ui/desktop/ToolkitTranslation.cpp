/*
 * Installs Qt's own Japanese texts when their file loads; otherwise the translator is deleted and
 * nothing is installed.
 */
#include "ToolkitTranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pocheta {

void LoadToolkitTranslation(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    // The name and the "_" prefix lead to files such as qtbase_ja.
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace pocheta
