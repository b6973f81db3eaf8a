/*
 * Calls the reset of each subsystem in turn and then assigns the plain globals directly, so that
 * code sharing one process does not start with values left by the test before.
 */
#include "support/program_state.h"

#include "common/company_records.h"
#include "common/startup_probes.h"
#include "index/index_state.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/files.h"
#include "kit/files/io_faults.h"
#include "kit/print/printer.h"
#include "kit/terminal/console_start.h"
#include "kit/ui/busy_indicator.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "kit/ui/progress_scale.h"

namespace kit::testing {

void ResetProgramState(ArmedIoFaults faults) {
  StopConsole();
  ResetPrinter();
  idx::ResetIndexState();
  InitCoreUnit();
  // Has to follow the clearing of the hook tables, because the work areas fill DbfHookTable again.
  ResetWorkAreas();
  ResetBusyIndicator();
  ResetProgressScale();
  ResetScreen();
  ResetKeyboard();
  ResetDataEntry();
  ResetMessageBox();
  ResetErrorState();
  ExitProcedureChain = nullptr;
  ProgramConsole = {};
  ErrorWindowHook = nullptr;
  SetCommandLine({});
  FileOpenMode = 2;
  // With kKeep, faults armed before the reset are still armed when the program code runs after it.
  if (faults == ArmedIoFaults::kClear) ClearIoFaults();
  common::ConfigBuffer = {};
  common::MasterBuffer = {};
  common::AssetBuffer = {};
  common::OldConfigBuffer = {};
  common::OldMasterBuffer = {};
  common::OldAssetBuffer = {};
  common::ResetStartupProbes();
}

}  // namespace kit::testing
