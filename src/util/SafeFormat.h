#pragma once
// Formatting of program texts that may come from a translation. Only "%s", "%d" and "%%" are
// conversions; the pattern is data, never handed to printf, so a broken translation can at
// worst give a strange text, never read past the arguments.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One argument: a UTF-8 text or an integer. Texts are viewed, not copied: the argument list
// lives only for the call.
class TFormatArg {
public:
    TFormatArg(std::string_view Text) : FText(Text), FIsText(true) { }
    TFormatArg(const char* Text) : FText(Text), FIsText(true) { }
    TFormatArg(const std::string& Text) : FText(Text), FIsText(true) { }
    TFormatArg(long long Number) : FNumber(Number) { }
    TFormatArg(int Number) : FNumber(Number) { }

    // The argument as it is inserted: the text itself, or the number in decimal.
    void AppendTo(std::string& Out) const;

private:
    std::string_view FText;
    long long FNumber = 0;
    bool FIsText = false;
};

// Replaces each "%s" and "%d" of Pattern with the next argument (a number for "%s" or a text
// for "%d" is inserted as it is), and "%%" with "%". A conversion with no argument left, and
// any other "%" sequence, stays in the text unchanged; arguments left over are ignored.
std::string SafeFormat(std::string_view Pattern, std::initializer_list<TFormatArg> Args);
