// The portal's picture as the picker's desktop.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include "capture/portal/PortalCaptureSource.h"
#include "capture/portal/PortalPicture.h"
#include "capture/portal/PortalPictureFile.h"
#include "support/TempFolder.h"

namespace {

// Checks how a portal's picture becomes the picker's desktop: how the screens are laid over its
// pixels, which file URIs are read, which files are deleted afterwards and how large a picture may
// be. The layout cases pass images made in memory to PortalDesktopPicture. The reading cases put
// real files into temporary folders, pass their URIs to ReadPortalPicture and then check both the
// outcome and what is left on disk. PNG files that no image writer would produce are built byte by
// byte, with valid checksums.
QImage Picture(int Width, int Height)
{
    QImage picture(Width, Height, QImage::Format_ARGB32);
    picture.fill(qRgb(1, 2, 3));
    return picture;
}

TEST(PortalDesktopPicture, ScalesEachScreenByThePicturesScaleAndMarksTheScaledUpOnes)
{
    const struct {
        const char* Name;
        // Logical rectangles, each with its screen's own ratio. The expected scale comes from the
        // picture's width over the screens' joint width: 1920 + 1280 = 3200 logical pixels in a
        // 6400 pixel picture give 2, so the second screen starts at 1920 * 2 = 3840. A picture
        // whose sides disagree on the scale, such as 800x600 for 1920x1080, becomes a single
        // monitor of its own size.
        QList<TScreenGeometry> Screens;
        QSize Picture;
        qreal Ratio;
        QRect Desktop;
        // Filtered holds the monitors whose own ratio is below the picture's scale. The 1x screen
        // in a picture at scale 2 is one: its 1280x1024 pixels were stretched to 2560x2048.
        QList<QRect> Monitors, Filtered;
    } cases[] = {
        {"one screen",
         {{QRect(0, 0, 1920, 1080), 1}},
         {1920, 1080},
         1,
         QRect(0, 0, 1920, 1080),
         {QRect(0, 0, 1920, 1080)},
         {}},
        {"two screens at scale 2",
         {{QRect(0, 0, 960, 540), 2}, {QRect(960, 0, 960, 540), 2}},
         {3840, 1080},
         2,
         QRect(0, 0, 3840, 1080),
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)},
         {}},
        {"a 1x screen beside a 2x one",
         {{QRect(0, 0, 1920, 1080), 2}, {QRect(1920, 0, 1280, 1024), 1}},
         {6400, 2160},
         2,
         QRect(0, 0, 6400, 2160),
         {QRect(0, 0, 3840, 2160), QRect(3840, 0, 2560, 2048)},
         {QRect(3840, 0, 2560, 2048)}},
        {"a screen left of the origin",
         {{QRect(0, 0, 1920, 1080), 1}, {QRect(-1280, 0, 1280, 1024), 1}},
         {3200, 1080},
         1,
         QRect(-1280, 0, 3200, 1080),
         {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)},
         {}},
        {"a picture of another shape",
         {{QRect(0, 0, 1920, 1080), 1}},
         {800, 600},
         1,
         QRect(0, 0, 800, 600),
         {QRect(0, 0, 800, 600)},
         {}},
        {"no screens", {}, {640, 480}, 1, QRect(0, 0, 640, 480), {QRect(0, 0, 640, 480)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDesktopPicture desktop =
            PortalDesktopPicture(Picture(c.Picture.width(), c.Picture.height()), c.Screens);
        // The input is ARGB32, so this also shows that the picture is converted.
        EXPECT_EQ(desktop.Picture->InMemory()->format(), QImage::Format_RGB32);
        EXPECT_EQ(desktop.Picture->Size(), c.Picture);
        EXPECT_EQ(desktop.Layout.PixelRatio, c.Ratio);
        EXPECT_EQ(desktop.Layout.Desktop, c.Desktop);
        EXPECT_EQ(desktop.Layout.Monitors, c.Monitors);
        EXPECT_EQ(desktop.Filtered, c.Filtered);
    }
}

QString FileUri(const std::string& Path)
{
    return QUrl::fromLocalFile(QString::fromStdString(Path)).toString();
}

