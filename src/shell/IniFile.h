#pragma once
// A small INI store: sections of "key=value" lines. Section and key names match without regard
// to ASCII case; the text is written back in insertion order with CR LF line ends.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Hashed ASCII-case-blindly with a key chosen per run, so that no file can be made whose
    // names all collide.
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view Name) const;
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(std::string_view A, std::string_view B) const;
    };
    // Name to position in the list beside it.
    using TNameIndex = std::unordered_map<std::string, size_t, TNameHash, TNameEqual>;

    struct TEntry {
        std::string Key, Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
        TNameIndex Index;
    };
    TSection& AddSection(std::string_view Name);

    std::vector<TSection> FSections;
    TNameIndex FSectionIndex;
};
