#include "languages/POFile.h"

#include "base/FileBytes.h"
#include "base/TextCase.h"
#include "languages/GettextPoLibrary.h"

#include <csetjmp>
#include <cstddef>
#include <unistd.h>

namespace {

// The parser's state while one file is read. libgettextpo calls the handlers from C code on
// this thread only, and po_file_read is never re-entered.
struct TReadState {
    int ErrorCount = 0;
    std::jmp_buf FatalExit;
};
TReadState* CurrentRead = nullptr;

void NoteProblem(int Severity)
{
    if (Severity == PO_SEVERITY_WARNING)
        return;
    ++CurrentRead->ErrorCount;
    // The library requires that a fatal handler does not return; leaving through longjmp skips
    // only C frames of the library (it leaks that file's partial catalogue, nothing more).
    if (Severity == PO_SEVERITY_FATAL_ERROR)
        std::longjmp(CurrentRead->FatalExit, 1);
}

void OnError(int Severity, po_message_t, const char*, size_t, size_t, int, const char*)
{
    NoteProblem(Severity);
}

void OnError2(int Severity, po_message_t, const char*, size_t, size_t, int, const char*,
              po_message_t, const char*, size_t, size_t, int, const char*)
{
    NoteProblem(Severity);
}

const po_xerror_handler ErrorHandler = {OnError, OnError2};

// No C++ object with a destructor may live in this frame: a fatal error jumps back into it.
po_file_t ReadCatalogue(const TGettextPo& Po, const char* FileName, TReadState& State)
{
    CurrentRead = &State;
    if (setjmp(State.FatalExit) != 0) {
        CurrentRead = nullptr;
        return nullptr;
    }
    po_file_t file = Po.FileRead(FileName, &ErrorHandler);
    CurrentRead = nullptr;
    return file;
}

bool Translates(const TGettextPo& Po, po_message_t Message)
{
    const char* msgid = Po.MessageMsgid(Message);
    const char* msgstr = Po.MessageMsgstr(Message);
    return msgid != nullptr && msgid[0] != '\0' && msgstr != nullptr && msgstr[0] != '\0' &&
        Po.MessageMsgidPlural(Message) == nullptr && !Po.MessageIsFuzzy(Message) &&
        !Po.MessageIsObsolete(Message) && IsValidUTF8(msgid) && IsValidUTF8(msgstr);
}

struct TPOFileCloser {
    const TGettextPo* Po;
    void operator()(po_file_t File) const { Po->FileFree(File); }
};
struct TIteratorCloser {
    const TGettextPo* Po;
    void operator()(po_message_iterator_t Iterator) const { Po->MessageIteratorFree(Iterator); }
};

} // namespace

std::unique_ptr<TPOFile> TPOFile::Read(const std::string& FileName)
{
    // The parser opens the file by name, and would wait forever on a FIFO or read a device
    // without end: it is given the checked file through its /proc link (or its own name, which
    // was just checked, where /proc is missing).
    const TGettextPo* po = GettextPo();
    if (po == nullptr)
        return nullptr;
    const int fd = OpenRegularFile(FileName, TranslationFileLimit);
    if (fd < 0)
        return nullptr;
    std::string checkedName = "/proc/self/fd/" + std::to_string(fd);
    if (access(checkedName.c_str(), R_OK) != 0)
        checkedName = FileName;
    TReadState state;
    std::unique_ptr<struct po_file, TPOFileCloser> file(
        ReadCatalogue(*po, checkedName.c_str(), state), TPOFileCloser{po});
    close(fd);
    if (!file || state.ErrorCount > 0)
        return nullptr;

    std::unique_ptr<TPOFile> result(new TPOFile);
    for (const char* const* domain = po->FileDomains(file.get()); *domain != nullptr; ++domain) {
        std::unique_ptr<struct po_message_iterator, TIteratorCloser> messages(
            po->MessageIterator(file.get(), *domain), TIteratorCloser{po});
        while (po_message_t message = po->NextMessage(messages.get())) {
            if (!Translates(*po, message))
                continue;
            ++result->FEntryCount;
            const std::string msgstr = po->MessageMsgstr(message);
            for (int i = 0; po_filepos_t position = po->MessageFilepos(message, i); ++i)
                result->FByIdentifier.emplace(LowerCaseASCII(po->FileposFile(position)), msgstr);
            result->FByOriginal.emplace(po->MessageMsgid(message), msgstr);
        }
    }
    return result;
}

std::string TPOFile::Translate(const std::string& Identifier, const std::string& Original) const
{
    if (const auto found = FByIdentifier.find(LowerCaseASCII(Identifier));
        found != FByIdentifier.end())
        return found->second;
    if (const auto found = FByOriginal.find(Original); found != FByOriginal.end())
        return found->second;
    return {};
}
