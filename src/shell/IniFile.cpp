#include "shell/IniFile.h"

#include "languages/TextCase.h"

#include <utility>

namespace {

std::string_view TrimBlanks(std::string_view Text)
{
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!Text.empty() && isBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && isBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

} // namespace

TIniFile TIniFile::Parse(std::string_view Text)
{
    TIniFile ini;
    TSection* section = nullptr;
    while (!Text.empty()) {
        const size_t end = Text.find_first_of("\r\n");
        std::string_view line = Text.substr(0, end);
        if (end == std::string_view::npos) {
            Text = {};
        } else {
            const bool crlf = Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n';
            Text.remove_prefix(end + (crlf ? 2 : 1));
        }

        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            const std::string_view name =
                TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            section = ini.FindSection(name);
            if (!section) {
                ini.FSections.push_back({std::string(name), {}});
                section = &ini.FSections.back();
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (key.empty())
            continue;
        bool known = false;
        for (const TEntry& entry : section->Entries)
            known = known || SameTextASCII(entry.Key, key);
        if (!known)
            section->Entries.push_back({std::string(key), std::string(TrimBlanks(line.substr(equals + 1)))});
    }
    return ini;
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view Name) const
{
    for (const TSection& section : FSections)
        if (SameTextASCII(section.Name, Name))
            return &section;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(std::string_view Name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(Name));
}

std::optional<std::string> TIniFile::ReadString(std::string_view Section, std::string_view Key) const
{
    if (const TSection* section = FindSection(Section))
        for (const TEntry& entry : section->Entries)
            if (SameTextASCII(entry.Key, Key))
                return entry.Value;
    return std::nullopt;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value)
{
    TSection* section = FindSection(Section);
    if (!section) {
        FSections.push_back({std::string(Section), {}});
        section = &FSections.back();
    }
    for (TEntry& entry : section->Entries)
        if (SameTextASCII(entry.Key, Key)) {
            entry.Value = Value;
            return;
        }
    section->Entries.push_back({std::string(Key), std::string(Value)});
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
