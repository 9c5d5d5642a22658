/*
 * Goes through the registry once and replaces the text of each string for which the file has a
 * usable translation.
 */
#include "languages/ResourceStringTranslation.h"

#include "base/TextCase.h"
#include "languages/FormatConversions.h"
#include "languages/POFile.h"
#include "languages/ResourceString.h"

int TranslateResourceStrings(const TPOFile& File, const std::string& UnitName)
{
    int translated = 0;
    for (const TResourceString* item = TResourceString::First(); item != nullptr;
         item = item->Next()) {
        if (!UnitName.empty() && !SameTextASCII(item->UnitName(), UnitName))
            continue;
        std::string translation = File.Translate(item->Identifier(), item->Original());
        // Empty results must stop here: SetTranslation would take one as a request for the
        // original and undo an earlier translation.
        if (translation.empty() || !SameConversions(item->Original(), translation))
            continue;
        item->SetTranslation(std::move(translation));
        ++translated;
    }
    return translated;
}
