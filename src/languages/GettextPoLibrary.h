#pragma once
// The functions of libgettextpo that the translation reader calls, from the library opened when
// the first translation file is read. Mapped at start-up, the library and the libunistring it
// needs hold about 280 KiB resident, and most runs read no translation at all.
#include <gettext-po.h>

struct TGettextPo {
    decltype(&po_file_read) FileRead;
    decltype(&po_file_free) FileFree;
    decltype(&po_file_domains) FileDomains;
    decltype(&po_message_iterator) MessageIterator;
    decltype(&po_message_iterator_free) MessageIteratorFree;
    decltype(&po_next_message) NextMessage;
    decltype(&po_message_msgid) MessageMsgid;
    decltype(&po_message_msgid_plural) MessageMsgidPlural;
    decltype(&po_message_msgstr) MessageMsgstr;
    decltype(&po_message_is_fuzzy) MessageIsFuzzy;
    decltype(&po_message_is_obsolete) MessageIsObsolete;
    decltype(&po_message_filepos) MessageFilepos;
    decltype(&po_filepos_file) FileposFile;
};

// The library's functions, opened at the first call and kept for the run; nullptr when the
// library cannot be opened or lacks one of them (then no translation can be read).
const TGettextPo* GettextPo();
