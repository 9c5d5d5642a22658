#pragma once
// The widgets the screen picker is made of: the frozen picture, the information panel, its
// colour swatch and its magnifier.
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "colour/MyColorModel.h"

// The captured desktop, unscaled: the widget's top-left corner shows the picture's pixel
// Origin. A pointer move damages only the panel's old and new places, and just those
// rectangles are copied from the picture.
class TPictureView final : public QWidget {
public:
    TPictureView(QWidget* Parent, const QImage& Picture);

    // The picture's pixel at the widget's top-left corner.
    void SetOrigin(QPoint Origin);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    const QImage& FPicture;
    QPoint FOrigin;
};

// The information panel. It paints its own background instead of being marked opaque: Qt
// moves an opaque widget by scrolling its old pixels in the backing store, wasted work here,
// since every move also repaints the panel's whole content. Its children are not marked
// opaque either, so the panel's damage stays one rectangle, which Qt fills directly; a
// region with holes it fills span by span on its thread pool.
class TInfoPanel final : public QFrame {
public:
    explicit TInfoPanel(QWidget* Parent) : QFrame(Parent) {}

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// A rectangle shape with a grey outline, filled with the sampled colour.
class TColorShape final : public QWidget {
public:
    TColorShape(QWidget* Parent, const TColor& Fill) : QWidget(Parent), FFill(Fill) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const TColor& FFill;
};

// The magnifier's bitmap, drawn without smoothing so the blocks stay sharp.
class TBitmapView final : public QWidget {
public:
    TBitmapView(QWidget* Parent, const QImage& Bitmap) : QWidget(Parent), FBitmap(Bitmap) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QImage& FBitmap;
};
