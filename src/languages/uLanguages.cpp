/*
 * Puts the chosen language into force and offers the choice in a menu. InitLanguage turns the
 * setting into a list of codes, loads the first translation that works and sets the layout
 * direction. LoadLanguages fills the catalogue that BuildLanguageMenu lists, so it has to run
 * before it, and InitLanguage too, since the menu checks the item that matches FLanguageCode. Each
 * item stores an index into FMenuCodes, through which a click finds the code to pass to
 * OnLanguageSelected.
 */
#include "languages/uLanguages.h"

#include "base/TextCase.h"
#include "languages/LanguageDetection.h"
#include "languages/LanguageFlag.h"
#include "languages/LanguagePaths.h"
#include "languages/uTranslationKit.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cmath>

TLanguages Languages;

namespace {

// The device pixels of the menu's icons: a large flag picture is scaled to this once instead
// of at every paint.
int MenuFlagSide(const QMenu& Menu)
{
    // Rounded up to whole pixels: a 16 pixel icon at a ratio of 1.1 is 17.6, which gives 18.
    const int side = Menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &Menu);
    return static_cast<int>(std::ceil(side * Menu.devicePixelRatioF()));
}

// A caption as wide as this many of the menu font's average characters at most: a language's
// name and its native name fit, and no caption makes the menu as wide as the screen.
constexpr int MaxCaptionAverageCharacters = 48;

QString ElidedCaption(const QMenu& Menu, const std::string& Caption)
{
    const QFontMetrics metrics(Menu.font());
    // The mnemonic flag makes the measuring treat "&" as the menu does, as a shortcut mark and not
    // as a visible character.
    return metrics.elidedText(QString::fromStdString(Caption), Qt::ElideRight,
                              MaxCaptionAverageCharacters * metrics.averageCharWidth(),
                              Qt::TextShowMnemonic);
}

} // namespace

