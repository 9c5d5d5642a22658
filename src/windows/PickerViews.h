#pragma once
// The widgets the screen picker is made of: the frozen picture where Qt paints it, and the
// information panel's colour swatch, magnifier and texts.
#include <vector>

#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QStaticText>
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

// A rectangle shape with a grey outline, filled with the sampled colour.
class TColorShape final : public QWidget {
public:
    TColorShape(QWidget* Parent, const TColor& Fill) : QWidget(Parent), FFill(Fill) { }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TColor& FFill;
};

// The magnifier's bitmap, drawn without smoothing so the blocks stay sharp.
class TBitmapView final : public QWidget {
public:
    TBitmapView(QWidget* Parent, const QImage& Bitmap) : QWidget(Parent), FBitmap(Bitmap) { }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage& FBitmap;
};

// Pieces of text laid out once and kept: shaping a text (HarfBuzz) costs far more than drawing
// its glyphs, and the panel's texts are made of few pieces that recur (a prefix, numbers).
class TStaticTexts {
public:
    struct TPiece {
        QStaticText Text;
        qreal Advance = 0;
    };

    // The piece laid out in Font; the pieces of another font are dropped first.
    TPiece Piece(const QString& Text, const QFont& Font);

private:
    // Positions are the pieces that do not recur; beyond this many the cache starts afresh.
    static constexpr qsizetype MostPieces = 4096;
    QFont FFont;
    QHash<QString, TPiece> FPieces;
};

// One line of the panel's text, drawn from pieces out of the shared cache: a text is cut after
// each '(', ',', ')' and 'x', so a number with the separator after it is one piece. Setting
// the same text again repaints nothing.
class TPanelText final : public QWidget {
public:
    TPanelText(QWidget* Parent, TStaticTexts& Texts) : QWidget(Parent), FTexts(Texts) { }

    void setText(const QString& Text);
    const QString& text() const { return FText; }
    void setAlignment(Qt::Alignment Alignment);
    // The width the text takes, whole pixels.
    int TextWidth();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* Event) override;

private:
    void Layout();

    TStaticTexts& FTexts;
    QString FText;
    Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<TStaticTexts::TPiece> FPieces; // FText's pieces, shared copies of the cache's
    qreal FWidth = 0;
    bool FLaidOut = false;
};
