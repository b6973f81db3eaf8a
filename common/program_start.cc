#include "common/program_start.h"

#include "common/startup_probes.h"
#include "common/strip_char.h"
#include "index/index_unit.h"
#include "kit/hook_tables.h"
#include "kit/printer.h"
#include "kit/work_area.h"

namespace common {

void StartProgramUnits() {
  InitVideoUnit();
  InitMouseUnit();
  InitCursorUnit();
  InitStripUnit();
  kit::InitCoreUnit();
  kit::InitPrinterUnit();
  kit::InitWorkAreaUnit();
  idx::InitIndexUnit();
}

}  // namespace common
