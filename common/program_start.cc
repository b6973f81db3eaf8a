/*
 * Starts the units one after another, with no result checked between them.
 */
#include "common/program_start.h"

#include "common/startup_probes.h"
#include "common/strip_char.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/print/printer.h"

namespace common {

void StartProgramUnits() {
  InitVideoUnit();
  InitMouseUnit();
  InitCursorUnit();
  InitStripUnit();
  // Called after the two units below, this would empty the tables they fill.
  kit::InitCoreUnit();
  kit::InitPrinterUnit();
  kit::InitWorkAreaUnit();
  idx::InitIndexUnit();
}

}  // namespace common
