#pragma once
// The widgets the screen picker is made of: the frozen picture where Qt paints it, and the
// information panel's colour swatch, magnifier and texts.
#include <optional>
#include <vector>

#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "colour/MyColorModel.h"

// The captured desktop, unscaled: the widget's top-left corner shows the picture's pixel
// Origin. A pointer move damages only the panel's old and new places, and just those
// rectangles are copied from the picture.
class TPictureView final : public QWidget {
public:
    explicit TPictureView(QWidget* Parent);

    // Shows Picture (shared, not copied) at Ratio device pixels per logical pixel, its pixel
    // Origin at the widget's top-left corner; a null picture shows black.
    void SetPicture(QImage Picture, qreal Ratio, QPoint Origin);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
    QPoint FOrigin;
};

// A rectangle shape with a grey outline, filled with the sampled colour; opaque.
class TColorShape final : public QWidget {
public:
    TColorShape(QWidget* Parent, const TColor& Fill) : QWidget(Parent), FFill(Fill)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TColor& FFill;
};

// The magnifier's bitmap, drawn without smoothing so the blocks stay sharp; opaque, as the
// bitmap has the widget's size.
class TBitmapView final : public QWidget {
public:
    TBitmapView(QWidget* Parent, const QImage& Bitmap) : QWidget(Parent), FBitmap(Bitmap)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage& FBitmap;
};

// Pictures of the panel's pieces of text, each drawn once and kept: shaping a text (HarfBuzz)
// and blending its glyphs cost far more than copying the pixels of a picture made before, and
// the panel's texts are made of few pieces that recur (a prefix, numbers). A piece made only
// of digits and the separators after them is put together from pictures of its characters, so
// that the positions, which seldom recur, are never shaped.
class TStaticTexts {
public:
    struct TPiece {
        QImage Picture; // opaque, Height() device pixels high, the text's baseline at Ascent()
        int Advance = 0; // device pixels to the next piece
    };

    // Appends to Pieces the picture of Text, or of each of its characters, drawn in Font with
    // Pen on Background at Ratio device pixels per pixel; the pictures of other colours,
    // another font or ratio are dropped first.
    void AddPieces(std::vector<TPiece>& Pieces, const QString& Text, const QFont& Font, QColor Pen,
                   QColor Background, qreal Ratio);

private:
    TPiece Drawn(const QString& Text) const;

    // Positions are the pieces that do not recur; beyond this many the cache starts afresh.
    static constexpr qsizetype MostPieces = 4096;
    QFont FFont;
    QColor FPen;
    QColor FBackground;
    qreal FRatio = 1;
    QHash<QString, TPiece> FPieces;
    QHash<QChar, TPiece> FCharacters;
};

// One line of the panel's text, opaque, drawn from pieces out of the shared cache: a text is
// cut after each '(', ',', ')' and 'x', so a number with the separator after it is one piece.
// Setting the same text again repaints nothing.
class TPanelText final : public QWidget {
public:
    TPanelText(QWidget* Parent, TStaticTexts& Texts);

    void setText(const QString& Text);
    const QString& text() const { return FText; }
    void setAlignment(Qt::Alignment Alignment);
    // The width the text takes, whole pixels.
    int TextWidth();
    // Lets go of the line's picture until it is painted next.
    void ReleaseLine();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* Event) override;

private:
    void Layout();
    void Compose();

    TStaticTexts& FTexts;
    QString FText;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<TStaticTexts::TPiece> FPieces; // FText's pictures, shared copies of the cache's
    QImage FLine; // the whole line as it shows, made anew when the text or the size changes
    int FWidth = 0; // device pixels
    std::optional<qreal> FFontHeight; // the font's line height, asked of the font once
    bool FLaidOut = false;
    bool FComposed = false;
};
