/*
 * Holds the text in force of each resource string and chains the instances through FNext, the
 * newest at the head.
 */
#include "languages/ResourceString.h"

#include "base/TextCase.h"

namespace {
constinit const TResourceString* RegistryHead = nullptr;
}

// The three pointers are kept as they are, so what they point to must outlive the object, as
// string literals do; FText is a copy of its own.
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
    return LowerCaseASCII(std::string(FUnitName) + "." + FName);
}

void TResourceString::SetTranslation(std::string Translation) const
{
    FText = Translation.empty() ? std::string(FOriginal) : std::move(Translation);
}

const TResourceString* TResourceString::First()
{
    return RegistryHead;
}
