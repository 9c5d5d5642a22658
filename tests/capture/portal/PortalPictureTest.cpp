// The portal's picture as the picker's desktop.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include "capture/portal/PortalCaptureSource.h"
#include "capture/portal/PortalPicture.h"
#include "support/TempFolder.h"

namespace {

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
        QList<TScreenGeometry> Screens;
        QSize Picture;
        qreal Ratio;
        QRect Desktop;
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

} // namespace
