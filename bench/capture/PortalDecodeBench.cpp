// The portal's PNG decoded into the picker's picture (QImage, Format_RGB32): Qt's QImageReader,
// which Tavrin uses, beside libspng, each from the file's bytes in memory as Tavrin reads it.
// The pictures: the files named in TAVRIN_PORTAL_PNGS (colon-separated; real portal answers,
// e.g. kept by the GNOME session's portal), else pictures made here and written by libpng
// through Qt at 1920x1080 and 3840x2160, a plain desktop and a noisy one. Each decoder's
// picture is compared with Qt's once; a difference ends the run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <spng.h>

namespace {

struct TPng {
    std::string Name;
    QByteArray Bytes;
};

QByteArray Encoded(const QImage& Picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture.save(&buffer, "PNG");
    return bytes;
}

QImage Desktop(int Width, int Height, bool Noisy)
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(qRgb(0x12, 0xAB, 0x34));
    QPainter painter(&picture);
    painter.fillRect(0, 0, Width, Height / 36, qRgb(0, 0, 0));
    painter.fillRect(Width / 5, Height / 6, Width / 2, Height / 2, qRgb(0xF6, 0xF5, 0xF4));
    painter.setPen(qRgb(0x20, 0x20, 0x20));
    for (int y = Height / 5; y < Height * 2 / 3; y += 18)
        painter.drawText(Width / 5 + 10, y, QStringLiteral("The quick brown fox jumps over"));
    painter.end();
    if (Noisy) {
        std::mt19937 random(7);
        for (int y = 0; y < Height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < Width; ++x)
                line[x] ^= random() & 0x3F3F3F;
        }
    }
    return picture;
}

std::vector<TPng> Pictures()
{
    std::vector<TPng> pictures;
    const QString files = qEnvironmentVariable("TAVRIN_PORTAL_PNGS");
    for (const QString& file : files.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            pictures.push_back({QFileInfo(file).fileName().toStdString(), in.readAll()});
    }
    if (!pictures.empty())
        return pictures;
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        for (const bool noisy : {false, true}) {
            pictures.push_back({std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                    (noisy ? "_noisy" : "_plain"),
                                Encoded(Desktop(size.width(), size.height(), noisy))});
        }
    }
    return pictures;
}

QImage DecodeQt(const QByteArray& Bytes)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(1024);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// libspng gives RGBA bytes; the picture wants 0xffRRGGBB words.
QImage DecodeSpng(const QByteArray& Bytes)
{
    spng_ctx* context = spng_ctx_new(0);
    QImage picture;
    spng_ihdr header{};
    size_t size = 0;
    if (spng_set_png_buffer(context, Bytes.constData(), size_t(Bytes.size())) == 0 &&
        spng_get_ihdr(context, &header) == 0 &&
        spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0) {
        picture = QImage(int(header.width), int(header.height), QImage::Format_RGBA8888);
        if (spng_decode_image(context, picture.bits(), size, SPNG_FMT_RGBA8, 0) != 0)
            picture = QImage();
    }
    spng_ctx_free(context);
    return picture.convertToFormat(QImage::Format_RGB32);
}

void Register(const TPng& Png)
{
    const QImage reference = DecodeQt(Png.Bytes);
    for (const auto& [name, decode] :
         {std::pair{"QImageReader", &DecodeQt}, std::pair{"libspng", &DecodeSpng}}) {
        benchmark::RegisterBenchmark(
            ("BM_DecodePortalPng/" + Png.Name + "/" + name).c_str(),
            [bytes = Png.Bytes, reference, decode = decode](benchmark::State& State) {
                if (decode(bytes) != reference) {
                    State.SkipWithError("the picture differs from Qt's");
                    return;
                }
                for (auto _ : State)
                    benchmark::DoNotOptimize(decode(bytes));
                State.SetBytesProcessed(int64_t(State.iterations()) * reference.sizeInBytes());
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    for (const TPng& png : Pictures())
        Register(png);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
