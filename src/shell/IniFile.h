#pragma once
// A small INI store: sections of "key=value" lines. Section and key names match without regard
// to ASCII case; the text is written back in insertion order with CR LF line ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text without the spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view Text);

class TIniFile {
public:
    // Parses INI text in time linear in its length. A UTF-8 byte-order mark at the start is
    // skipped. Lines end in CR LF, LF or CR; blanks around names are dropped, a value is the
    // text after the first "=" exactly as it is; lines starting with ";" or "#" (after blanks)
    // and lines outside any section are ignored. When a key occurs twice in a section, the
    // first one counts; a section that occurs twice is one section.
    static TIniFile Parse(std::string_view Text);

    std::optional<std::string> ReadString(std::string_view Section, std::string_view Key) const;
    // Each of the three is stored up to its first CR or LF, so the text stays one line per
    // entry. Names must not hold "=" or "]".
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);

    // "[Section]" then "key=value" lines, each ended by CR LF.
    std::string Text() const;

private:
    static constexpr uint32_t None = UINT32_MAX;

    // Positions in a list found by a hash of their name: open addressing with linear probing,
    // at most half full. The hashes are keyed per run, so that no file can be made whose names
    // all collide.
    class TNameIndex {
    public:
        // The first position stored with Hash for which Matches(position) holds, or None.
        template <class TMatches>
        uint32_t Find(uint32_t Hash, const TMatches& Matches) const;
        void Add(uint32_t Hash, uint32_t Position);

    private:
        struct TSlot {
            uint32_t Hash = 0;
            uint32_t Position = None;
        };
        std::vector<TSlot> FSlots; // a power of two in size, or empty
        size_t FCount = 0;
    };

    struct TEntry {
        uint32_t Section;
        std::string Key, Value;
    };
    uint32_t AddSection(std::string_view Name);
    // The entry's position, added with an empty value when it is new; Added tells which.
    uint32_t AddEntry(uint32_t Section, std::string_view Key, bool& Added);
    uint32_t FindSection(std::string_view Name) const;
    uint32_t FindEntry(uint32_t Section, std::string_view Key, uint32_t Hash) const;

    std::vector<std::string> FSections;
    std::vector<TEntry> FEntries; // in the order they were added, of all sections
    TNameIndex FSectionIndex;
    TNameIndex FEntryIndex; // by section and key
};
