#pragma once
// Where the running program is: what ships beside it (the media module, the font) is found from
// there, never from the working folder or the environment.

#include <string>

namespace ka {

/// The folder of the running binary, without a trailing slash; "." when it cannot be told.
std::string programFolder();

}  // namespace ka
