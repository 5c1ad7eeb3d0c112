#include "qt/players_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "qt/qt_text.h"
#include "translation/translate.h"

void UsePlayersLanguage() {
    std::vector<std::string> preferred;
    for (const QString& language : QLocale::system().uiLanguages())
        preferred.push_back(language.toStdString());
    const QString language = ToQString(ChooseLanguage(preferred));
    if (language == QLatin1String("en"))
        return;
    // Qt's own words (a message box's buttons, a line edit's menu) come from Qt's catalogue
    // for the same language; without it installed they stay English.
    auto* pQtWords = new QTranslator(QCoreApplication::instance());
    if (pQtWords->load(QStringLiteral("qtbase_") + language,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(pQtWords);
}
