/*
 * Opens the library at run time and fills one static table of function pointers, which callers get
 * through GettextPo. The table is handed out only when every lookup succeeded, so a caller has a
 * single pointer to test.
 */
#include "languages/GettextPoLibrary.h"

#include <dlfcn.h>

namespace {

// Some of the header's names are macros for the versioned symbols (po_file_read is
// po_file_read_v3): the name is taken after expansion.
#define TAVRIN_SYMBOL_NAME(Function) TAVRIN_SYMBOL_NAME_EXPANDED(Function)
// The extra macro level matters: # stringizes its argument unexpanded, which would look up the
// plain name instead of the versioned one.
#define TAVRIN_SYMBOL_NAME_EXPANDED(Function) #Function

template <class TFunction>
bool Find(void* Library, const char* Name, TFunction& Function)
{
    Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
    return Function != nullptr;
}

const TGettextPo* Open()
{
    // Never closed: the functions are used until the program ends.
    void* library = dlopen(TAVRIN_GETTEXTPO_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    static TGettextPo po;
#define TAVRIN_FIND(Field, Function) Find(library, TAVRIN_SYMBOL_NAME(Function), po.Field)
    // The chain stops at the first name not found, leaving later fields null; the partly filled
    // table is then withheld.
    const bool found = TAVRIN_FIND(FileRead, po_file_read) && TAVRIN_FIND(FileFree, po_file_free) &&
        TAVRIN_FIND(FileDomains, po_file_domains) &&
        TAVRIN_FIND(MessageIterator, po_message_iterator) &&
        TAVRIN_FIND(MessageIteratorFree, po_message_iterator_free) &&
        TAVRIN_FIND(NextMessage, po_next_message) && TAVRIN_FIND(MessageMsgid, po_message_msgid) &&
        TAVRIN_FIND(MessageMsgidPlural, po_message_msgid_plural) &&
        TAVRIN_FIND(MessageMsgstr, po_message_msgstr) &&
        TAVRIN_FIND(MessageIsFuzzy, po_message_is_fuzzy) &&
        TAVRIN_FIND(MessageIsObsolete, po_message_is_obsolete) &&
        TAVRIN_FIND(MessageFilepos, po_message_filepos) &&
        TAVRIN_FIND(FileposFile, po_filepos_file);
#undef TAVRIN_FIND
    return found ? &po : nullptr;
}

} // namespace

const TGettextPo* GettextPo()
{
    // Initialised once, even with several threads calling; a failure is kept as well, so a failed
    // open is not retried.
    static const TGettextPo* const po = Open();
    return po;
}
