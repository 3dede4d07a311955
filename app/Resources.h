#pragma once

// The images live in a static library, whose resource
// registration the linker would otherwise drop. The program and the tests
// call this once before the first window is made.
void initApplicationResources();
