#pragma once
// The spectrum controls of the main window: the cached paint base, the shared pivot with its
// listener interfaces, the base strip and the field.
//
// Wiring, in this order: create the pivot; SetColor; create both controls and SetPivot;
// set OnChange; append the strip, then the field, to Listeners (the strip always hears first);
// the next SetColor tells both controls the colour and their marker places.
#include "spectrum/CachedPaintControl.h"
#include "spectrum/SpectrumBase.h"
#include "spectrum/SpectrumControl.h"
#include "spectrum/SpectrumField.h"
#include "spectrum/SpectrumPivot.h"
