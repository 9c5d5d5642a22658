/*
 * Holds INI text as two flat lists, sections and entries, where an entry refers to its section by
 * position. Parse and WriteString both go through AddSection and AddEntry, which search a hash
 * index before appending; ReadString searches without adding. The indexes store list positions
 * too, so removing or reordering list elements would break them. Text groups the entries by
 * section again for output; comments and other ignored lines of the parsed text are not kept.
 */
#include "shell/IniFile.h"

#include "base/TextCase.h"
#include "base/TextLines.h"

#include <algorithm>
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
    // GRND_NONBLOCK makes the call fail rather than wait when the system has no randomness ready
    // yet; the clock then supplies half of the key.
    if (getrandom(key.data(), sizeof key, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof key))
        key[0] = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return key;
}

uint64_t RotateLeft(uint64_t Value, int Bits)
{
    // Bits must be 1 to 63, since a shift by 64 is undefined.
    return (Value << Bits) | (Value >> (64 - Bits));
}

// SipHash-1-3 of the ASCII lower case of Text, Salt mixed into the key.
uint32_t NameHash(std::string_view Text, uint32_t Salt)
{
    // Static, so one key serves the whole process: the indexes store hashes, and a changed key
    // would make stored names unfindable.
    static const std::array<uint64_t, 2> key = RandomHashKey();
    uint64_t v0 = (key[0] + Salt) ^ 0x736f6d6570736575ULL;
    uint64_t v1 = key[1] ^ 0x646f72616e646f6dULL;
    uint64_t v2 = (key[0] + Salt) ^ 0x6c7967656e657261ULL;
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
        // Folds case exactly as far as the ASCII comparison in the lookups does; names that
        // compare equal must hash equally.
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        // The cast to uint8_t stops a byte above 0x7F from being sign-extended over the rest of
        // the word.
        word |= static_cast<uint64_t>(static_cast<uint8_t>(ch)) << (8 * (i % 8));
        if (i % 8 == 7) {
            compress(word);
            word = 0;
        }
    }
    // The last word carries the leftover bytes and the length in its top byte: a 10-byte name
    // leaves two bytes in bits 0 to 15 and puts 10 at bit 56.
    compress(word | (static_cast<uint64_t>(Text.size()) << 56));
    v2 ^= 0xff;
    round(), round(), round();
    const uint64_t hash = v0 ^ v1 ^ v2 ^ v3;
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

} // namespace

