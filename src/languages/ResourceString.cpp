#include "languages/ResourceString.h"


namespace {
constinit const TResourceString* RegistryHead = nullptr;
}

TResourceString::TResourceString(const char* UnitName, const char* Name, const char* Original)
    : FUnitName(UnitName), FName(Name), FOriginal(Original), FText(Original), FNext(RegistryHead)
{
    RegistryHead = this;
}

const std::string& TResourceString::Text() const
{
    return FText;
}

std::string TResourceString::Identifier() const
{
    std::string id = std::string(FUnitName) + "." + FName;
    for (char& ch : id)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return id;
}

void TResourceString::SetTranslation(std::string Translation) const
{
    FText = Translation.empty() ? std::string(FOriginal) : std::move(Translation);
}

const TResourceString* TResourceString::First()
{
    return RegistryHead;
}
