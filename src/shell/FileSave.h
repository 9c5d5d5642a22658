#pragma once
// Replacing the contents of a small file the program keeps, so that a crash, a kill or a full
// disk never leaves a half-written file behind and the file keeps what the user gave it.
#include <cstddef>
#include <string>
#include <string_view>

// Writes Text as the new contents of FileName; 0, or the errno of the step that failed, which
// leaves the previous file as it was.
//  - A symbolic link is followed to its target, which is replaced in its own folder; the link
//    stays.
//  - An existing target must be a regular file of at most MaxBytes (one the program could have
//    read; EINVAL, EISDIR or EFBIG otherwise) that the user may open for writing (else that
//    refusal, such as EACCES for a read-only file): nothing else is ever replaced.
//  - The new contents go to a temporary file beside the target, invisible until complete
//    (O_TMPFILE, linked in only when written and synced; a named temporary file where the file
//    system lacks it), with the target's mode and owner, then renamed over the target.
//  - When no temporary file may be made there (a folder the user may not write, no free
//    inode), or the target's owner cannot be given to it, the target is rewritten in place:
//    its space claimed first where the file system can, the new text written and flushed
//    before the rest is cut, and the old text put back when the new one cannot be written in
//    full.
//  - Stale temporary files of earlier saves beside the target are removed first (see
//    RemoveStaleTemporaryFiles).
// UnnamedFirst false starts with the named temporary file, as on a file system without
// O_TMPFILE.
int ReplaceFileContents(const std::string& FileName, std::string_view Text, size_t MaxBytes,
                        bool UnnamedFirst = true);

// Removes the temporary files that saves of Name in Folder left behind when they were killed:
// regular files named TemporaryFilePrefix(Name) and six letters or digits that no save holds
// locked (a save locks its file from before it has a name until it is renamed), or, on a file
// system without locks, that are older than a minute. Earlier versions named theirs
// "Name." and six characters, which cannot be told from a user's own "Settings.ini.backup":
// those stay.
void RemoveStaleTemporaryFiles(const std::string& Folder, const std::string& Name);

// The text of the temporary file names of Name, before their six random characters.
std::string TemporaryFilePrefix(const std::string& Name);
