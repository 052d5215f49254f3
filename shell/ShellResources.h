// Registers the shell's built-in pictures, which live in a static library.
#pragma once

namespace zolix::shell {

// A static library's resources are linked in only when something refers to them; every
// window that shows a built-in picture calls this first. Cheap after the first call.
void initShellResources();

} // namespace zolix::shell
