#pragma once
// The pick platform of this run: the capture source and the window system that
// ChoosePickPlatform names for this process's environment, paired.
#include <memory>

#include "capture/PickPlatform.h"

std::unique_ptr<TPickPlatform> LoadPickPlatform();
