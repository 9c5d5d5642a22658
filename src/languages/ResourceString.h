#pragma once
// Program texts that a translation can replace: each has an identifier "unit.name" (lower
// case) and an original English text. Define them at namespace scope:
//
//   const TResourceString msg_shell_execute_error("MyFunctions", "msg_shell_execute_error",
//       "Could not open the following file:\r\r%s\r\rError: %s (%d).");
//
// Every instance links itself into one registry when it is constructed, so the translation
// start-up can walk all of them; the registry's head is constant-initialised, so the order of
// construction across files does not matter.
#include <string>

class TResourceString {
public:
    TResourceString(const char* UnitName, const char* Name, const char* Original);
    TResourceString(const TResourceString&) = delete;
    TResourceString& operator=(const TResourceString&) = delete;

    // The text in force: the translation when one was installed, else the original.
    const std::string& Text() const;
    const char* Original() const { return FOriginal; }
    const char* UnitName() const { return FUnitName; }
    // "unit.name" in lower case, e.g. "myfunctions.msg_shell_execute_error".
    std::string Identifier() const;

    // Replaces the text in force; an empty translation brings back the original.
    void SetTranslation(std::string Translation) const;

    // The registry, in no particular order.
    static const TResourceString* First();
    const TResourceString* Next() const { return FNext; }

private:
    const char* FUnitName;
    const char* FName;
    const char* FOriginal;
    mutable std::string FText;
    const TResourceString* FNext;
};
