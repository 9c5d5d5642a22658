// On a real display with a window manager: placement of the settings dialog and a picture
// of it for a look by eye.
#include "windows/SettingsForm.h"

#include "colour/MyColorModel.h"
#include "shell/MySettings.h"
#include "windows/DialogRig.h"

#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

using SettingsFormDisplay = TDialogRig<TFormSettings>;

TEST_F(SettingsFormDisplay, CentredOnTheMainWindowWithItsDesignedSize)
{
    Settings.ColorToClipboardFormat = cfRGBBracket;
    Settings.WebColorWithHash = true;
    Settings.PickerSpotSize = 5;
    ASSERT_NO_FATAL_FAILURE(ShowFramedAndCentred());
    SaveScreenshot(*Form, QStringLiteral("SettingsForm.png"));
}

} // namespace
