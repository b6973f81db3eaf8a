// CreateFileSet: the new company's three empty data files and its record
// in CONFIG.DBF, made all together or not at all.
#ifndef NEWFILESET_CREATE_FILE_SET_H_
#define NEWFILESET_CREATE_FILE_SET_H_

namespace newfileset {

// The set of the current pass has been made; cleared by EnterNewFileSet at
// the start of each pass.
extern bool FileSetCreated;

// Also the key procedure of F9. Checks the form's values (RefusalOf,
// entry_checks.h, against the file names of every record of CONFIG.DBF):
// a refused entry is shown in a message box that waits for Esc, nothing is
// created, and the form goes on with its values. Otherwise, in the current
// directory, CopyStruTo makes FormAssetName, FormMasterName and
// FormHistoryName (each with the structure of its template, and a memo
// file where the template has memo fields), the six values are appended to
// CONFIG.DBF, FileSetCreated is set and the form, when F9 ran this, ends
// (kit::EndReadGets). Leaves work area 1 current.
// A failed creation or append removes every file this call made, leaves
// CONFIG.DBF byte for byte as it was and ends the program through the kit's
// error window with the failure's code.
void CreateFileSet();

}  // namespace newfileset

#endif  // NEWFILESET_CREATE_FILE_SET_H_
