#pragma once
// The picker's information panel: a swatch of the sampled colour, the magnifier with the
// spot's frame, the colour in RGB, HLS, HSV and CMYK, the position, the spot size and how far
// apart the spot's pixels lie. It is
// given pixels and texts and knows nothing of screens or the desktop.
#include <optional>

#include <QFrame>
#include <QImage>

#include "capture/DesktopPicture.h"
#include "capture/PictureSampling.h"
#include "colour/MyColorModel.h"
#include "windows/PickerViews.h"

// The panel and its children are opaque, so that Qt moves it by scrolling its pixels in the
// backing store and repaints only the children whose content changed, never the panel under
// them.
class TPickerPanel final : public QFrame {
public:
    explicit TPickerPanel(QWidget* Parent);

    // Sizes the magnifier bitmap to the magnifier.
    void FormCreate();

    // Shows the colour of Picture's Spot around Point (picture pixels), the magnifier around it
    // with a frame for the spot, the spot's spread, and Position (device pixels of the
    // desktop), the colour marked as close where Approximate.
    void ShowSample(const TPicture& Picture, QPoint Point, int Spot, QPoint Position,
                    bool Approximate);
    void UpdateLabels(TColor c);
    // Draws the pictures of the texts every update uses: the prefixes and each character.
    void PrepareTexts();
    // Lets go of the pictures of whole lines, made anew at the next showing.
    void ReleaseLines();
    // The panel as it would paint now, at Ratio device pixels per pixel.
    QImage Rendered(qreal Ratio);
    // Its size in device pixels at Ratio.
    QSize DeviceSize(qreal Ratio) const;

    TColor Color() const { return FColor; }
    const QImage& Magnifier() const { return FMagnifier; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FMagnifier;
    std::optional<TMagnifierTable> FMagnifierTable;
    TStaticTexts FTexts; // the labels' pieces of text
    TColor FColor = 0;

    QWidget* ShapeColor = nullptr;
    QWidget* ImagePart = nullptr;
    TPanelText* LabelRGB = nullptr;
    TPanelText* LabelHLS = nullptr;
    TPanelText* LabelHSV = nullptr;
    TPanelText* LabelCMYK = nullptr;
    TPanelText* LabelPos = nullptr;
    TPanelText* LabelSpotSize = nullptr;
    TPanelText* LabelSpread = nullptr; // the spot's largest channel range, marked over an edge
};
