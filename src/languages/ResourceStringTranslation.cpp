#include "languages/ResourceStringTranslation.h"

#include "languages/FormatConversions.h"
#include "languages/POFile.h"
#include "languages/ResourceString.h"
#include "languages/TextCase.h"

int TranslateResourceStrings(const TPOFile& File, const std::string& UnitName)
{
    int translated = 0;
    for (const TResourceString* item = TResourceString::First(); item != nullptr;
         item = item->Next()) {
        if (!UnitName.empty() && !SameTextASCII(item->UnitName(), UnitName))
            continue;
        std::string translation = File.Translate(item->Identifier(), item->Original());
        if (translation.empty() || !SameConversions(item->Original(), translation))
            continue;
        item->SetTranslation(std::move(translation));
        ++translated;
    }
    return translated;
}