std::string ExeBaseName()
{
    // Only the part after the last dot is cut off; what remains is the first part of the
    // translation file names that LoadTranslation looks for.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

void TLanguages::InitLanguage(const std::string& LanguagesFolder, const std::string& LanguageCode,
                              const std::string& BiDiCode)
{
    InitLanguage(LanguagesFolder, LanguageCode, BiDiCode, CurrentLanguageSources());
}

void TLanguages::InitLanguage(const std::string& LanguagesFolder, const std::string& LanguageCode,
                              const std::string& BiDiCode, const TLanguageSources& Sources)
{
    FLanguageCode = LanguageCode.empty() ? "AUTOMATIC" : LanguageCode;
    FBiDiCode = BiDiCode.empty() ? "AUTO" : BiDiCode;
    // Done before the branches because DEFAULT, a failed detection and a code without a file
    // install nothing afterwards.
    RemoveTranslation();

    // Stays empty for DEFAULT and when nothing is detected, which gives left to right below.
    std::string directionCode;
    if (SameTextASCII(FLanguageCode, "DEFAULT")) {
        // the original texts
    } else if (SameTextASCII(FLanguageCode, "AUTOMATIC")) {
        std::string language;
        std::string fallback;
        if (DetectLanguage(Sources, language, fallback)) {
            // LANG=de_DE.UTF-8 gives de_DE.UTF-8, de_DE, de. The locale pt with BR gives pt_BR,
            // pt, and the fallback pt is then not added a second time.
            std::vector<std::string> codes = LanguageCodeCandidates(language);
            for (std::string& code : LanguageCodeCandidates(fallback))
                if (std::find(codes.begin(), codes.end(), code) == codes.end())
                    codes.push_back(std::move(code));
            LoadTranslation(LanguagesFolder, codes);
            // A locale without a country gives only the fallback, which must then decide.
            directionCode = language.empty() ? fallback : language;
        }
    } else {
        // A code chosen explicitly is tried exactly as written, without the shorter forms used for
        // a detected one. The direction follows the code even when no file could be loaded.
        LoadTranslation(LanguagesFolder, {FLanguageCode});
        directionCode = FLanguageCode;
    }

    const Qt::LayoutDirection direction =
        IsRightToLeftLanguage(directionCode) ? Qt::RightToLeft : Qt::LeftToRight;
    // Any other value of FBiDiCode matches no branch and leaves the application's direction as it
    // is.
    if (SameTextASCII(FBiDiCode, "AUTO"))
        QGuiApplication::setLayoutDirection(direction);
    else if (SameTextASCII(FBiDiCode, "LTR"))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    else if (SameTextASCII(FBiDiCode, "RTL"))
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

// Searches twice through the same codes, most specific first: for the program's own file, then for
// the LCLStrConsts one. The searches are independent, so one may settle on pt_BR and the other on
// pt. The result tells only whether the program's own file was installed.
bool TLanguages::LoadTranslation(const std::string& LanguagesFolder,
                                 const std::vector<std::string>& Codes)
{
    const std::string baseName = ExeBaseName();
    bool installed = false;
    for (const std::string& code : Codes) {
        const std::string fileName = TranslationFileName(LanguagesFolder, baseName, code, ".po");
        if (IsExistingFile(fileName) && InstallTranslation(fileName)) {
            installed = true;
            break;
        }
    }

    const std::string libraryFolder = IncludeTrailingDelimiter(LanguagesFolder) + "LCLStrConsts";
    for (const std::string& code : Codes) {
        const std::string fileName =
            TranslationFileName(libraryFolder, "lclstrconsts", code, ".po");
        if (IsExistingFile(fileName) && TranslateUnitStrings("LCLStrConsts", fileName))
            break;
    }
    return installed;
}

void TLanguages::LoadLanguages(const std::string& LanguagesFolder, const std::string& FlagsFolder)
{
    FCatalogue.LoadLanguages(LanguagesFolder, FlagsFolder);
}

bool TLanguages::FindLanguage(const std::string& Code, TLanguageInfo& Info) const
{
    return FCatalogue.FindLanguage(Code, Info);
}

std::string TLanguages::LanguageCaption(const TLanguageInfo& Info) const
{
    // The leading "::" picks the free function; without it the member would call itself without
    // end.
    return ::LanguageCaption(Info);
}

void TLanguages::BuildLanguageMenu(QMenu* Parent)
{
    // The two fixed captions are set here at run time and are deliberately not translated.
    AddLanguageItem(*Parent, "DEFAULT", "Original (English)", std::string());
    // Without any language in the catalogue there is nothing to detect, so the original text stays
    // the only choice.
    if (FCatalogue.Items().empty())
        return;
    AddLanguageItem(*Parent, "AUTOMATIC", "Autodetect", std::string());
    AddMenuSeparator(*Parent);
    for (const TLanguageInfo& info : FCatalogue.Items())
        AddLanguageItem(*Parent, info.Code, LanguageCaption(info), info.FlagFile);
}

void TLanguages::AddLanguageItem(QMenu& Parent, const std::string& Code, const std::string& Caption,
                                 const std::string& FlagFile)
{
    auto* item = new QAction(ElidedCaption(Parent, Caption), &Parent);
    FMenuCodes.push_back(Code);
    // The index belongs to the code just appended; appending leaves the indices of earlier items
    // valid.
    item->setData(static_cast<int>(FMenuCodes.size() - 1));
    // With item as the context the connection ends when the item is destroyed, but this object
    // must outlive the menu's items.
    QObject::connect(item, &QAction::triggered, item, [this, item] { LanguageItemClick(*item); });
    // FLanguageCode holds the setting, not the detected language, so under AUTOMATIC the check
    // mark is on Autodetect. The checked item gets no flag.
    if (SameTextASCII(Code, FLanguageCode)) {
        item->setCheckable(true);
        item->setChecked(true);
    } else if (!FlagFile.empty() && IsExistingFile(FlagFile)) {
        LoadItemFlag(*item, FlagFile, MenuFlagSide(Parent));
    }
    Parent.addAction(item);
}

void TLanguages::AddMenuSeparator(QMenu& Parent)
{
    Parent.addSeparator();
}

void TLanguages::LoadItemFlag(QAction& Item, const std::string& FlagFile, int FlagSide)
{
    QImage picture;
    // A picture that fails to load leaves the item as plain text.
    if (LoadPictureFromFile(picture, FlagFile, FlagSide))
        Item.setIcon(QIcon(QPixmap::fromImage(picture)));
}

void TLanguages::LanguageItemClick(QAction& Item)
{
    // Qt toggles a checkable item when it is triggered; the check mark stays on the code in
    // force until the next start.
    if (Item.isCheckable())
        Item.setChecked(true);
    const int index = Item.data().toInt();
    if (index < 0 || static_cast<size_t>(index) >= FMenuCodes.size() || !OnLanguageSelected)
        return;
    // Copied because the handler may build the menu again, and growing FMenuCodes could move the
    // string away under a reference.
    const std::string code = FMenuCodes[static_cast<size_t>(index)];
    OnLanguageSelected(code);
}
