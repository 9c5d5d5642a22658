#pragma once
// The shared colour state of the spectrum field, the base strip and the main window.
// Qt-free: the controls subscribe through the small listener base below.
#include <cstdint>
#include <functional>
#include <vector>

#include "colour/MyColorModel.h"

// The HSV channel that the base strip runs through; the field shows the other two.
enum TSpectrumBaseChannel : uint8_t {
    sbHue = 0,
    sbSaturation = 1,
    sbValue = 2,
};

// What the pivot's listener list holds. An item is notified through whichever of the two
// listener interfaces it also implements; an item that implements neither is skipped.
class TSpectrumListenerItem {
public:
    virtual ~TSpectrumListenerItem() = default;
};

class ISpectrumColorListener {
public:
    virtual ~ISpectrumColorListener() = default;
    // Both arguments refer to the pivot's own fields; the pivot's Color() already equals
    // NewColor when this runs.
    virtual void ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor) = 0;
};

class ISpectrumBaseListener {
public:
    virtual ~ISpectrumBaseListener() = default;
    virtual void BaseChanged() = 0;
};

// Receives the pivot's current colour after every SetColor / SetColorFrom and after every
// SetBase that changed the base.
using TSpectrumChangeEvent = std::function<void(const TColorHSV&)>;

class TSpectrumPivot {
public:
    // Colours (0, 0, 0), base sbHue, no source, no listeners, no OnChange.
    TSpectrumPivot() = default;

    const TColorHSV& OldColor() const { return FOldColor; }
    const TColorHSV& Color() const { return FColor; }
    TSpectrumBaseChannel Base() const { return FBase; }
    // The item on whose behalf the colour is being set; non-null only inside SetColorFrom.
    const TSpectrumListenerItem* Source() const { return FSource; }

    // OldColor := Color, Color := Value, then every listener in subscription order except
    // Source, then OnChange. No equality test: an unchanged colour notifies too. An exception
    // from a listener or OnChange leaves at once; the two colours keep their new values.
    void SetColor(TColorHSV Value);
    // SetColor with Source = Sender; Source is cleared again also when SetColor throws.
    void SetColorFrom(TColorHSV Value, const TSpectrumListenerItem* Sender);
    // Does nothing when Value equals Base; otherwise BaseChanged to every listener, then OnChange.
    void SetBase(TSpectrumBaseChannel Value);

    // Subscribed items in subscription order, not owned; the owner appends each control once.
    std::vector<TSpectrumListenerItem*> Listeners;
    TSpectrumChangeEvent OnChange;

private:
    void NotifyColor();
    void NotifyBase();
    void DoChange();

    TColorHSV FOldColor;
    TColorHSV FColor;
    TSpectrumBaseChannel FBase = sbHue;
    const TSpectrumListenerItem* FSource = nullptr;
};
