/*
 * Reads through a memory stream, in binary so line ends survive; an empty file gives empty Content
 * and true.
 */
#include "shell/FileBytes.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string& FileName, std::string& Content)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    Content = buffer.str();
    return true;
}
