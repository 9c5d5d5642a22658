#pragma once

// Clears the upper halves of the AVX registers (vzeroupper) where the processor has them.
//
// Qt's AVX2 memory fill (QImage::fill and every solid span fill, the markers' pixels too)
// returns without vzeroupper. Until the upper halves are cleared, each legacy SSE instruction
// of the colour conversion waits to merge with them: a field rebuild measured 2.3 to 3.2 ms
// after such a fill and 1.8 ms after clearing. Call it before a long run of conversions; it
// costs a few cycles.
void ClearVectorUpperState();
