#pragma once
// What a key does in the picker: Enter accepts, Escape cancels, the arrows move the pointer by
// one pixel, or by ten with Ctrl; every other key does nothing.
#include <cstdint>

#include <QPoint>

class QKeyEvent;

enum class TPickerKeyAction : uint8_t {
    pkaNone,
    pkaAccept,
    pkaCancel,
    pkaMove, // by TPickerKey::Step
};

struct TPickerKey {
    TPickerKeyAction Action = TPickerKeyAction::pkaNone;
    QPoint Step;
};

TPickerKey PickerKey(const QKeyEvent& Key);
