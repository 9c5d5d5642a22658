/*
 * Feeds translation files to the running program. CurrentLanguageSources gathers the hints for
 * language detection, while the other functions read a TPOFile and hand it to the resource strings
 * and windows. InstalledTranslation is the shared state: InstallTranslation fills it,
 * TranslateWindow reads it and RemoveTranslation empties it. Installing does not revisit windows
 * that already exist, so it has to come before they are built.
 */
#include "languages/uTranslationKit.h"

#include "languages/LanguageDetection.h"
#include "languages/POFile.h"
#include "languages/ResourceString.h"
#include "languages/ResourceStringTranslation.h"
#include "languages/WindowTranslator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <memory>

namespace {

// The translator slot: owned here from its installation to the end of the program.
std::unique_ptr<TPOFile> InstalledTranslation;

} // namespace

TLanguageSources CurrentLanguageSources()
{
    TLanguageSources sources;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        sources.Arguments.push_back(arguments[i].toStdString());
    sources.LangVariable = qEnvironmentVariable("LANG").toStdString();

    // QLocale names the system locale language_TERRITORY ("pt_BR"), or "C".
    const QString name = QLocale::system().name();
    if (name != QLatin1String("C")) {
        const qsizetype separator = name.indexOf(QLatin1Char('_'));
        // With no underscore separator is -1 and left() returns the whole name: "de" gives
        // language "de" and no country.
        sources.LocaleLanguage = name.left(separator).toStdString();
        if (separator >= 0)
            sources.LocaleCountry = name.mid(separator + 1).toStdString();
    }
    return sources;
}

bool InstallTranslation(const std::string& FileName)
{
    std::unique_ptr<TPOFile> translation = TPOFile::Read(FileName);
    if (!translation)
        return false;
    TranslateResourceStrings(*translation, std::string());
    InstalledTranslation = std::move(translation);
    return true;
}

bool TranslateUnitStrings(const std::string& UnitName, const std::string& FileName)
{
    // Lives for this call only; windows keep using InstalledTranslation.
    const std::unique_ptr<TPOFile> translation = TPOFile::Read(FileName);
    if (!translation)
        return false;
    TranslateResourceStrings(*translation, UnitName);
    return true;
}

void RemoveTranslation()
{
    InstalledTranslation.reset();
    // Resource strings carry their own translation, so dropping the object alone would leave them
    // translated.
    for (const TResourceString* item = TResourceString::First(); item != nullptr;
         item = item->Next())
        item->SetTranslation(std::string());
}

void TranslateWindow(QWidget& Window)
{
    if (InstalledTranslation)
        TranslateWindowTexts(Window, *InstalledTranslation);
}
