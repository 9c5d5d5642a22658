#pragma once
// A widget that renders its picture once into an off-screen image and copies that image on
// every paint; subclasses draw a marker over the copy.
#include <QImage>
#include <QWidget>

class QPainter;

class TCachedPaintControl : public QWidget {
    Q_OBJECT

public:
    // The cache starts empty and dirty, so the first paint builds the picture. The widget
    // paints every pixel itself, so Qt never erases its background first.
    explicit TCachedPaintControl(QWidget* Owner = nullptr);

    // Marks the picture stale and asks for a deferred repaint.
    void InvalidateCache();
    // setGeometry, then InvalidateCache, also when the bounds did not change. A resize by
    // any other route (a layout, resize()) marks the cache dirty too.
    void SetBounds(int Left, int Top, int Width, int Height);

    // Rebuilds the cache through PaintCache when it is dirty, then copies it to Canvas at
    // (0, 0). When PaintCache throws, the exception leaves Paint, Canvas is untouched and
    // the cache stays dirty, so the next paint tries again. Subclasses call this first and
    // then draw their marker on Canvas, never into the cache.
    virtual void Paint(QPainter& Canvas);

    bool CacheDirty() const { return FCacheDirty; }
    // Format_RGB32; after each rebuild exactly the widget's size.
    const QImage& Cache() const { return FCache; }
    // How many rebuilds completed or were attempted since construction.
    int PaintCacheCount() const { return FPaintCacheCount; }

protected:
    // Draws the whole picture into Cache, which already has the widget's size; it must set
    // every pixel from (0, 0) to (width() - 1, height() - 1). Empty here.
    virtual void PaintCache(QImage& Cache);

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QImage FCache;
    bool FCacheDirty = true;
    int FPaintCacheCount = 0;
};
