// What becomes of a data set or a catalog member that was being written when it is closed.
#pragma once

namespace vyx {

enum class Closing { keep, discard };

}  // namespace vyx
