// The anchors through which an image reaches the host.
#include "hostif/control_block.h"

namespace vyx {

extern "C" {
ControlBlock* v_global_gcb_anchor = nullptr;
ImageBlock* v_global_pidb_anchor = nullptr;
void* Exported_QJHandle = nullptr;
}

}  // namespace vyx
