// newfileset: sets up a new company's empty data files and its record in
// CONFIG.DBF. Takes no parameter.
#include "kit/terminal/console_start.h"
#include "newfileset/new_file_set_main.h"

int main(int argc, char** argv) { return kit::RunConsoleProgram(argc, argv, newfileset::NewFileSetMain); }
