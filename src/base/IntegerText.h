#pragma once
// The integer text rule shared by the settings store, the colour text readers and the
// numeric editors.
#include <cstdint>
#include <string_view>

// Accepts, in order: any leading spaces and tabs; an optional "+" or "-"; an optional base
// prefix ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal); one or more digits of
// that base; nothing after. Decimal values must lie in -2147483648..2147483647; the other bases
// use all 32 bits as two's complement and "-" negates. Texts of 256 characters or more fail.
// Writes Value only on success.
bool ParseIntegerText(std::string_view Text, int32_t& Value);

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigitValue(char ch);
