#pragma once
// The picture file a portal's answer names. The answer comes over the session bus and may be
// hostile, so the file is opened once, without following a link and without blocking on a
// FIFO, read only when it is a regular file of the user's own, and removed only when it is
// that same file (device and inode, through its folder's descriptor) in a place where the
// portals write their screenshots.
#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where the portals put their screenshots: xdg-desktop-portal-wlr always at /tmp/out.png,
// GNOME's as Screenshot-N.png in the home folder or the pictures folder, KDE's as
// Screenshot_*.png in the pictures folder.
struct TPortalFilePlaces {
    QStringList Folders; // any .png file right inside one of these
    QStringList Files; // and these files exactly

    static TPortalFilePlaces OfThisUser();
};

// Reads the file of a file:// Uri: a local absolute path without "." or ".." parts, empty
// parts, a host or a NUL (after its percent-decoding); its last part not a link; a regular
// file owned by this user, at most MaxBytes long. Decode gets the whole file and says whether
// it was a picture; only then is the file removed, when it lies in Places and its name there
// still is the file read (device and inode), so that a file put in its place meanwhile stays.
// Gives why the file could not be read, or an empty text.
QString ReadPortalFile(const QString& Uri, qint64 MaxBytes, const TPortalFilePlaces& Places,
                       const std::function<bool(const QByteArray&)>& Decode);
