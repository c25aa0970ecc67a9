#pragma once

// Makes every program folder fixture of a binary with windows record the
// program's end, and destroy every window and reset the program seams when
// it ends.
void installWindowFixtureHooks();
