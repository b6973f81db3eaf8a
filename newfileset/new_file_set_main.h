// The new file set's main block and its way out.
#ifndef NEWFILESET_NEW_FILE_SET_MAIN_H_
#define NEWFILESET_NEW_FILE_SET_MAIN_H_

namespace newfileset {

// The program: the units in the system's order, SetupNewFileSet, the
// "QB731" screen, then one pass of the entry form after another until the
// user answers N; ends with exit code 0, or earlier with a message box or
// the kit's error window (file_set_start.h, create_file_set.h).
void NewFileSetMain();

// Ends the program with exit code 0: the screen cleared, every work area
// closed, light grey on black restored. Also the key procedure of F3.
// Never returns.
[[noreturn]] void QuitNewFileSet();

}  // namespace newfileset

#endif  // NEWFILESET_NEW_FILE_SET_MAIN_H_