// The portal writes a new file per request into the user's folders on some desktops and one
// fixed file elsewhere: only the first kind is Tavrin's to remove.
TEST(ReadPortalPicture, DecodesThePictureAndRemovesItOnlyFromTheUsersFolders)
{
    TTempFolder home;
    TTempFolder elsewhere;
    const QByteArray oldHome = qgetenv("HOME");
    // ReadPortalPicture gets no places below, so its defaults apply; with HOME moved, the Pictures
    // folder made here counts as the user's.
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    const struct {
        const char* Name;
        std::string File;
        bool Removed;
    } cases[] = {
        {"in the pictures folder", home.MakeFolder("Pictures") + "/Screenshot.png", true},
        {"in a temporary folder", elsewhere.Path() + "/out.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage picture = Picture(40, 30);
        // One pixel unlike the rest shows that the content was decoded in place, not just the size
        // taken over.
        picture.setPixel(7, 9, qRgb(0xC0, 0xFF, 0xEE));
        ASSERT_TRUE(picture.save(QString::fromStdString(c.File), "PNG"));
        const TCaptureResult result = ReadPortalPicture(FileUri(c.File));
        ASSERT_EQ(int(result.Outcome), int(TCaptureOutcome::coPicture)) << result.Message;
        EXPECT_EQ(result.Desktop.Picture->Size(), QSize(40, 30));
        EXPECT_EQ(result.Desktop.Picture->InMemory()->pixel(7, 9), qRgb(0xC0, 0xFF, 0xEE));
        EXPECT_EQ(QFile::exists(QString::fromStdString(c.File)), !c.Removed);
    }
    qputenv("HOME", oldHome);
}

TEST(ReadPortalPicture, FailsWithAReasonForAnythingButAReadablePictureFile)
{
    TTempFolder folder;
    const struct {
        const char* Name;
        // Each URI fails at another stage: the scheme, the opening and the decoding. The broken
        // file has a .png name and the first four signature bytes, so neither is enough.
        QString Uri;
    } cases[] = {
        {"not a local file", QStringLiteral("https://example.invalid/shot.png")},
        {"no such file", FileUri(folder.Path() + "/missing.png")},
        {"not a picture", FileUri(folder.Write("broken.png", "\x89PNG but nothing after"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCaptureResult result = ReadPortalPicture(c.Uri);
        EXPECT_EQ(int(result.Outcome), int(TCaptureOutcome::coFailed));
        EXPECT_FALSE(result.Message.empty());
    }
}

std::string BigEndian(uint32_t Value)
{
    // PNG stores numbers with the most significant byte first: 16000 is 0x3E80 and gives 00 00 3E
    // 80. The braces build the string from four characters, so zero bytes stay in it.
    return {char(Value >> 24), char(Value >> 16), char(Value >> 8), char(Value)};
}

// A PNG chunk: length, type and data, and the CRC of type and data.
std::string PngChunk(const std::string& TypeAndData)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const char c : TypeAndData) {
        crc ^= uint8_t(c);
        // The subtraction turns the lowest bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    // The length leaves out the four type bytes, so "IDAT" alone gives 0. TypeAndData must hold at
    // least those four, or the subtraction wraps around.
    return BigEndian(uint32_t(TypeAndData.size() - 4)) + TypeAndData + BigEndian(~crc);
}

// A PNG whose header claims Width x Height 8-bit grey, with an empty data chunk: a decoder
// that trusted the header would set aside Width x Height bytes first.
std::string PngHeaderClaiming(uint32_t Width, uint32_t Height)
{
    // The lengths are passed explicitly because a plain C string would end at the first zero byte
    // of the header's last five.
    return std::string("\x89PNG\r\n\x1A\n", 8) +
        PngChunk("IHDR" + BigEndian(Width) + BigEndian(Height) +
                 std::string("\x08\x00\x00\x00\x00", 5)) +
        PngChunk("IDAT") + PngChunk("IEND");
}

TEST(ReadPortalPicture, RefusesAPictureLargerThanTheScreensBeforeDecodingIt)
{
    TTempFolder folder;
    const std::string file = folder.Write("huge.png", PngHeaderClaiming(16000, 16000));
    const TCaptureResult result = ReadPortalPicture(FileUri(file));
    EXPECT_EQ(int(result.Outcome), int(TCaptureOutcome::coFailed));
    // The file has no image data and could not be decoded anyway; the size in the message tells a
    // refusal by size from a failed decode.
    EXPECT_NE(result.Message.find("16000x16000"), std::string::npos) << result.Message;

    // One 1920x1080 screen at ratio 1: room for three times each side at the least 3840x2160.
    EXPECT_EQ(MostPortalPicturePixels({{QRect(0, 0, 1920, 1080), 1}}), qint64(11520) * 6480);
    // Here the screen itself exceeds the least size: 3840x2160 at ratio 2 is 7680x4320 device
    // pixels, and three times each side is 23040x12960.
    EXPECT_EQ(MostPortalPicturePixels({{QRect(0, 0, 3840, 2160), 2}}), qint64(23040) * 12960);
}

// The answer naming the file comes over the session bus and may be hostile: nothing but a
// regular file of the user's own is read, through no link and without blocking, and only a
// picture just read from one of the portals' places is removed.
TEST(ReadPortalPicture, ReadsAndRemovesOnlyTheUsersOwnPictureInThePortalsPlaces)
{
    TTempFolder root;
    const std::string place = root.MakeFolder("place");
    const std::string other = root.MakeFolder("other");
    TPortalFilePlaces places;
    places.Folders = {QString::fromStdString(place)};
    // This file lies outside the place folder and may be removed only because it is listed by its
    // full path; its neighbours in the same folder must stay.
    places.Files = {QString::fromStdString(other + "/fixed.png")};
    const auto save = [](const std::string& File) {
        return Picture(4, 3).save(QString::fromStdString(File), "PNG");
    };
    const std::string inPlace = place + "/Screenshot-1.png";
    const std::string fixed = other + "/fixed.png";
    const std::string outside = other + "/Screenshot-1.png";
    const std::string notPng = place + "/Screenshot-1.jpg";
    const std::string target = other + "/target.png";
    const std::string link = place + "/link.png";
    const std::string fifo = place + "/fifo.png";
    const std::string foreign = place + "/foreign.png";
    ASSERT_TRUE(save(inPlace) && save(fixed) && save(outside) && save(target));
    // The format is given explicitly, as the suffix would otherwise choose JPEG. The content is
    // therefore a readable PNG and only the name differs.
    ASSERT_TRUE(Picture(4, 3).save(QString::fromStdString(notPng), "PNG"));
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Nothing ever writes to this FIFO, so an open that waits for a writer would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(save(foreign));
    // Only root can give a file to another user, so the ownership case is left out for anyone
    // else.
    const bool rootUser = geteuid() == 0;
    if (rootUser) {
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    }

    // The odd URIs are joined as text, since FileUri would encode a percent sign again and %2E
    // would no longer mean a dot. Those with parent parts, and the one with a host, lead to the
    // existing target.png if resolved carelessly, so their failure cannot come from a missing
    // file.
    const QString placeUri = QUrl::fromLocalFile(QString::fromStdString(place)).toString();
    const struct {
        const char* Name;
        QString Uri;
        // Reading and removing are separate decisions: a picture elsewhere or one not named .png
        // is read and still kept.
        bool Read;
        std::string Kept; // a file that must still be there ("" for none)
        std::string Removed; // a file that must be gone ("" for none)
    } cases[] = {
        {"a picture in a place folder", FileUri(inPlace), true, "", inPlace},
        {"the fixed file", FileUri(fixed), true, "", fixed},
        {"a picture elsewhere", FileUri(outside), true, outside, ""},
        {"not named .png", FileUri(notPng), true, notPng, ""},
        {"a link", FileUri(link), false, target, ""},
        {"a FIFO", FileUri(fifo), false, fifo, ""},
        {"a parent part", placeUri + QStringLiteral("/../other/target.png"), false, target, ""},
        {"an encoded parent part", placeUri + QStringLiteral("/%2E%2E/other/target.png"), false,
         target, ""},
        {"an encoded slash", placeUri + QStringLiteral("/..%2Fother%2Ftarget.png"), false, target,
         ""},
        {"an empty part", placeUri + QStringLiteral("//..//other/target.png"), false, target, ""},
        {"a host", QStringLiteral("file://elsewhere") + FileUri(target).mid(7), false, target, ""},
        {"a NUL", placeUri + QStringLiteral("/x%00.png"), false, "", ""},
    };
    // A removed file is gone for later cases, so each removable one serves a single case, while
    // target.png is shared and must survive them all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCaptureResult result = ReadPortalPicture(c.Uri, places);
        EXPECT_EQ(result.Outcome == TCaptureOutcome::coPicture, c.Read) << result.Message;
        if (!c.Kept.empty()) {
            EXPECT_TRUE(QFile::exists(QString::fromStdString(c.Kept)));
        }
        if (!c.Removed.empty()) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(c.Removed)));
        }
    }
    if (rootUser) {
        SCOPED_TRACE("another user's file");
        // Root could read this file whatever its mode, and its folder and name fit, so the failure
        // comes from its owner.
        EXPECT_EQ(int(ReadPortalPicture(FileUri(foreign), places).Outcome),
                  int(TCaptureOutcome::coFailed));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(foreign)));
    }
}

} // namespace
