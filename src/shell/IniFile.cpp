#include "shell/IniFile.h"

#include "languages/TextCase.h"
#include "shell/TextLines.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <sys/random.h>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view FirstLine(std::string_view Text)
{
    return Text.substr(0, Text.find_first_of("\r\n"));
}

std::array<uint64_t, 2> RandomHashKey()
{
    std::array<uint64_t, 2> key{};
    if (getrandom(key.data(), sizeof key, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof key))
        key[0] = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return key;
}

uint64_t RotateLeft(uint64_t Value, int Bits)
{
    return (Value << Bits) | (Value >> (64 - Bits));
}

// SipHash-1-3 of the ASCII lower case of Text.
uint64_t CaseBlindSipHash(std::string_view Text)
{
    static const std::array<uint64_t, 2> key = RandomHashKey();
    uint64_t v0 = key[0] ^ 0x736f6d6570736575ULL;
    uint64_t v1 = key[1] ^ 0x646f72616e646f6dULL;
    uint64_t v2 = key[0] ^ 0x6c7967656e657261ULL;
    uint64_t v3 = key[1] ^ 0x7465646279746573ULL;
    const auto round = [&] {
        v0 += v1, v1 = RotateLeft(v1, 13), v1 ^= v0, v0 = RotateLeft(v0, 32);
        v2 += v3, v3 = RotateLeft(v3, 16), v3 ^= v2;
        v0 += v3, v3 = RotateLeft(v3, 21), v3 ^= v0;
        v2 += v1, v1 = RotateLeft(v1, 17), v1 ^= v2, v2 = RotateLeft(v2, 32);
    };
    const auto compress = [&](uint64_t Word) {
        v3 ^= Word;
        round();
        v0 ^= Word;
    };
    uint64_t word = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        char ch = Text[i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        word |= static_cast<uint64_t>(static_cast<uint8_t>(ch)) << (8 * (i % 8));
        if (i % 8 == 7) {
            compress(word);
            word = 0;
        }
    }
    compress(word | (static_cast<uint64_t>(Text.size()) << 56));
    v2 ^= 0xff;
    round(), round(), round();
    return v0 ^ v1 ^ v2 ^ v3;
}

} // namespace

std::string_view TrimBlanks(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

size_t TIniFile::TNameHash::operator()(std::string_view Name) const
{
    return static_cast<size_t>(CaseBlindSipHash(Name));
}

bool TIniFile::TNameEqual::operator()(std::string_view A, std::string_view B) const
{
    return SameTextASCII(A, B);
}

TIniFile::TSection& TIniFile::AddSection(std::string_view Name)
{
    const auto [found, added] = FSectionIndex.try_emplace(std::string(Name), FSections.size());
    if (added)
        FSections.push_back({std::string(Name), {}, {}});
    return FSections[found->second];
}

TIniFile TIniFile::Parse(std::string_view Text)
{
    TIniFile ini;
    TSection* section = nullptr;
    if (Text.starts_with(ByteOrderMark))
        Text.remove_prefix(ByteOrderMark.size());
    std::string_view line;
    while (TakeLine(Text, line)) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            section = &ini.AddSection(
                TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            continue;
        }
        const size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (key.empty())
            continue;
        if (section->Index.try_emplace(std::string(key), section->Entries.size()).second)
            section->Entries.push_back({std::string(key), std::string(line.substr(equals + 1))});
    }
    return ini;
}

std::optional<std::string> TIniFile::ReadString(std::string_view Section, std::string_view Key) const
{
    const auto section = FSectionIndex.find(Section);
    if (section == FSectionIndex.end())
        return std::nullopt;
    const TSection& entries = FSections[section->second];
    const auto entry = entries.Index.find(Key);
    if (entry == entries.Index.end())
        return std::nullopt;
    return entries.Entries[entry->second].Value;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value)
{
    TSection& section = AddSection(FirstLine(Section));
    Key = FirstLine(Key);
    const auto [found, added] = section.Index.try_emplace(std::string(Key), section.Entries.size());
    if (added)
        section.Entries.push_back({std::string(Key), {}});
    section.Entries[found->second].Value = FirstLine(Value);
}

std::string TIniFile::Text() const
{
    std::string text;
    for (const TSection& section : FSections) {
        text += "[" + section.Name + "]\r\n";
        for (const TEntry& entry : section.Entries)
            text += entry.Key + "=" + entry.Value + "\r\n";
    }
    return text;
}
