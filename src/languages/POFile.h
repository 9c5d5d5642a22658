#pragma once
// The entries of one translation file, read with libgettextpo, looked up by identifier (the
// "#:" references such as tformabout.label_version.caption, ignoring ASCII case) or by
// original text (msgid). Fuzzy, obsolete and plural entries, entries with an empty msgstr and
// entries whose msgid or msgstr is not well-formed UTF-8 never translate.
#include <memory>
#include <string>
#include <unordered_map>

class TPOFile {
public:
    // Reads FileName; a file that cannot be read, anything but a regular file of at most
    // TranslationFileLimit (FileBytes.h), or a file in which the parser reports an error, gives
    // nullptr. Never ends the process.
    static std::unique_ptr<TPOFile> Read(const std::string& FileName);

    // The translation of the entry with Identifier, else of the entry with Original as its
    // msgid, else an empty string.
    std::string Translate(const std::string& Identifier, const std::string& Original) const;

    size_t Count() const { return FEntryCount; }

private:
    TPOFile() = default;

    std::unordered_map<std::string, std::string> FByIdentifier; // keys in ASCII lower case
    std::unordered_map<std::string, std::string> FByOriginal;
    size_t FEntryCount = 0;
};
