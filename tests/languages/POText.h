#pragma once
// Translation file texts for the tests.
#include <string>

// A translation file: a header with the given fields (each "Key: value"), then Entries as they
// are written in the file.
inline std::string POText(const std::string& HeaderFields,
                          const std::string& Entries = std::string())
{
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n" +
        HeaderFields + "\n" + Entries;
}
