/*
 * Compares the texts built into the program with the msgids of the library's translation files.
 * MessageIds maps each reference to its msgid, and the test looks every listed string up by its
 * Identifier.
 */
#include "util/LCLStrConsts.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// msgid of each "#: lclstrconsts.<name>" entry of a .po file; the file's entries are single
// line msgids for the texts looked at here.
std::map<std::string, std::string> MessageIds(const std::string& FileName)
{
    std::map<std::string, std::string> ids;
    std::ifstream file(FileName);
    std::string line, reference;
    while (std::getline(file, line)) {
        if (line.rfind("#: ", 0) == 0) {
            // Kept until the next msgid line, which it names.
            reference = line.substr(3);
        } else if (line.rfind("msgid \"", 0) == 0 && !reference.empty()) {
            std::string text;
            // Starts after the seven characters of the opening and stops before the closing quote.
            for (size_t i = 7; i + 1 < line.size(); ++i) {
                // Drops the backslash and keeps the character after it, so \" gives a plain quote.
                if (line[i] == '\\' && i + 2 < line.size())
                    ++i;
                text += line[i];
            }
            ids[reference] = text;
            // One reference serves one msgid; a msgid without its own, such as the file's header
            // entry, is passed over.
            reference.clear();
        }
    }
    return ids;
}

TEST(LCLStrConsts, MatchTheLibraryTranslationFiles)
{
    for (const char* code : {"de", "he"}) {
        SCOPED_TRACE(code);
        const std::string fileName =
            FixturesFolder() + "/languages/lclstrconsts/lclstrconsts." + code + ".po";
        if (!std::ifstream(fileName))
            GTEST_SKIP() << "no fixture " << fileName;
        const std::map<std::string, std::string> ids = MessageIds(fileName);
        for (const TResourceString* text :
             {&rsMbOK, &rsMbCancel, &rsMbAbort, &rsMbYes, &rsMbNo, &rsMbClose, &rsMbRetry,
              &rsMbIgnore, &rsMtInformation, &rsMtWarning, &rsMtError, &rsMtConfirmation,
              &rsPressOkToIgnoreAndRiskDataCorruptionPressAbortToK}) {
            SCOPED_TRACE(text->Identifier());
            const auto found = ids.find(text->Identifier());
            // Ends the test before a missing entry could be dereferenced below.
            ASSERT_NE(found, ids.end());
            EXPECT_EQ(found->second, text->Original());
        }
    }
}

} // namespace
