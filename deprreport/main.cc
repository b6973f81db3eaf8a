// deprreport: the depreciated asset report. Parameter 1 is the company's
// record number in CONFIG.DBF.
#include "deprreport/report_main.h"
#include "kit/terminal/console_start.h"

int main(int argc, char** argv) { return kit::RunConsoleProgram(argc, argv, deprreport::ReportMain); }
