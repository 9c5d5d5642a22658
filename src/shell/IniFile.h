#pragma once
// A small INI store: sections of "key=value" lines. Section and key names match without regard
// to ASCII case; the text is written back in insertion order with CR LF line ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
    // Parses INI text. Lines end in CR LF, LF or CR; blanks around names and values are
    // dropped; lines starting with ";" or "#" and lines outside any section are ignored. When a
    // key occurs twice in a section, the first one counts.
    static TIniFile Parse(std::string_view Text);

    std::optional<std::string> ReadString(std::string_view Section, std::string_view Key) const;
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);

    // "[Section]" then "key=value" lines, each ended by CR LF.
    std::string Text() const;

private:
    struct TEntry {
        std::string Key, Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };
    const TSection* FindSection(std::string_view Name) const;
    TSection* FindSection(std::string_view Name);

    std::vector<TSection> FSections;
};