// Only narrows the view, so the result lives no longer than the caller's characters; text of
// blanks alone becomes empty.
std::string_view TrimBlanks(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

template <class TMatches>
uint32_t TIniFile::TNameIndex::Find(uint32_t Hash, const TMatches& Matches) const
{
    if (FSlots.empty())
        return None;
    const size_t mask = FSlots.size() - 1;
    // The loop ends because Add keeps at least half of the slots empty. The hash is compared
    // first, which spares most text comparisons.
    for (size_t i = Hash & mask; FSlots[i].Position != None; i = (i + 1) & mask)
        if (FSlots[i].Hash == Hash && Matches(FSlots[i].Position))
            return FSlots[i].Position;
    return None;
}

void TIniFile::TNameIndex::Add(uint32_t Hash, uint32_t Position)
{
    // An empty table grows to 16 slots, which hold 8 names; the ninth gives 2 * 9 > 16 and doubles
    // it to 32. The nested Add calls reuse the stored hashes and cannot grow the table again.
    if (2 * (FCount + 1) > FSlots.size()) {
        std::vector<TSlot> old = std::move(FSlots);
        FSlots.assign(std::max<size_t>(16, 2 * old.size()), TSlot{});
        FCount = 0;
        for (const TSlot& slot : old)
            if (slot.Position != None)
                Add(slot.Hash, slot.Position);
    }
    const size_t mask = FSlots.size() - 1;
    size_t i = Hash & mask;
    // Does not look for duplicates: callers must have searched with Find first.
    while (FSlots[i].Position != None)
        i = (i + 1) & mask;
    FSlots[i] = {Hash, Position};
    ++FCount;
}

uint32_t TIniFile::FindSection(std::string_view Name) const
{
    // None is the salt for section names, here and in AddSection; both must use the same one.
    return FSectionIndex.Find(NameHash(Name, None), [&](uint32_t Position) {
        return SameTextASCII(FSections[Position], Name);
    });
}

uint32_t TIniFile::FindEntry(uint32_t Section, std::string_view Key, uint32_t Hash) const
{
    // Hash must be NameHash(Key, Section). The section is compared as well, because keys of
    // different sections share this index and may collide.
    return FEntryIndex.Find(Hash, [&](uint32_t Position) {
        return FEntries[Position].Section == Section && SameTextASCII(FEntries[Position].Key, Key);
    });
}

uint32_t TIniFile::AddSection(std::string_view Name)
{
    uint32_t section = FindSection(Name);
    if (section == None) {
        section = static_cast<uint32_t>(FSections.size());
        FSections.emplace_back(Name);
        FSectionIndex.Add(NameHash(Name, None), section);
    }
    return section;
}

uint32_t TIniFile::AddEntry(uint32_t Section, std::string_view Key, bool& Added)
{
    const uint32_t hash = NameHash(Key, Section);
    uint32_t entry = FindEntry(Section, Key, hash);
    Added = entry == None;
    if (Added) {
        // Taken before the push_back, so it is the position the new entry gets.
        entry = static_cast<uint32_t>(FEntries.size());
        FEntries.push_back({Section, std::string(Key), {}});
        FEntryIndex.Add(hash, entry);
    }
    return entry;
}

TIniFile TIniFile::Parse(std::string_view Text)
{
    TIniFile ini;
    uint32_t section = None;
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
            // "[Main] x" has its bracket at 5, so substr(1, 4) gives "Main"; without a closing
            // bracket the rest of the line is the name. A repeated section returns its first
            // position, and later keys join it.
            section = ini.AddSection(TrimBlanks(
                line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
            continue;
        }
        // Splits at the first "=", so "a=b=c" is key "a" with value "b=c".
        const size_t equals = line.find('=');
        if (section == None || equals == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (key.empty())
            continue;
        bool added = false;
        const uint32_t entry = ini.AddEntry(section, key, added);
        // A repeated key leaves the earlier value alone, unlike WriteString, which overwrites it.
        if (added)
            ini.FEntries[entry].Value = line.substr(equals + 1);
    }
    return ini;
}

std::optional<std::string> TIniFile::ReadString(std::string_view Section,
                                                std::string_view Key) const
{
    const uint32_t section = FindSection(Section);
    if (section == None)
        return std::nullopt;
    const uint32_t entry = FindEntry(section, Key, NameHash(Key, section));
    if (entry == None)
        return std::nullopt;
    // A key with nothing after "=" returns an empty string, which differs from nullopt for a
    // missing one.
    return FEntries[entry].Value;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value)
{
    bool added = false;
    // Adds the section and entry when missing; an existing entry keeps its place and the spelling
    // of its key.
    FEntries[AddEntry(AddSection(FirstLine(Section)), FirstLine(Key), added)].Value =
        FirstLine(Value);
}

std::string TIniFile::Text() const
{
    // The entries of each section in the order they were added: a counting sort by section.
    std::vector<uint32_t> start(FSections.size() + 1, 0);
    // Counting one place further on lets the sums below turn counts into start positions. Entries
    // in sections 0, 1, 0 count as {0, 2, 1} and sum to {0, 2, 3}.
    for (const TEntry& entry : FEntries)
        ++start[entry.Section + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<uint32_t> order(FEntries.size());
    // A separate copy to advance, as the output loop still needs start. In that example order
    // becomes {0, 2, 1}.
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < FEntries.size(); ++i)
        order[next[FEntries[i].Section]++] = i;

    std::string text;
    for (uint32_t section = 0; section < FSections.size(); ++section) {
        // Written even for a section without entries, so empty sections survive.
        text += "[" + FSections[section] + "]\r\n";
        for (uint32_t i = start[section]; i < start[section + 1]; ++i)
            text += FEntries[order[i]].Key + "=" + FEntries[order[i]].Value + "\r\n";
    }
    return text;
}
