#pragma once

// Clears the upper halves of the AVX registers (vzeroupper) where the processor has them.
//
// The C library's AVX-512 memmove, which Qt's image copies reach, can leave them in use. Until
// they are cleared, every plain SSE instruction of the colour conversion pays a merge with
// them: a field rebuild measured 2.2 to 3.0 ms with the upper state left dirty and 1.7 ms
// after clearing it. Call it before a long run of conversions; it costs a few cycles.
void ClearVectorUpperState();
